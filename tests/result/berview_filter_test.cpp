// berview --filter, run as a program on real documents and filter files.
#include "berview_options.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace result::test::berview_filter {
namespace {

// Four messages, each after an information block that gives its Time column:
//   0001 SEQUENCE { INTEGER 05, BOOLEAN FF }
//   0002 SEQUENCE { OCTET STRING 0506, SEQUENCE { INTEGER 07 } }
//   0003 SET { IA5String 41 }
//   0004 SEQUENCE { NULL }
std::string FilterDocument() {
  // Builds the information block that stands before a message and gives that message's Time column
  // value, here 10:00:01 to 10:00:04.
  auto time = [](const char* value) {
    return "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><Time>" + std::string(value) +
           "</Time></PRE_PROCESSOR_ADDITIONAL_INFO></TESSALY_INFORMATION>";
  };
  const std::string time1 = time("10:00:01");
  const std::string time2 = time("10:00:02");
  const std::string time3 = time("10:00:03");
  const std::string time4 = time("10:00:04");
  // The first information block declares the Time column, 8 wide, before any message. Offsets
  // follow each other. In the first SEQUENCE the tag is at 0, the length at 1 and 6 content bytes
  // run from 2 to 7: the INTEGER takes 2 to 4 and the BOOLEAN 5 to 7. The second message therefore
  // starts at 8, the SET at 19 and the last SEQUENCE at 24.
  return DecoderDocument(
      {R"(<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><Time width="8"/></PRE_PROCESSOR_ADDITIONAL_INFO></TESSALY_INFORMATION>)",
       time1,
       R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="0.0" datlen="6" lenpos="1" datpos="2">)",
       R"~(<UNIVERSAL_PRIMITIVE_INTEGER pos="2.0" datlen="1" lenpos="3" datpos="4" dr=" (5)">05</UNIVERSAL_PRIMITIVE_INTEGER>)~",
       R"~(<UNIVERSAL_PRIMITIVE_BOOLEAN pos="5.0" datlen="1" lenpos="6" datpos="7" dr=" (true)">FF</UNIVERSAL_PRIMITIVE_BOOLEAN>)~",
       "</UNIVERSAL_CONSTRUCTED_SEQUENCE>",
       time2,
       R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="8.0" datlen="9" lenpos="9" datpos="10">)",
       R"(<UNIVERSAL_PRIMITIVE_OCTETSTRING pos="10.0" datlen="2" lenpos="11" datpos="12">0506</UNIVERSAL_PRIMITIVE_OCTETSTRING>)",
       R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="14.0" datlen="3" lenpos="15" datpos="16">)",
       R"~(<UNIVERSAL_PRIMITIVE_INTEGER pos="16.0" datlen="1" lenpos="17" datpos="18" dr=" (7)">07</UNIVERSAL_PRIMITIVE_INTEGER>)~",
       "</UNIVERSAL_CONSTRUCTED_SEQUENCE>",
       "</UNIVERSAL_CONSTRUCTED_SEQUENCE>",
       time3,
       R"(<UNIVERSAL_CONSTRUCTED_SET pos="19.0" datlen="3" lenpos="20" datpos="21">)",
       R"~(<UNIVERSAL_PRIMITIVE_IA5_STRING pos="21.0" datlen="1" lenpos="22" datpos="23" dr=" (A)">41</UNIVERSAL_PRIMITIVE_IA5_STRING>)~",
       "</UNIVERSAL_CONSTRUCTED_SET>",
       time4,
       R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="24.0" datlen="2" lenpos="25" datpos="26">)",
       R"(<UNIVERSAL_PRIMITIVE_NULL pos="26.0" datlen="0" lenpos="27" datpos="28"/>)",
       "</UNIVERSAL_CONSTRUCTED_SEQUENCE>"},
      30, 30);
}

// One criterion of a filter file: filter slot (0 to 9), criterion index, caption, pattern.
struct Entry {
  // Section number in the file. Slot 0 is written as [Filter_0], which the program's messages call
  // filter 01; kIa5 in slot 2 is reported as Filter 03.
  int slot;
  // Index k of the Caption_k, Filter_k and Not_k keys; several entries may share a slot under
  // different indices.
  int criterion;
  // Names the column the pattern applies to: Param, Value, or an additional column's title such as
  // Time.
  const char* caption;
  const char* pattern;
  // Written as Not_k=1, which shows the messages the pattern does not hit, as the NotFilter row
  // expects.
  bool negated = false;
};

