// berview --modules PATH... --check as a program: one finding a line, exit 1 on an error.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// Exit status and standard output of one run of the program; standard error is sent to /dev/null
// by the command, so only findings are compared.
struct CheckRun {
  int status;
  std::string out;
};

// Runs the program through the shell with `arguments` appended as they are, so callers must quote
// their own paths. It reads standard output to end of file, then waits for the child. Status is -1
// when popen fails or when the child did not exit normally, because WEXITSTATUS only has meaning
// after WIFEXITED holds.
CheckRun RunBerview(const std::string& arguments) {
  // The program path goes in single quotes so that a build path with blanks survives the shell.
  const std::string command = std::string("'") + BERVIEW_PATH + "' " + arguments + " 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, {}};
  std::string out;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  // pclose waits for the child and returns its raw wait status, which is decoded on the next line.
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(BerviewCheckTest, CleanSetPrintsNothingAndSucceeds) {
  const CheckRun run = RunBerview(std::string("--modules '") + ASN1_DATA_DIR + "/modules/pkix' --check");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
}

TEST(BerviewCheckTest, WarningsAreListedAndStillSucceed) {
  const CheckRun run = RunBerview(std::string("--modules '") + ASN1_DATA_DIR + "/modules/snmp' --check");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string(ASN1_DATA_DIR) +
                         "/modules/snmp/snmp/snmp.asn:251:51: warning: ValueType (used in RFC1157-SNMP) is defined in "
                         "no module of the set [undefined-reference]\n");
}

// notes.txt must be passed over as no module: the expected output holds only the one syntax error
// in bad.asn1, and that error alone gives exit 1.
TEST(BerviewCheckTest, SyntaxErrorFailsWithItsPlace) {
  testsupport::TempFolder folder("brevik_asn1_check");
  folder.Write("good.asn", "G DEFINITIONS ::= BEGIN\nT ::= INTEGER\nEND\n");
  folder.Write("bad.asn1", "B DEFINITIONS ::= BEGIN\nU ::= SEQUENCE { a }\nEND\n");
  folder.Write("notes.txt", "not a module");
  const CheckRun run = RunBerview("--modules '" + folder.Dir() + "' --check");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, folder.Path("bad.asn1") + ":2:20: error: expected a type, found '}' [syntax-error]\n");
}

// A imports U from B. Given together, the import resolves and nothing is printed. A alone gets a
// missing-module finding but still exits 0, so that finding does not count as an error.
TEST(BerviewCheckTest, SeveralPathsAreOneSet) {
  testsupport::TempFolder folder("brevik_asn1_check");
  folder.Write("a.asn", "A DEFINITIONS ::= BEGIN\nIMPORTS U FROM B;\nT ::= SEQUENCE { u U }\nEND\n");
  folder.Write("b.asn", "B DEFINITIONS ::= BEGIN\nU ::= INTEGER\nEND\n");
  EXPECT_EQ(RunBerview("--modules '" + folder.Path("a.asn") + "' '" + folder.Path("b.asn") + "' --check").out, "");
  const CheckRun alone = RunBerview("--modules '" + folder.Path("a.asn") + "' --check");
  EXPECT_EQ(alone.status, 0);
  EXPECT_NE(alone.out.find("module B (imported by A) is in no file of the set; unresolved: U [missing-module]"),
            std::string::npos)
      << alone.out;
}

// Exit 2 marks a usage error, set apart from exit 1 for an error in the modules.
TEST(BerviewCheckTest, CheckWithoutModulesIsAUsageError) {
  EXPECT_EQ(RunBerview("--check").status, 2);
  EXPECT_EQ(RunBerview("--modules").status, 2);
  // Without --check the modules name a document's nodes, so one must be given.
  EXPECT_EQ(RunBerview(std::string("--modules '") + ASN1_DATA_DIR + "/modules/pkix' --tsv").status, 2)
      << "modules without --check and without a document";
}

}  // namespace
