/*
 * Checks the berview command-line tool on three levels: ParseOptions alone, RunBerview called
 * in-process with temporary files standing in for standard input, output and error, and the built
 * program at BERVIEW_PATH started through a shell. Each run is judged by its exit status and exact
 * output, listing or tab-separated. The inputs are the example document, documents with additional
 * columns, bad input, bad options and a 20,000-level document. When BERDECODE_PATH is defined, the
 * decoder's output is piped straight into the viewer.
 */
#include "berview_options.h"
#include "berview_run.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace result::test {
namespace {

const std::string kExampleDocument = ExampleDocument();

// Each TSV row holds nesting level, message number (top level only), parameter, pos, len, value
// and description. An empty value or description prints as one space, so every row keeps all seven
// fields.
const std::string kExampleTsv =
    "0\t0001\tUNIVERSAL_CONSTRUCTED_SEQUENCE\t0.0\t3.0\t \t \n"
    "1\t\tUNIVERSAL_PRIMITIVE_INTEGER\t2.0\t1.0\t05\t (5)\n";

// The listing pads each column to its widest cell, indents nested parameters two spaces per level
// and drops empty trailing cells. So the first row ends after Len, while the child row carries the
// value and its " (5)" description.
const std::string kExampleListing =
    "No.   Parameter                       Pos  Len  Value  Description\n"
    "0001  UNIVERSAL_CONSTRUCTED_SEQUENCE  0.0  3.0\n"
    "        UNIVERSAL_PRIMITIVE_INTEGER   2.0  1.0  05      (5)\n";

// Shell fills only status and out; err stays empty there.
struct RunOutput {
  int status;
  std::string out;
  std::string err;
};

// Rewinds first because the tool left the position at the end of what it wrote, then reads to the
// end and closes the file, so callers must not touch the FILE* afterwards.
std::string Drain(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  return text;
}

// Writes input into a temporary file and rewinds it so RunBerview reads from the start; an empty
// input gives an empty stdin. The input file is closed here, the output and error files by Drain.
RunOutput RunTool(const std::vector<std::string>& args, const std::string& input = {}) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  std::fwrite(input.data(), 1, input.size(), in);
  std::rewind(in);
  const int status = berview::RunBerview(args, in, out, err);
  std::fclose(in);
  return {status, Drain(out), Drain(err)};
}

// Options may stand before or after the file. "--" makes the next word a file name even when it
// looks like an option, and a help flag wins over a given file, leaving file empty.
TEST(BerviewOptionsTest, ReadsTheCommandLine) {
  const struct {
    std::vector<std::string> args;
    bool tsv;
    bool help;
    const char* file;
    const char* error;
  } rows[] = {
      {{"a.xml"}, false, false, "a.xml", ""},
      {{"--tsv", "-"}, true, false, "-", ""},
      {{"-", "--tsv"}, true, false, "-", ""},
      {{"--", "--tsv"}, false, false, "--tsv", ""},
      {{"-h"}, false, true, "", ""},
      {{"x.xml", "--help"}, false, true, "", ""},
      {{}, false, false, "", "berview: no document given"},
      {{"a", "b"}, false, false, "", "berview: only one document can be shown"},
      {{"--xml", "a"}, false, false, "", "berview: unknown option '--xml'"},
  };
  for (const auto& row : rows) {
    const berview::ParsedOptions parsed = berview::ParseOptions(row.args);
    EXPECT_EQ(parsed.error, row.error);
    // Rows that fail to parse are checked only by their error text; their other fields are not
    // compared.
    if (!parsed.Ok()) continue;
    EXPECT_EQ(parsed.options.tsv, row.tsv);
    EXPECT_EQ(parsed.options.help, row.help);
    EXPECT_EQ(parsed.options.file, row.file);
  }
}

// The same document is read from a named file and, with "-", from standard input; both must print
// identically.
TEST(BerviewTest, PrintsTheExampleDocument) {
  TempFolder folder;
  const std::string file = folder.Write("example.xml", kExampleDocument).string();
  EXPECT_EQ(RunTool({"--tsv", file}).out, kExampleTsv);
  const RunOutput listing = RunTool({file});
  EXPECT_EQ(listing.status, berview::kExitOk);
  EXPECT_EQ(listing.out, kExampleListing);
  EXPECT_EQ(listing.err, "");
  EXPECT_EQ(RunTool({"--tsv", "-"}, kExampleDocument).out, kExampleTsv);
}