// A filter file as the window saves one: [Main] FilterDefs, then per slot its
// criteria; criteria not named stay empty.
std::string FilterFile(const std::vector<Entry>& entries) {
  // Keyed and ordered by slot, so all criteria of a slot land in one section and sections come out
  // in ascending slot order, whatever the order of the entries.
  std::map<int, std::string> sections;
  for (const Entry& entry : entries) {
    const std::string k = std::to_string(entry.criterion);
    sections[entry.slot] += "Caption_" + k + "=" + entry.caption + "\r\nFilter_" + k + "=" + entry.pattern +
                            "\r\nNot_" + k + "=" + (entry.negated ? "1" : "0") + "\r\n";
  }
  // Lines end in CR LF. The refused cases below show that a file with FilterDefs=0, or with no
  // FilterDefs key at all, defines no usable filter.
  std::string text = "[Main]\r\nFilterDefs=4\r\n";
  // Each section closes with Link=0 after its criteria.
  for (const auto& [slot, keys] : sections) text += "[Filter_" + std::to_string(slot) + "]\r\n" + keys + "Link=0\r\n";
  return text;
}

// Result of one program run: the exit status, or -1 when the program did not exit normally, and
// the full text of standard output and standard error.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Wraps an argument in single quotes for the shell and writes each quote inside as '\'' (close,
// escaped quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the berview program with the arguments, its two output streams caught in files.
ProgramRun RunBerviewProgram(const TempFolder& folder, const std::vector<std::string>& args) {
  std::string command = Quoted(BERVIEW_PATH);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  // Standard input comes from /dev/null, so a program that reads it meets end of file instead of
  // waiting for the terminal.
  command += " >" + Quoted(folder.Path("out.txt")) + " 2>" + Quoted(folder.Path("err.txt")) + " </dev/null";
  const int status = std::system(command.c_str());
  ProgramRun run;
  // std::system returns a wait status. WIFEXITED and WEXITSTATUS extract the exit code, and a run
  // ended by a signal counts as -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Both files are read after the run; the next run in the same folder overwrites them.
  run.out = ReadFile(folder.Path("out.txt"));
  run.err = ReadFile(folder.Path("err.txt"));
  return run;
}

// The unfiltered tab-separated listing cut into messages: each message's line
// with the lines of its subtree, by message number.
std::map<int, std::string> MessageBlocks(const std::string& tsv) {
  std::map<int, std::string> blocks;
  int message = 0;
  for (std::size_t start = 0; start < tsv.size();) {
    // Each line is taken with its newline, so joining the blocks gives back the listing byte for
    // byte.
    const std::size_t end = tsv.find('\n', start) + 1;
    const std::string line = tsv.substr(start, end - start);
    // A line whose first field is 0 opens the next message's block, numbered from 1 in listing
    // order. Any line before the first such line would gather under key 0, which the check for 4
    // blocks would catch.
    if (line.starts_with("0\t")) ++message;
    blocks[message] += line;
    start = end;
  }
  return blocks;
}

// Table-driven check of berview::ParseOptions for --filter, --slots and --within, in both the
// separate form and the name=value form.
TEST(BerviewFilterOptionsTest, ReadsTheFilterOptions) {
  const struct {
    std::vector<std::string> args;
    const char* filterFile;
    std::vector<int> slots;
    bool within;
    const char* error;
  } rows[] = {
      {{"--filter", "f.ini", "a.xml"}, "f.ini", {}, false, ""},
      {{"a.xml", "--filter=f.ini", "--within"}, "f.ini", {}, true, ""},
      // Slots are kept in the order given, as indices from 0.
      {{"--filter", "f.ini", "--slots", "10,1,3", "a.xml"}, "f.ini", {9, 0, 2}, false, ""},
      // A name after --filter is the filter file even when it starts with a dash.
      {{"--filter", "-f", "a.xml"}, "-f", {}, false, ""},
      {{"a.xml", "--filter"}, "", {}, false, "berview: --filter needs a filter file"},
      {{"--filter=", "a.xml"}, "", {}, false, "berview: --filter needs a filter file"},
      {{"--filter", "f.ini", "a.xml", "--slots"},
       "",
       {},
       false,
       "berview: --slots needs filter numbers 1 to 10, each once, separated by commas (got '')"},
      {{"--filters", "f.ini", "a.xml"}, "", {}, false, "berview: unknown option '--filters'"},
  };
  // Rows that expect an error compare only the message. The others check every parsed field, and
  // each of them names a.xml as the document.
  for (const auto& row : rows) {
    const berview::ParsedOptions parsed = berview::ParseOptions(row.args);
    EXPECT_EQ(parsed.error, row.error) << row.args.front();
    if (!parsed.Ok()) continue;
    EXPECT_EQ(parsed.options.filterFile, row.filterFile);
    EXPECT_EQ(parsed.options.slots, row.slots);
    EXPECT_EQ(parsed.options.within, row.within);
    EXPECT_EQ(parsed.options.file, "a.xml");
  }
}

