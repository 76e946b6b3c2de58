// Writes keep every line they do not change, byte for byte, and reads take the
// first occurrence of a key: one row per kind of line a simpler editor loses.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "support/temp_folder.h"

namespace {

using platform::IniEntry;
using platform::IniFile;
using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

// before is the whole file, writes are the entries applied in order, and after is the exact bytes
// both ways of writing must leave.
struct EditRow {
  const char* note;
  std::string before;
  std::vector<IniEntry> writes;
  std::string after;
};

void PrintTo(const EditRow& row, std::ostream* out) {
  *out << row.note;
}

class IniFileEditTest : public ::testing::TestWithParam<EditRow> {};

// One copy is written key by key through one IniFile, the other with a single WriteStrings batch.
// Both must equal after, and reading back through the first object must give each written value.
TEST_P(IniFileEditTest, KeyByKeyAndBatchGiveTheSameBytes) {
  const EditRow& row = GetParam();
  TempFolder folder;
  const std::string oneByOne = folder.Path("one.ini");
  const std::string batch = folder.Path("batch.ini");
  WriteFile(oneByOne, row.before);
  WriteFile(batch, row.before);
  IniFile file(oneByOne);
  for (const IniEntry& entry : row.writes) ASSERT_TRUE(file.WriteString(entry.section, entry.key, entry.value));
  EXPECT_EQ(ReadFile(oneByOne), row.after);
  ASSERT_TRUE(IniFile(batch).WriteStrings(row.writes));
  EXPECT_EQ(ReadFile(batch), row.after);
  for (const IniEntry& entry : row.writes) {
    EXPECT_EQ(file.ReadValue(entry.section, entry.key), entry.value) << entry.section << '/' << entry.key;
  }
}

// Names match regardless of case and outer blanks. A changed line keeps everything before its
// value but drops the old value's trailing blanks. A new key goes after the last key of the first
// part of its section, ahead of comments and blank lines. A new section goes last, after one blank
// line, in the order first named. Where an added line end would meet a lone CR, the rows show \r\n
// or an extra \n, because a CR followed by LF reads as one line end and would swallow a blank
// line. A byte order mark stays first and still lets its section be found.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniFileEditTest,
    ::testing::Values(
        EditRow{
            "LineBeforeFirstSection", "loose text\nx=1\n[S]\na=1\n", {{"S", "a", "2"}}, "loose text\nx=1\n[S]\na=2\n"},
        EditRow{"LineWithoutEquals", "[S]\njust words\na=1\n", {{"S", "b", "2"}}, "[S]\njust words\na=1\nb=2\n"},
        EditRow{"DuplicateKeyChangesTheFirst", "[S]\nk=1\nK=2\nk=3\n", {{"s", "k", "9"}}, "[S]\nk=9\nK=2\nk=3\n"},
        EditRow{"CommentsAndBlankLines",
                "; top\n\n[S]\n; about a\na=1\n\n\n# tail\n[T]\nb=1\n",
                {{"S", "c", "3"}, {"T", "b", "2"}},
                "; top\n\n[S]\n; about a\na=1\nc=3\n\n\n# tail\n[T]\nb=2\n"},
        EditRow{"CrLfLineEnds",
                "[S]\r\na=1\r\n",
                {{"S", "b", "2"}, {"N", "c", "3"}},
                "[S]\r\na=1\r\nb=2\r\n\r\n[N]\r\nc=3\r\n"},
        EditRow{"MixedLineEndsKept", "[S]\r\na=1\nb=2\rc=3\r\n", {{"S", "b", "x"}}, "[S]\r\na=1\nb=x\rc=3\r\n"},
        EditRow{"LastLineWithoutEnd", "[S]\na=1", {{"S", "b", "2"}}, "[S]\na=1\nb=2\n"},
        EditRow{"LastLineWithoutEndChanged", "[S]\na=1", {{"S", "a", "2"}}, "[S]\na=2"},
        EditRow{"SpacingBeforeTheValueKept",
                "[S]\n  Key =  old  \nz=1\n",
                {{"s", "KEY", "new"}},
                "[S]\n  Key =  new\nz=1\n"},
        EditRow{"RepeatedSection",
                "[S]\na=1\n[T]\n[S]\nc=3\n",
                {{"S", "c", "4"}, {"S", "d", "5"}},
                "[S]\na=1\nd=5\n[T]\n[S]\nc=4\n"},
        EditRow{"EmptySectionGetsItsFirstKey", "[S]\n; note\n\n[T]\n", {{"S", "a", "1"}}, "[S]\na=1\n; note\n\n[T]\n"},
        EditRow{"BracketWithoutCloseIsNoSection", "[S]\n[broken\na=1\n", {{"S", "a", "2"}}, "[S]\n[broken\na=2\n"},
        EditRow{"NewSectionAfterABlankLine", "[S]\na=1\n\n", {{"N", "k", "v"}}, "[S]\na=1\n\n[N]\nk=v\n"},
        EditRow{
            "TrimmedNames", "[ S ]\n k =1\n", {{" S", "k ", "2"}, {" N ", " n ", "3"}}, "[ S ]\n k =2\n\n[N]\nn=3\n"},
        EditRow{"InsertedLineEndingInALoneCrBeforeABlankLine",
                "x\r[S]\na=1\n\n[T]\n",
                {{"S", "b", "2"}},
                "x\r[S]\na=1\nb=2\r\n\n[T]\n"},
        EditRow{"BlankLineAppendedAfterALoneCr", "[S]\na=1\rk=1\r", {{"N", "c", "3"}}, "[S]\na=1\rk=1\r\n\n[N]\nc=3\n"},
        EditRow{"ByteOrderMarkKeptAndItsSectionFound",
                "\xEF\xBB\xBF[Main]\r\nResultDir=/a\r\n",
                {{"Main", "ResultDir", "/b"}, {"Main", "DelTemp", "1"}},
                "\xEF\xBB\xBF[Main]\r\nResultDir=/b\r\nDelTemp=1\r\n"},
        EditRow{"ByteOrderMarkBeforeALineWithoutEnd",
                "\xEF\xBB\xBF[S]",
                {{"S", "a", "1"}, {"N", "b", "2"}},
                "\xEF\xBB\xBF[S]\na=1\n\n[N]\nb=2\n"},
        EditRow{"OnlyAByteOrderMark", "\xEF\xBB\xBF", {{"S", "a", "1"}}, "\xEF\xBB\xBF[S]\na=1\n"},
        EditRow{"NewSectionsInterleavedWithExistingOnes",
                "[S]\na=1\n[T]\nb=1",
                {{"N", "x", "1"}, {"T", "c", "2"}, {"M", "y", "3"}, {"n", "z", "4"}, {"S", "d", "5"}},
                "[S]\na=1\nd=5\n[T]\nb=1\nc=2\n\n[N]\nx=1\nz=4\n\n[M]\ny=3\n"},
        EditRow{"SemicolonInAValueIsKept",
                "[S]\na = 1 ; not a comment\n",
                {{"S", "b", "2"}},
                "[S]\na = 1 ; not a comment\nb=2\n"}),
    [](const ::testing::TestParamInfo<EditRow>& info) { return std::string(info.param.note); });

