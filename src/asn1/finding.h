#pragma once

#include <string>

namespace asn1 {

// What the reader reports about a module set.
enum class FindingKind {
  // Text that is not ASN.1 where the grammar needs it; the module is not loaded.
  SyntaxError,
  // Parentheses, braces or brackets nested deeper than the reader follows.
  NestingTooDeep,
  // A file or folder that cannot be read, or is larger than the reader accepts.
  UnreadableFile,
  // Two assignments of one name in a module, or two modules of one name.
  DuplicateDefinition,
  // IMPORTS ... FROM a module that no file of the set provides.
  MissingModule,
  // A name imported from a module of the set that does not define it.
  MissingImport,
  // A reference to a name that is defined nowhere in the set.
  UndefinedReference,
  // A reference to a name defined in another module of the set without IMPORTS.
  ImplicitImport,
  // IMPORTS ... FROM Module {oid} where the module's own header gives another OID.
  ImportOidMismatch,
  // Notation the reader skips (MACRO definitions, value notation it does not evaluate, ...).
  Unsupported,
};

// Errors stop a module from loading; warnings name what a real module gets wrong.
enum class Severity { Error, Warning };

// One finding, at a place in a module file (line and column from 1; 0 when unknown).
struct Finding {
  Severity severity = Severity::Warning;
  FindingKind kind = FindingKind::Unsupported;
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;
};

// The kind's name as --check prints it: "syntax-error", "missing-module", ...
const char* FindingKindName(FindingKind kind);

// "file:line:column: warning: message [kind]" (error instead of warning for errors;
// "file: error: ..." for a file that cannot be read).
std::string FindingText(const Finding& finding);

}  // namespace asn1