// One run of berview --tsv --filter over FilterDocument. It holds the criteria written to the
// filter file, the extra options, and the expected messages, exit status and error lines.
struct FilterCase {
  const char* name;
  // What the row shows.
  const char* note;
  std::vector<Entry> entries;
  // Inserted after --tsv --filter FILE and before the document.
  std::vector<std::string> options;
  // Message numbers (1-based) that are printed.
  std::set<int> shown;
  // In these rows the status is 1 when no message is printed and 0 otherwise.
  int status;
  // Lines on standard error; FILE stands for the filter file's path.
  std::vector<std::string> errors;
};

// Lets googletest print a parameter by its name and note instead of its raw bytes.
void PrintTo(const FilterCase& row, std::ostream* os) {
  *os << row.name << " (" << row.note << ")";
}

class BerviewFilterProgramTest : public ::testing::TestWithParam<FilterCase> {};

// The expected output is assembled from the unfiltered listing of the same document. The test
// therefore checks which messages appear without hard-coding the listing format.
TEST_P(BerviewFilterProgramTest, PrintsTheMessagesLeftVisible) {
  const FilterCase& row = GetParam();
  TempFolder folder("berview_filter");
  const std::string document = folder.Write("doc.xml", FilterDocument()).string();
  const std::string filterFile = folder.Write("filters.ini", FilterFile(row.entries)).string();

  // First the unfiltered listing, which must split into the four messages of FilterDocument.
  const ProgramRun whole = RunBerviewProgram(folder, {"--tsv", document});
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::map<int, std::string> blocks = MessageBlocks(whole.out);
  ASSERT_EQ(blocks.size(), 4u) << whole.out;

  std::vector<std::string> args = {"--tsv", "--filter", filterFile};
  args.insert(args.end(), row.options.begin(), row.options.end());
  args.push_back(document);
  const ProgramRun run = RunBerviewProgram(folder, args);

  std::string expectedOut;
  // shown is a std::set, so blocks are joined in ascending message number, the order in which the
  // document holds them.
  for (int message : row.shown) expectedOut += blocks.at(message);
  std::string expectedErr;
  for (std::string line : row.errors) {
    // Only the first FILE in a line is replaced; each expected line holds at most one.
    if (const std::size_t at = line.find("FILE"); at != std::string::npos) line.replace(at, 4, filterFile);
    expectedErr += line + "\n";
  }
  EXPECT_EQ(run.status, row.status);
  EXPECT_EQ(run.out, expectedOut);
  EXPECT_EQ(run.err, expectedErr);
}

// Filters used by several rows.
const Entry kInteger{0, 0, "Param", "INTEGER"};
// Slot 1, criterion 1: a Value containing 07, found only in message 2's nested INTEGER. kInteger
// above hits messages 1 and 2.
const Entry kValue07{1, 1, "Value", "07"};
// Slot 2: a Param containing IA5, which hits only message 3.
const Entry kIa5{2, 0, "Param", "IA5"};
// Slot 0 like kInteger, but its pattern names no element in the document, so it hits no message.
const Entry kNothing{0, 0, "Param", "NO_SUCH_ELEMENT"};