// text is written to the file; value is what ReadValue must return for section and key, or nullopt
// when the key counts as absent.
struct ReadRow {
  const char* note;
  std::string text;
  std::string section;
  std::string key;
  std::optional<std::string> value;
};

void PrintTo(const ReadRow& row, std::ostream* out) {
  *out << row.note;
}

class IniFileReadTest : public ::testing::TestWithParam<ReadRow> {};

TEST_P(IniFileReadTest, ReadsFollowThePrivateProfileRules) {
  const ReadRow& row = GetParam();
  TempFolder folder;
  const std::string path = folder.Path("read.ini");
  WriteFile(path, row.text);
  EXPECT_EQ(IniFile(path).ReadValue(row.section, row.key), row.value);
  EXPECT_EQ(ReadFile(path), row.text);
}

// The first occurrence wins across repeated sections, yet a key missing from the first part is
// found in a later one. Keys before any header belong to no section, not even the nameless "[]".
// Lines starting with ';' or '#' are comments. Values are trimmed and keep any later '='. Text
// after a closing bracket is ignored, and a line without one is no header, so k stays in S. The
// NUL row uses an explicit length so the NUL survives.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniFileReadTest,
    ::testing::Values(ReadRow{"DuplicateKeyGivesTheFirst", "[S]\nk=first\nK=second\n", "S", "k", "first"},
                      ReadRow{"KeyInARepeatedSection", "[S]\na=1\n[T]\nb=2\n[s]\nc=3\n", "S", "c", "3"},
                      ReadRow{"FirstPartWinsOverARepeat", "[S]\nc=1\n[S]\nc=2\n", "S", "c", "1"},
                      ReadRow{"KeyBeforeAnySectionBelongsToNone", "k=1\n[S]\n", "S", "k", std::nullopt},
                      ReadRow{"KeyBeforeAnySectionIsNotInTheNamelessOne", "k=1\n[]\nj=2\n", "", "k", std::nullopt},
                      ReadRow{"NamelessSection", "k=1\n[]\nj=2\n", "", "j", "2"},
                      ReadRow{"LoneCarriageReturnEndsALine", "[S]\ra=1\rb=2", "S", "b", "2"},
                      ReadRow{"CommentIsNoKey", "[S]\n;k=1\n#k=2\nk=3\n", "S", "k", "3"},
                      ReadRow{"LineWithoutEqualsIsNoKey", "[S]\nk\n", "S", "k", std::nullopt},
                      ReadRow{"ValueKeepsLaterEquals", "[S]\nk = a=b \n", "S", "k", "a=b"},
                      ReadRow{"TextAfterTheBracket", "[S] ; main\nk=1\n", "S", "k", "1"},
                      ReadRow{"UnclosedBracketKeepsTheSection", "[S]\n[T\nk=1\n", "S", "k", "1"},
                      ReadRow{"NulByteInAValue", std::string("[S]\nk=a\0b\n", 10), "S", "k", std::string("a\0b", 3)}),
    [](const ::testing::TestParamInfo<ReadRow>& info) { return std::string(info.param.note); });