// The definitions block declares Time and Empty. Only the value block before N fills Time, and
// Empty never gets a value, so only Time is printed, between No. and Parameter. M's previous
// sibling is the definitions block, so its Time cell is blank.
TEST(BerviewTest, ShowsOnlyAdditionalColumnsThatHoldData) {
  const std::string xml =
      "<ASN1_BER_DECODER>"
      "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><Time width=\"8\"/><Empty/>"
      "</PRE_PROCESSOR_ADDITIONAL_INFO></TESSALY_INFORMATION>"
      "<M pos=\"0.0\" lenpos=\"1\" datpos=\"2\" datlen=\"1\"><F pos=\"2.0\" datlen=\"12\">A&#9;B</F></M>"
      "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><V>10:00:01</V><V/>"
      "</PRE_PROCESSOR_ADDITIONAL_INFO></TESSALY_INFORMATION>"
      "<N pos=\"3.0\"/>"
      "</ASN1_BER_DECODER>";
  // The tab inside F's text comes out as a space, which keeps the row's tab-separated fields
  // intact.
  const RunOutput run = RunTool({"--tsv", "-"}, xml);
  EXPECT_EQ(run.out,
            "0\t0001\t \tM\t0.0\t1.0\t \t \n"
            "1\t\t \tF\t2.0\t1.4\tA B\t \n"
            "0\t0002\t10:00:01\tN\t3.0\t0.0\t \t \n");
  EXPECT_EQ(RunTool({"-"}, xml).out,
            "No.   Time      Parameter  Pos  Len  Value  Description\n"
            "0001            M          0.0  1.0\n"
            "                  F        2.0  1.4  A B\n"
            "0002  10:00:01  N          3.0  0.0\n");
}

// Loading failures exit with 1 and usage errors with 2. For usage errors the message is followed
// by the usage text, so only the start of stderr is compared; in every row nothing reaches stdout.
TEST(BerviewTest, ReportsErrors) {
  TempFolder folder;
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string errStart;
  } rows[] = {
      {{"-"}, "<TESSALYREQUEST/>", 1, "berview: The selected input file does not contain an ASN.1 Decoder result !\n"},
      {{"-"}, "<ASN1_BER_DECODER>", 1, "berview: Decoder Result could not be loaded !\n"},
      {{folder.Path("missing.xml")}, "", 1, "berview: Decoder Result could not be loaded !\n"},
      {{"-"},
       "<ASN1_BER_DECODER><M pos=\"0.0\"><C pos=\"1\"/></M></ASN1_BER_DECODER>",
       1,
       "berview: Fatal Initialization Error !\n"},
      {{"--what", "-"}, "", 2, "berview: unknown option '--what'\nUsage: berview"},
      {{}, "", 2, "berview: no document given\nUsage: berview"},
  };
  for (const auto& row : rows) {
    const RunOutput run = RunTool(row.args, row.input);
    EXPECT_EQ(run.status, row.status) << row.errStart;
    EXPECT_TRUE(run.err.starts_with(row.errStart)) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // Help is not an error: the usage text goes to stdout with status 0.
  const RunOutput help = RunTool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, berview::UsageText());
}

// Runs a shell command and returns its standard output and exit status.
RunOutput Shell(const std::string& command) {
  // The pclose deleter closes the pipe on an early exit; on the normal path release() hands the
  // pipe to the explicit pclose so its wait status can be read.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  // A popen failure is reported as status -1 with no output.
  if (!pipe) return {-1, {}, {}};
  std::string out;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, got);
  const int status = pclose(pipe.release());
  // A child ended by a signal also yields -1. Stderr is not captured, so commands redirect it
  // where needed.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, {}};
}

