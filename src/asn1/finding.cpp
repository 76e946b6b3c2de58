/*
 * Turns findings into the one-line text the reader prints, naming each kind by a fixed hyphenated
 * word.
 */
#include "asn1/finding.h"

namespace asn1 {

const char* FindingKindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::SyntaxError:
      return "syntax-error";
    case FindingKind::NestingTooDeep:
      return "nesting-too-deep";
    case FindingKind::UnreadableFile:
      return "unreadable-file";
    case FindingKind::DuplicateDefinition:
      return "duplicate-definition";
    case FindingKind::MissingModule:
      return "missing-module";
    case FindingKind::MissingImport:
      return "missing-import";
    case FindingKind::UndefinedReference:
      return "undefined-reference";
    case FindingKind::ImplicitImport:
      return "implicit-import";
    case FindingKind::ImportOidMismatch:
      return "import-oid-mismatch";
    case FindingKind::Unsupported:
      return "unsupported";
  }
  // Reached only for a value outside the listed enumerators.
  return "unknown";
}

std::string FindingText(const Finding& finding) {
  std::string text = finding.file;
  // A file that cannot be read has no place inside it.
  if (finding.line > 0) text += ':' + std::to_string(finding.line) + ':' + std::to_string(finding.column);
  text += ": ";
  // Only Error prints "error: "; every other severity prints as a warning.
  text += finding.severity == Severity::Error ? "error: " : "warning: ";
  text += finding.message;
  text += " [";
  text += FindingKindName(finding.kind);
  text += ']';
  return text;
}

}  // namespace asn1