// A key set twice in one batch, new or not, ends as one line with the last value,
// exactly as two writes one after the other leave it.
TEST(IniFileLinesTest, KeySetTwiceInABatchEndsAsKeyByKeyWritesLeaveIt) {
  // Traced: new is added as 1, and "NEW" then sets it to 4 under its first spelling. a goes from 1
  // to 2 to 6. " K " is trimmed and matches k in [N], which keeps its spelling.
  const std::vector<IniEntry> writes = {{"S", "new", "1"}, {"S", "a", "2"},   {"N", "k", "3"},
                                        {"s", "NEW", "4"}, {"n", " K ", "5"}, {"S", "a", "6"}};
  TempFolder folder;
  const std::string oneByOne = folder.Path("one.ini");
  const std::string batch = folder.Path("batch.ini");
  WriteFile(oneByOne, "[S]\na=1\n");
  WriteFile(batch, "[S]\na=1\n");
  IniFile file(oneByOne);
  for (const IniEntry& entry : writes) ASSERT_TRUE(file.WriteString(entry.section, entry.key, entry.value));
  ASSERT_TRUE(IniFile(batch).WriteStrings(writes));
  EXPECT_EQ(ReadFile(batch), ReadFile(oneByOne));
  EXPECT_EQ(ReadFile(batch), "[S]\na=6\nnew=4\n\n[N]\nk=5\n");
}