// Traces for a few rows. Union collects INTEGER's 1 and 2, 07's 2 and IA5's 3. Within applies
// INTEGER (1, 2), then 07 (2); IA5 then hits nothing visible, is reported as Filter 03 and
// switched off, so 2 remains. --slots 2,3 means indices 1 and 2, so the union gives 2 and 3. With
// --slots=3,1, IA5 leaves 3, where INTEGER finds nothing. In NoHitRemovedBeforeNext, filter 1 is
// dropped, so 41 searches all four messages and keeps 3.
INSTANTIATE_TEST_SUITE_P(
    Filters, BerviewFilterProgramTest,
    ::testing::Values(
        FilterCase{"ParamFilter", "a name in the subtree, nested ones too", {kInteger}, {}, {1, 2}, 0, {}},
        FilterCase{"ValueFilter", "a part of a value", {{0, 1, "Value", "06"}}, {}, {2}, 0, {}},
        FilterCase{"NotFilter", "messages without the name", {{0, 0, "Param", "INTEGER", true}}, {}, {3, 4}, 0, {}},
        FilterCase{"ColumnFilter",
                   "a criterion for the additional column, named by its title",
                   {{0, 3, "Time", ":03"}},
                   {},
                   {3},
                   0,
                   {}},
        FilterCase{"Union", "every defined filter, any hit shows", {kInteger, kValue07, kIa5}, {}, {1, 2, 3}, 0, {}},
        FilterCase{"Within",
                   "each filter narrows; one that hits no visible message is reported and switched off",
                   {kInteger, kValue07, kIa5},
                   {"--within"},
                   {2},
                   0,
                   {"berview: Filter 03: No match found !"}},
        FilterCase{
            "SlotsUnion", "only the named filters", {kInteger, kValue07, kIa5}, {"--slots", "2,3"}, {2, 3}, 0, {}},
        FilterCase{"SlotsWithinInGivenOrder",
                   "3 first, so 1 finds nothing left",
                   {kInteger, kValue07, kIa5},
                   {"--within", "--slots=3,1"},
                   {3},
                   0,
                   {"berview: Filter 01: No match found !"}},
        FilterCase{"SlotsUndefinedSkipped",
                   "filter 5 has no pattern",
                   {kInteger, kValue07},
                   {"--slots", "5,2"},
                   {2},
                   0,
                   {"berview: filter 05 is not defined in FILE; skipped"}},
        FilterCase{"SlotsOnlyUndefined",
                   "no filter is switched on",
                   {kInteger},
                   {"--slots", "10"},
                   {},
                   1,
                   {"berview: filter 10 is not defined in FILE; skipped"}},
        FilterCase{"OnlyFilterHitsNothing",
                   "reported, nothing printed",
                   {kNothing},
                   {},
                   {},
                   1,
                   {"berview: Filter 01: No match found !"}},
        FilterCase{"NoHitRemovedBeforeNext",
                   "the empty result of filter 1 does not narrow filter 2",
                   {kNothing, {1, 1, "Value", "41"}},
                   {"--within"},
                   {3},
                   0,
                   {"berview: Filter 01: No match found !"}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// Without --tsv the program prints an aligned text listing; with only kIa5 active, just message 3
// and its child remain.
TEST(BerviewFilterProgramTest, ListingHoldsOnlyTheVisibleMessages) {
  TempFolder folder("berview_filter");
  const std::string document = folder.Write("doc.xml", FilterDocument()).string();
  const std::string filterFile = folder.Write("filters.ini", FilterFile({kIa5})).string();
  const ProgramRun run = RunBerviewProgram(folder, {"--filter", filterFile, document});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // Widths come from the printed rows only: Parameter is as wide as the
  // indented IA5 string, the longest name left.
  const std::string parameter = "  UNIVERSAL_PRIMITIVE_IA5_STRING";
  // Each column is padded to its widest entry plus two spaces. parameter is 32 characters, so the
  // 9-character title gets 25 spaces and the 25-character SET name gets 9. The child row leaves
  // No. and Time blank: 6 + 8 + 2 = 16 spaces.
  EXPECT_EQ(run.out, "No.   Time      Parameter" + std::string(parameter.size() - 9 + 2, ' ') +
                         "Pos   Len  Value  Description\n"
                         "0003  10:00:03  UNIVERSAL_CONSTRUCTED_SET" +
                         std::string(parameter.size() - 25 + 2, ' ') + "19.0  3.0\n" + std::string(6 + 8 + 2, ' ') +
                         parameter + "  21.0  1.0  41      (A)\n");
}

// Takes the filter file example from the help text, from [Main] to the first blank line, and
// strips each line's indentation. It then runs the example against ExampleDocument with --within.
// The result must equal the unfiltered listing, so the example keeps every message.
TEST(BerviewFilterProgramTest, RunsTheExampleOfTheHelpText) {
  const std::string usage = berview::UsageText();
  const std::size_t start = usage.find("[Main]");
  ASSERT_NE(start, std::string::npos);
  // If no blank line follows, find returns npos and the length runs to the end of the usage text.
  const std::string example = usage.substr(start, usage.find("\n\n", start) - start);
  std::string ini;
  for (std::size_t from = 0; from < example.size();) {
    std::size_t end = example.find('\n', from);
    if (end == std::string::npos) end = example.size();
    ini += example.substr(from, end - from);
    ini += "\n";
    from = end + 1;
    while (from < example.size() && example[from] == ' ') ++from;
  }
  TempFolder folder("berview_filter");
  const std::string document = folder.Write("result.xml", ExampleDocument()).string();
  const std::string filterFile = folder.Write("ints.ini", ini).string();
  const ProgramRun whole = RunBerviewProgram(folder, {"--tsv", document});
  const ProgramRun run = RunBerviewProgram(folder, {"--tsv", "--filter", filterFile, "--within", document});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, whole.out);
}

// What stands at the filter file's path.
enum class FilterPath { Missing, Folder, Fifo, Text };

// A run that must print nothing on standard output. It holds what stands at the filter path, the
// text written when that is a file, the arguments with FILE for the filter path, and the expected
// status and start of standard error.
struct RefusedCase {
  const char* name;
  const char* note;
  FilterPath path;
  const char* filterText;
  std::vector<std::string> options;
  int status;
  // The start of standard error; FILE stands for the filter file's path.
  std::string errStart;
};

void PrintTo(const RefusedCase& row, std::ostream* os) {
  *os << row.name << " (" << row.note << ")";
}

class BerviewFilterRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(BerviewFilterRefusedTest, PrintsNothing) {
  const RefusedCase& row = GetParam();
  TempFolder folder("berview_filter");
  const std::string document = folder.Write("doc.xml", FilterDocument()).string();
  const std::string filterFile = folder.Path("filters.ini");
  // At most one setup applies; for Missing nothing is created, so the path does not exist.
  if (row.path == FilterPath::Text) folder.Write("filters.ini", row.filterText);
  if (row.path == FilterPath::Folder) std::filesystem::create_directory(filterFile);
  if (row.path == FilterPath::Fifo) {
    // A named pipe with no writer, where opening for plain reading would wait for one; the row
    // expects the program to refuse it instead.
    ASSERT_EQ(::mkfifo(filterFile.c_str(), 0600), 0);
  }
  std::vector<std::string> args;
  // Only an argument equal to FILE is replaced, unlike errStart below, where FILE may sit inside a
  // message.
  for (const std::string& option : row.options) args.push_back(option == "FILE" ? filterFile : option);
  args.push_back(document);
  const ProgramRun run = RunBerviewProgram(folder, args);
  std::string errStart = row.errStart;
  if (const std::size_t at = errStart.find("FILE"); at != std::string::npos) errStart.replace(at, 4, filterFile);
  EXPECT_EQ(run.status, row.status);
  // Only the start is compared, because some messages go on with the usage text.
  EXPECT_TRUE(run.err.starts_with(errStart)) << run.err;
  EXPECT_EQ(run.out, "");
}

// A valid filter file with one pattern in slot 0, used where only the --slots value is under test.
const char* const kIntegerFilter = "[Main]\nFilterDefs=3\n[Filter_0]\nCaption_0=Param\nFilter_0=INTEGER\n";
// The rows expect only this prefix. The parse test above shows that the full message goes on with
// the rejected text in quotes.
const std::string kBadSlots = "berview: --slots needs filter numbers 1 to 10, each once, separated by commas";

// Status 1 marks a filter file that loads but defines no pattern, and 2 marks refused arguments or
// an unusable file. The no-FilterDefs and could-not-be-read messages name the file by its bare
// name, while the no-filter-defined message uses the full path.
INSTANTIATE_TEST_SUITE_P(
    Refused, BerviewFilterRefusedTest,
    ::testing::Values(RefusedCase{"FilterDefsZero",
                                  "a reset clears every pattern",
                                  FilterPath::Text,
                                  "[Main]\nFilterDefs=0\n[Filter_0]\nCaption_0=Param\nFilter_0=INTEGER\n",
                                  {"--filter", "FILE"},
                                  1,
                                  "berview: no filter defined in FILE\n"},
                      RefusedCase{"NoPattern",
                                  "captions without patterns",
                                  FilterPath::Text,
                                  "[Main]\nFilterDefs=3\n[Filter_0]\nCaption_0=Param\nFilter_0=\n",
                                  {"--filter", "FILE"},
                                  1,
                                  "berview: no filter defined in FILE\n"},
                      RefusedCase{"NoFilterDefs",
                                  "not a filter file",
                                  FilterPath::Text,
                                  "[Filter_0]\nCaption_0=Param\nFilter_0=INTEGER\n",
                                  {"--filter", "FILE"},
                                  2,
                                  "berview: Filter file filters.ini holds no filter definitions (no FilterDefs) !\n"},
                      RefusedCase{"MissingFile",
                                  "cannot be opened",
                                  FilterPath::Missing,
                                  "",
                                  {"--filter", "FILE"},
                                  2,
                                  "berview: Filter file filters.ini could not be read !\n"},
                      RefusedCase{"FolderAsFile",
                                  "a folder of that name",
                                  FilterPath::Folder,
                                  "",
                                  {"--filter", "FILE"},
                                  2,
                                  "berview: Filter file filters.ini could not be read !\n"},
                      RefusedCase{"FifoAsFile",
                                  "a FIFO without a writer, refused without waiting",
                                  FilterPath::Fifo,
                                  "",
                                  {"--filter", "FILE"},
                                  2,
                                  "berview: Filter file filters.ini could not be read !\n"},
                      RefusedCase{"SlotZero",
                                  "numbers start at 1",
                                  FilterPath::Text,
                                  kIntegerFilter,
                                  {"--filter", "FILE", "--slots", "0"},
                                  2,
                                  kBadSlots},
                      RefusedCase{"SlotEleven",
                                  "ten filters",
                                  FilterPath::Text,
                                  kIntegerFilter,
                                  {"--filter", "FILE", "--slots", "11"},
                                  2,
                                  kBadSlots},
                      RefusedCase{"SlotTwice",
                                  "each once",
                                  FilterPath::Text,
                                  kIntegerFilter,
                                  {"--filter", "FILE", "--slots", "1,1"},
                                  2,
                                  kBadSlots},
                      RefusedCase{"SlotEmptyItem",
                                  "two commas",
                                  FilterPath::Text,
                                  kIntegerFilter,
                                  {"--filter", "FILE", "--slots=1,,2"},
                                  2,
                                  kBadSlots},
                      RefusedCase{"SlotTrailingComma",
                                  "no last item",
                                  FilterPath::Text,
                                  kIntegerFilter,
                                  {"--filter", "FILE", "--slots=2,"},
                                  2,
                                  kBadSlots},
                      RefusedCase{"SlotWord",
                                  "not a number",
                                  FilterPath::Text,
                                  kIntegerFilter,
                                  {"--filter", "FILE", "--slots", "one"},
                                  2,
                                  kBadSlots},
                      RefusedCase{"SlotSign",
                                  "no signs",
                                  FilterPath::Text,
                                  kIntegerFilter,
                                  {"--filter", "FILE", "--slots", "+1"},
                                  2,
                                  kBadSlots},
                      RefusedCase{"SlotsWithoutFilter",
                                  "nothing to choose from",
                                  FilterPath::Missing,
                                  "",
                                  {"--slots", "1"},
                                  2,
                                  "berview: --slots needs --filter\nUsage: berview"},
                      RefusedCase{"WithinWithoutFilter",
                                  "nothing to narrow",
                                  FilterPath::Missing,
                                  "",
                                  {"--within"},
                                  2,
                                  "berview: --within needs --filter\nUsage: berview"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace result::test::berview_filter
