// Bad module text gives a finding at its place, never a crash; what is not wrong loads.
#include "asn1/module_reader.h"
#include "asn1/type_walk.h"
#include "support/param_names.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using asn1::FindingKind;
using asn1::Severity;

// One bad-input case: the sources, the finding expected with its severity and place (line and
// column counted from 1), a piece of its message, and a type that must still load fully.
struct ErrorRow {
  const char* note;
  std::vector<asn1::ModuleSource> sources;
  Severity severity;
  FindingKind kind;
  const char* file;
  int line;
  int column;
  // A piece of the message.
  const char* says;
  // A type that must still load (resolved), or empty.
  const char* stillLoads;
};

std::ostream& operator<<(std::ostream& out, const ErrorRow& row) {
  return out << row.note;
}

// Appends piece count times; a count of zero or less gives an empty string.
std::string Repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// Added to every row's sources to check that a good module beside a bad one still loads.
const std::string kOther = "Other DEFINITIONS ::= BEGIN\nFine ::= INTEGER\nEND\n";

class ReaderErrorTest : public testing::TestWithParam<ErrorRow> {};

TEST_P(ReaderErrorTest, ReportsAtThePlace) {
  const ErrorRow& row = GetParam();
  std::vector<asn1::ModuleSource> sources = row.sources;
  sources.push_back({"other.asn", kOther});
  const asn1::ModuleSet set = asn1::ReadModuleSources(sources);

  // The last finding of the expected kind is kept, so when a row gives several of that kind, it is
  // the last one whose place is checked.
  const asn1::Finding* hit = nullptr;
  for (const asn1::Finding& finding : set.Findings()) {
    if (finding.kind == row.kind) hit = &finding;
  }
  ASSERT_NE(hit, nullptr) << (set.Findings().empty() ? "no findings" : asn1::FindingText(set.Findings().front()));
  EXPECT_EQ(hit->severity, row.severity);
  EXPECT_EQ(hit->file, row.file);
  EXPECT_EQ(hit->line, row.line) << asn1::FindingText(*hit);
  EXPECT_EQ(hit->column, row.column) << asn1::FindingText(*hit);
  EXPECT_NE(hit->message.find(row.says), std::string::npos) << hit->message;
  // Warnings alone must not count as errors.
  EXPECT_EQ(set.HasErrors(), row.severity == Severity::Error);

  const asn1::Type* fine = set.FindType("Fine");
  ASSERT_NE(fine, nullptr) << "a good module beside the bad one loads";
  EXPECT_EQ(fine->kind, asn1::TypeKind::Integer);
  // An empty stillLoads skips the check; otherwise every type reachable from it must be resolved.
  if (*row.stillLoads != '\0') {
    const asn1::Type* type = set.FindType(row.stillLoads);
    ASSERT_NE(type, nullptr) << row.stillLoads;
    for (const asn1::Type* reached : asn1test::Reachable(*type)) EXPECT_NE(reached->kind, asn1::TypeKind::Unresolved);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReaderErrorTest,
    testing::Values(ErrorRow{"two commas in a sequence",
                             {{"a.asn", "A DEFINITIONS ::= BEGIN\nS ::= SEQUENCE { a INTEGER,, b BOOLEAN }\nEND\n"}},
                             Severity::Error,
                             FindingKind::SyntaxError,
                             "a.asn",
                             2,
                             28,
                             "expected a component's identifier",
                             ""},
                    ErrorRow{"missing END",
                             {{"a.asn", "A DEFINITIONS ::= BEGIN\nS ::= INTEGER\n"}},
                             Severity::Error,
                             FindingKind::SyntaxError,
                             "a.asn",
                             3,
                             1,
                             "the end of the file",
                             ""},
                    ErrorRow{"stray character",
                             {{"a.asn", "A DEFINITIONS ::= BEGIN\n  S ::= INTEGER $\nEND\n"}},
                             Severity::Error,
                             FindingKind::SyntaxError,
                             "a.asn",
                             2,
                             17,
                             "unexpected character '$'",
                             ""},
                    ErrorRow{"unclosed string",
                             {{"a.asn", "A DEFINITIONS ::= BEGIN\nv UTF8String ::= \"open\nEND\n"}},
                             Severity::Error,
                             FindingKind::SyntaxError,
                             "a.asn",
                             2,
                             18,
                             "unexpected character",
                             ""},
                    ErrorRow{"ten thousand parentheses",
                             {{"a.asn", "A DEFINITIONS ::= BEGIN\nS ::= INTEGER " + Repeat("(", 10000) + "1" +
                                            Repeat(")", 10000) + "\nEND\n"}},
                             Severity::Error,
                             FindingKind::NestingTooDeep,
                             "a.asn",
                             2,
                             215,
                             "nested deeper than 200",
                             ""},
                    ErrorRow{"ten thousand braces in a value",
                             {{"a.asn", "A DEFINITIONS ::= BEGIN\nv INTEGER ::= " + Repeat("{", 10000) +
                                            Repeat("}", 10000) + "\nEND\n"}},
                             Severity::Error,
                             FindingKind::NestingTooDeep,
                             "a.asn",
                             2,
                             215,
                             "nested deeper than 200",
                             ""},
                    ErrorRow{"ten thousand nested sequences",
                             {{"a.asn", "A DEFINITIONS ::= BEGIN\nS ::= " + Repeat("SEQUENCE { a ", 10000) + "INTEGER" +
                                            Repeat(" }", 10000) + "\nEND\n"}},
                             Severity::Error,
                             FindingKind::NestingTooDeep,
                             "a.asn",
                             2,
                             7 + 13 * 100,
                             "nested deeper",
                             ""},
                    ErrorRow{"duplicate type names both places",
                             {{"a.asn", "A DEFINITIONS ::= BEGIN\nT ::= INTEGER\nU ::= BOOLEAN\nT ::= NULL\nEND\n"}},
                             Severity::Error,
                             FindingKind::DuplicateDefinition,
                             "a.asn",
                             4,
                             1,
                             "here and at a.asn:2:1",
                             "U"},
                    ErrorRow{"duplicate module names both places",
                             {{"a.asn", "A DEFINITIONS ::= BEGIN\nT ::= INTEGER\nEND\n"},
                              {"b.asn", "\n\nA DEFINITIONS ::= BEGIN\nU ::= INTEGER\nEND\n"}},
                             Severity::Error,
                             FindingKind::DuplicateDefinition,
                             "b.asn",
                             3,
                             1,
                             "here and at a.asn:1:1",
                             "T"},
                    ErrorRow{"import from a module no file provides",
                             {{"a.asn",
                               "A DEFINITIONS ::= BEGIN\nIMPORTS X FROM Gone { 1 2 };\n"
                               "S ::= SEQUENCE { x X }\nT ::= SEQUENCE { f Fine }\nEND\n"}},
                             Severity::Warning,
                             FindingKind::MissingModule,
                             "a.asn",
                             2,
                             16,
                             "module Gone (imported by A)",
                             "T"},
                    ErrorRow{"type used and never defined",
                             {{"a.asn", "A DEFINITIONS ::= BEGIN\nS ::= SEQUENCE { x Nowhere }\nT ::= BOOLEAN\nEND\n"}},
                             Severity::Warning,
                             FindingKind::UndefinedReference,
                             "a.asn",
                             2,
                             20,
                             "Nowhere (used in A)",
                             "T"},
                    ErrorRow{"type used from another module without imports",
                             {{"a.asn", "A DEFINITIONS ::= BEGIN\nS ::= SEQUENCE { f Fine }\nEND\n"}},
                             Severity::Warning,
                             FindingKind::ImplicitImport,
                             "a.asn",
                             2,
                             20,
                             "taken from Other",
                             "S"},
                    ErrorRow{"imported name the module does not define",
                             {{"a.asn",
                               "A DEFINITIONS ::= BEGIN\nIMPORTS Absent FROM Other;\nS ::= SEQUENCE { x Absent }\n"
                               "T ::= BOOLEAN\nEND\n"}},
                             Severity::Warning,
                             FindingKind::MissingImport,
                             "a.asn",
                             3,
                             20,
                             "which does not define it",
                             "T"},
                    ErrorRow{"parameterised type growing without end",
                             {{"a.asn",
                               "A DEFINITIONS ::= BEGIN\nL{T} ::= SEQUENCE { next L{SEQUENCE { x T }} OPTIONAL }\n"
                               "X ::= L{INTEGER}\nEND\n"}},
                             Severity::Warning,
                             FindingKind::Unsupported,
                             "a.asn",
                             2,
                             26,
                             "nested too deep",
                             ""},
                    ErrorRow{"macro skipped",
                             {{"a.asn",
                               "A DEFINITIONS ::= BEGIN\nOPERATION MACRO ::= BEGIN TYPE NOTATION ::= Argument "
                               "VALUE NOTATION ::= value(VALUE INTEGER) END\nS ::= SEQUENCE { b BOOLEAN }\nEND\n"}},
                             Severity::Warning,
                             FindingKind::Unsupported,
                             "a.asn",
                             2,
                             1,
                             "MACRO OPERATION skipped",
                             "S"},
                    ErrorRow{"value in macro notation skipped",
                             {{"a.asn",
                               "A DEFINITIONS ::= BEGIN\nop OPERATION ARGUMENT Arg RESULT Res ::= localValue 7\n"
                               "S ::= SEQUENCE { b BOOLEAN }\nEND\n"}},
                             Severity::Warning,
                             FindingKind::Unsupported,
                             "a.asn",
                             2,
                             14,
                             "macro notation skipped",
                             "S"}),
    testsupport::NoteName());

// iso stands for arc 1, so the import gives 1.2.3 while the module says 1.2.4. The mismatch is the
// only finding, and the import is still bound.
TEST(ReaderErrorTest, ImportOidDifferingByVersionArcIsNamed) {
  const asn1::ModuleSet set = asn1::ReadModuleSources(
      {{"a.asn", "A DEFINITIONS ::= BEGIN\nIMPORTS G FROM Other { iso 2 v(3) };\nS ::= SEQUENCE { g G }\nEND\n"},
       {"o.asn", "Other { iso(1) 2 v(4) } DEFINITIONS ::= BEGIN\nG ::= INTEGER\nEND\n"}});
  ASSERT_EQ(set.Findings().size(), 1u);
  const asn1::Finding& finding = set.Findings().front();
  EXPECT_EQ(finding.kind, FindingKind::ImportOidMismatch);
  EXPECT_EQ(asn1::FindingText(finding),
            "a.asn:2:16: warning: A imports Other { iso 2 v(3) } (1.2.3) but the module says { iso(1) 2 v(4) } "
            "(1.2.4) [import-oid-mismatch]");
  EXPECT_EQ(asn1test::Walk(set, "S/g")->kind, asn1::TypeKind::Integer);
}

// A path that does not exist gives a single error finding with no line or column.
TEST(ReaderErrorTest, MissingFileIsNamed) {
  const asn1::ModuleSet set = asn1::ReadModuleFiles({"/nonexistent/brevik/modules.asn"});
  ASSERT_EQ(set.Findings().size(), 1u);
  EXPECT_EQ(set.Findings().front().kind, FindingKind::UnreadableFile);
  EXPECT_EQ(asn1::FindingText(set.Findings().front()),
            "/nonexistent/brevik/modules.asn: error: no such file or folder [unreadable-file]");
  EXPECT_TRUE(set.HasErrors());
}

// The module text plus 100 spaces is well over the 64-byte limit, so the file gives one finding,
// and the message names the limit.
TEST(ReaderErrorTest, FileOverTheLimitSaysWhy) {
  testsupport::TempFolder folder("brevik_asn1");
  const auto path = folder.Write("big.asn", "A DEFINITIONS ::= BEGIN\nT ::= INTEGER\nEND\n" + std::string(100, ' '));
  asn1::ReaderLimits limits;
  limits.maxFileBytes = 64;
  const asn1::ModuleSet set = asn1::ReadModuleFiles({path.string()}, limits);
  ASSERT_EQ(set.Findings().size(), 1u);
  EXPECT_NE(set.Findings().front().message.find("more than the 64"), std::string::npos);
}

// A long chain of types, each referring to the next, loads without deepening the stack
// (bench/module_reader_bench.cpp loads 50 MB of the same).
TEST(ReaderErrorTest, FiveMegabyteModuleLoads) {
  // Each T n refers to T n+1 through its optional component c.
  std::string text = "Big DEFINITIONS AUTOMATIC TAGS ::= BEGIN\n";
  int count = 0;
  // The loop stops once the text reaches 5 << 20 = 5,242,880 bytes.
  while (text.size() < (5u << 20)) {
    const std::string n = std::to_string(count++);
    text += "T" + n + " ::= SEQUENCE { a INTEGER (0..255), b OCTET STRING (SIZE (1..8)) OPTIONAL, c T" +
            std::to_string(count) + " OPTIONAL }\n";
  }
  // A last NULL type ends the chain, so every reference resolves.
  text += "T" + std::to_string(count) + " ::= NULL\nEND\n";
  const asn1::ModuleSet set = asn1::ReadModuleText(text, "big.asn");
  EXPECT_TRUE(set.Findings().empty());
  const asn1::Type* last = set.FindType("T" + std::to_string(count - 1));
  ASSERT_NE(last, nullptr);
  // c is the third component, so AUTOMATIC TAGS numbers it [2], and it resolves to the closing
  // NULL type.
  EXPECT_EQ(asn1test::TagsText(*last->FindComponent("c")->type), "[2]");
  EXPECT_EQ(last->FindComponent("c")->type->kind, asn1::TypeKind::Null);
}

}  // namespace