// A snapshot reads the text it was taken from, and later file changes don't show. Its write starts
// from the file as it is then, so a=2 survives and the old byte order mark is not written back.
TEST(IniFileLinesTest, SnapshotReadsTheTextItWasTakenFromAndWhatItWrites) {
  TempFolder folder;
  const std::string path = folder.Path("snap.ini");
  EXPECT_FALSE(IniFile::Snapshot(path).has_value());
  WriteFile(path, "\xEF\xBB\xBF[S]\na=1\n");
  std::optional<IniFile> snapshot = IniFile::Snapshot(path);
  ASSERT_TRUE(snapshot.has_value());
  WriteFile(path, "[S]\na=2\n");
  EXPECT_EQ(snapshot->ReadValue("S", "a"), "1");
  EXPECT_EQ(IniFile(path).ReadValue("S", "a"), "2");
  ASSERT_TRUE(snapshot->WriteString("S", "b", "3"));
  EXPECT_EQ(snapshot->ReadValue("S", "a"), "2");
  EXPECT_EQ(snapshot->ReadValue("S", "b"), "3");
  EXPECT_EQ(ReadFile(path), "[S]\na=2\nb=3\n");
}

// Names come from every part of S and skip lines without '='. "a" in the later part repeats "A"
// and is listed once, under the first spelling.
TEST(IniFileLinesTest, KeyNamesListRepeatedKeysOnceInFileOrder) {
  TempFolder folder;
  const std::string path = folder.Path("names.ini");
  WriteFile(path, "[S]\nb=1\nloose\nA=2\n[T]\nx=1\n[s]\na=3\nc=4\n");
  EXPECT_EQ(IniFile(path).KeyNames("S"), (std::vector<std::string>{"b", "A", "c"}));
}

// Each k in every part of S is removed whatever its case, including the unterminated last line
// K=4, while k in [T] stays.
TEST(IniFileLinesTest, DeleteKeyRemovesEveryOccurrenceAndOnlyThose) {
  TempFolder folder;
  const std::string path = folder.Path("delete.ini");
  WriteFile(path, "; c\r\n[S]\r\nk=1\r\nj=2\r\n[T]\r\nk=3\r\n[S]\r\nK=4");
  IniFile file(path);
  ASSERT_TRUE(file.DeleteKey("S", "k"));
  EXPECT_EQ(ReadFile(path), "; c\r\n[S]\r\nj=2\r\n[T]\r\nk=3\r\n[S]\r\n");
  EXPECT_EQ(file.ReadValue("S", "k"), std::nullopt);
}

// Removing "k=2\n" alone would join a=1's lone CR with the blank line's \n and lose the blank
// line, so one more \n is kept. b=3 still belongs to S.
TEST(IniFileLinesTest, DeleteKeyKeepsTheBlankLineAfterALoneCarriageReturn) {
  TempFolder folder;
  const std::string path = folder.Path("lone_cr.ini");
  WriteFile(path, "[S]\ra=1\rk=2\n\nb=3\r");
  IniFile file(path);
  ASSERT_TRUE(file.DeleteKey("S", "k"));
  EXPECT_EQ(ReadFile(path), "[S]\ra=1\r\n\nb=3\r");
  EXPECT_EQ(file.KeyNames("S"), (std::vector<std::string>{"a", "b"}));
}

TEST(IniFileLinesTest, ABatchStopsAtTheFirstKeyThatCannotBeStored) {
  TempFolder folder;
  const std::string path = folder.Path("batch.ini");
  WriteFile(path, "[S]\na=1\n");
  IniFile file(path);
  // The value with a line break cannot be stored, so the batch returns false. a=2 before it is
  // written; c=3 after it is not.
  EXPECT_FALSE(file.WriteStrings({{"S", "a", "2"}, {"S", "b", "two\nlines"}, {"S", "c", "3"}}));
  EXPECT_EQ(ReadFile(path), "[S]\na=2\n");
  // The key "=" fails first, so nothing of this batch is written.
  EXPECT_FALSE(file.WriteStrings({{"S", "=", "x"}, {"S", "a", "3"}}));
  EXPECT_EQ(ReadFile(path), "[S]\na=2\n");
  EXPECT_TRUE(file.WriteStrings({}));
}

}  // namespace