// One line with the project version, in place of anything else asked for; --help wins.
TEST(BerviewTest, VersionPrintsTheProjectVersion) {
  const std::string expected = std::string("berview ") + TEST_PROJECT_VERSION + "\n";
  // Alongside other options, a file that does not exist, or --html with its argument, the output
  // is still just the version line with status 0 and nothing on stderr.
  const std::vector<std::vector<std::string>> commandLines = {
      {"--version"}, {"--tsv", "--version"}, {"--version", "missing.xml"}, {"--html", "out.html", "--version"}};
  for (const std::vector<std::string>& args : commandLines) {
    const RunOutput run = RunTool(args);
    EXPECT_EQ(run.status, berview::kExitOk) << args.front();
    EXPECT_EQ(run.out, expected) << args.front();
    EXPECT_EQ(run.err, "") << args.front();
  }
  // With --help present, the usage text is printed instead of the version.
  EXPECT_EQ(RunTool({"--version", "--help"}).out, berview::UsageText());
  EXPECT_NE(berview::UsageText().find("\n  --version "), std::string::npos) << "--version is not in the help";
  // The built program must print the same line as the in-process run.
  EXPECT_EQ(Shell("'" + std::string(BERVIEW_PATH) + "' --version").out, expected);
}

// Paths are wrapped in single quotes so the shell passes each as one word; stderr goes to
// /dev/null where only the exit status matters.
TEST(BerviewProgramTest, PrintsExampleEndToEnd) {
  TempFolder folder;
  const std::string file = folder.Write("example.xml", kExampleDocument).string();
  const std::string program = BERVIEW_PATH;
  EXPECT_EQ(Shell("'" + program + "' --tsv '" + file + "'").out, kExampleTsv);
  EXPECT_EQ(Shell("'" + program + "' - < '" + file + "'").out, kExampleListing);
  const RunOutput rejected = Shell("echo '<TESSALYREQUEST/>' | '" + program + "' - 2>/dev/null");
  EXPECT_EQ(rejected.status, 1);
  EXPECT_EQ(Shell("'" + program + "' --nope 2>/dev/null").status, 2);
}

TEST(BerviewProgramTest, PrintsTwentyThousandLevelsOnTheDefaultStack) {
  TempFolder folder;
  const std::string file = folder.Write("deep.xml", NestedSequences(20000)).string();
  const std::string program = BERVIEW_PATH;
  EXPECT_EQ(Shell("'" + program + "' --tsv '" + file + "' | wc -l").out, "20000\n");
  // Each enclosing level shifts the next by two bytes, so the innermost sequence starts at 2 ×
  // 19999 = 39998. In the listing below, the 64 spaces after the six-character No. cell are 32
  // levels of two-space indentation.
  EXPECT_EQ(Shell("'" + program + "' --tsv '" + file + "' | tail -n 1").out,
            "19999\t\tUNIVERSAL_CONSTRUCTED_SEQUENCE\t39998.0\t0.0\t \t \n");
  // The listing stops indenting at 32 levels and shows the depth instead; the
  // empty No. cell takes six characters before that.
  EXPECT_EQ(Shell("'" + program + "' '" + file + "' | tail -n 1").out,
            std::string(6 + 64, ' ') + "[19999] UNIVERSAL_CONSTRUCTED_SEQUENCE  39998.0  0.0\n");
}

#ifdef BERDECODE_PATH
// The expected rows give each element's start offset and length as the decoder reports them. The
// inner sequence shows Len 0.0, and its boolean still sits one level deeper.
TEST(BerviewProgramTest, ReadsWhatBerdecodeWrites) {
  const std::string command = "printf '30 0D 02 01 05 30 80 01 01 FF 00 00 80 01 07' | '" +
                              std::string(BERDECODE_PATH) + "' | '" + std::string(BERVIEW_PATH) + "' --tsv -";
  const RunOutput run = Shell(command);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "0\t0001\tUNIVERSAL_CONSTRUCTED_SEQUENCE\t0.0\t13.0\t \t \n"
            "1\t\tUNIVERSAL_PRIMITIVE_INTEGER\t2.0\t1.0\t05\t (5)\n"
            "1\t\tUNIVERSAL_CONSTRUCTED_SEQUENCE\t5.0\t0.0\t \t \n"
            "2\t\tUNIVERSAL_PRIMITIVE_BOOLEAN\t7.0\t1.0\tFF\t (true)\n"
            "1\t\tCONTEXT_PRIMITIVE_0\t12.0\t1.0\t07\t \n");
}
#endif

}  // namespace
}  // namespace result::test
