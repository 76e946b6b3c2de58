/*
 * Checks the INI reader and writer from the outside: which number texts ParseIniInteger accepts,
 * IniFile reads that fall back to the caller's default, and writes that change one entry while
 * every other byte of the file stays as it was. Each test builds its own file in a TempFolder, so
 * tests share no state. Most write tests compare the whole file text read back afterwards, so
 * placement, spacing and comments are checked exactly.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace {

using platform::IniFile;
using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

// One table entry: the text given to ParseIniInteger and the value it must return, where nullopt
// means the text is rejected.
struct IntegerRow {
  const char* text;
  std::optional<int32_t> value;
};

TEST(IniFileTest, IntegerTextsFollowTheSettingsFileRules) {
  // The rows show the rules: blanks around the number are skipped but blanks inside reject it, and
  // one leading sign is allowed for decimal only. Leading zeros stay decimal, so "007" is 7. A 0x
  // or 0X prefix reads up to 32 bits as unsigned and keeps the bit pattern, so 0xFFFFFFFF gives
  // -1, while 0x100000000 and 2147483648 overflow.
  const IntegerRow rows[] = {
      {"0", 0},
      {"500", 500},
      {"-5", -5},
      {"+5", 5},
      {"007", 7},
      {" 12 ", 12},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},  // out of range
      {"0x10", 16},
      {"0X1f", 31},
      {"0xFFFFFFFF", -1},
      {"0x100000000", std::nullopt},
      {"0x", std::nullopt},  // two characters: not hexadecimal, not decimal
      {"0xg", std::nullopt},
      {"-0x10", std::nullopt},
      {"12abc", std::nullopt},
      {"yes", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+-5", std::nullopt},
      {"1 2", std::nullopt},
      {"$10", std::nullopt},
  };
  for (const IntegerRow& row : rows) {
    // The text goes into the failure message so a failing row can be told apart from the others.
    EXPECT_EQ(platform::ParseIniInteger(row.text), row.value) << '"' << row.text << '"';
  }
}

TEST(IniFileTest, ReadsFallBackToTheDefault) {
  TempFolder folder;
  const std::string path = folder.Path("a.ini");
  // The last line has blanks around both name and value to show that both are trimmed on reading.
  WriteFile(path, "[S]\nnum=0x10\nword=yes\nflag=2\noff=0\nempty=\n text = spaced value \n");
  const IniFile file(path);
  EXPECT_EQ(file.ReadInteger("S", "num", 7), 16);
  // A value that ParseIniInteger rejects yields the default, just as a missing key or section
  // does.
  EXPECT_EQ(file.ReadInteger("S", "word", 7), 7);
  EXPECT_EQ(file.ReadInteger("S", "missing", 7), 7);
  EXPECT_EQ(file.ReadInteger("Other", "num", 7), 7);
  // ReadBool treats any nonzero integer as true and a non-integer such as yes as the default, as
  // the two reads of word with opposite defaults show.
  EXPECT_TRUE(file.ReadBool("S", "flag", false));
  EXPECT_FALSE(file.ReadBool("S", "off", true));
  EXPECT_TRUE(file.ReadBool("S", "word", true));
  EXPECT_FALSE(file.ReadBool("S", "word", false));
  // A key that is present with an empty value returns the empty string, not the default.
  EXPECT_EQ(file.ReadString("S", "empty", "dflt"), "");
  EXPECT_EQ(file.ReadString("S", "missing", "dflt"), "dflt");
  EXPECT_EQ(file.ReadString("s", "TEXT", "dflt"), "spaced value");  // names ignore case

  // A missing file and a path that names a folder both read as empty, so every read returns its
  // default instead of failing.
  const IniFile none(folder.Path("none.ini"));
  EXPECT_EQ(none.ReadInteger("S", "num", 3), 3);
  EXPECT_EQ(none.ReadString("S", "text", "d"), "d");
  const IniFile folderItself(folder.Dir());
  EXPECT_EQ(folderItself.ReadString("S", "text", "d"), "d");
}

TEST(IniFileTest, LongStringsAreCut) {
  TempFolder folder;
  const std::string path = folder.Path("long.ini");
  WriteFile(path, "[S]\nv=" + std::string(3000, 'a') + "b\n");
  const IniFile file(path);
  // ReadString cuts the value to kMaxIniStringLength characters, while ReadValue returns all 3001.
  EXPECT_EQ(file.ReadString("S", "v", ""), std::string(platform::kMaxIniStringLength, 'a'));
  EXPECT_EQ(file.ReadValue("S", "v")->size(), 3001u);
}

TEST(IniFileTest, WritingOneKeyKeepsEverythingElse) {
  TempFolder folder;
  const std::string path = folder.Path("keep.ini");
  // The file has a leading comment, a comment inside a section, spaces around an equals sign and
  // sections out of alphabetical order, and all of these must survive.
  WriteFile(path, "; settings\n[Zeta]\nb=2\n; about a\na=1\nx = spaced\n\n[Alpha]\nkey=old\nz=26\n");
  IniFile file(path);
  // Section and key match ignoring case, and the stored spellings Alpha and key are kept when the
  // value is replaced in place.
  ASSERT_TRUE(file.WriteString("alpha", "KEY", "new"));
  ASSERT_TRUE(file.WriteInteger("Zeta", "c", -3));
  ASSERT_TRUE(file.WriteBool("New", "flag", true));
  ASSERT_TRUE(file.WriteBool("New", "other", false));
  // A new key goes after the section's last entry and before its trailing blank line. A new
  // section is added at the end after one blank line, and booleans are written as 1 and 0.
  EXPECT_EQ(ReadFile(path),
            "; settings\n[Zeta]\nb=2\n; about a\na=1\nx = spaced\nc=-3\n\n"
            "[Alpha]\nkey=new\nz=26\n\n[New]\nflag=1\nother=0\n");
  // KeyNames lists keys in file order with the appended key last; an absent section gives an empty
  // list.
  EXPECT_EQ(file.KeyNames("Zeta"), (std::vector<std::string>{"b", "a", "x", "c"}));
  EXPECT_TRUE(file.KeyNames("Missing").empty());
}

TEST(IniFileTest, WriteToAMissingFileCreatesItInWriteOrder) {
  TempFolder folder;
  const std::string path = folder.Path("new.ini");
  IniFile file(path);
  ASSERT_TRUE(file.WriteString("B", "k2", "v"));
  ASSERT_TRUE(file.WriteString("A", "k1", "w"));
  ASSERT_TRUE(file.WriteString("B", "k0", "x"));
  // Sections appear in the order of their first write, and a later key for an existing section is
  // appended to that section.
  EXPECT_EQ(ReadFile(path), "[B]\nk2=v\nk0=x\n\n[A]\nk1=w\n");
}

TEST(IniFileTest, FailedWritesReportFalseAndChangeNothing) {
  TempFolder folder;
  // Missing parent folders are not created, and a folder path is not written over.
  IniFile inMissingFolder(folder.Path("no/such/dir/x.ini"));
  EXPECT_FALSE(inMissingFolder.WriteString("S", "k", "v"));
  IniFile onAFolder(folder.Dir());
  EXPECT_FALSE(onAFolder.WriteString("S", "k", "v"));

  const std::string path = folder.Path("names.ini");
  WriteFile(path, "[S]\nk=v\n");
  IniFile file(path);
  // Refused writes: a value with a line break, a key that contains an equals sign or is empty, and
  // a section name with a closing bracket. None of them changes the file.
  EXPECT_FALSE(file.WriteString("S", "k", "two\nlines"));
  EXPECT_FALSE(file.WriteString("S", "a=b", "v"));
  EXPECT_FALSE(file.WriteString("S", "", "v"));
  EXPECT_FALSE(file.WriteString("S]", "k", "v"));
  EXPECT_EQ(ReadFile(path), "[S]\nk=v\n");
}

TEST(IniFileTest, DeleteKeyAndEnsureSection) {
  TempFolder folder;
  const std::string path = folder.Path("del.ini");
  WriteFile(path, "[S]\na=1\nb=2\n");
  IniFile file(path);
  EXPECT_TRUE(file.DeleteKey("S", "a"));
  // Deleting a key that does not exist still counts as success.
  EXPECT_TRUE(file.DeleteKey("S", "missing"));
  EXPECT_TRUE(file.EnsureSection("Empty"));
  // EnsureSection adds only sections that are missing, so this second call writes nothing.
  EXPECT_TRUE(file.EnsureSection("S"));
  EXPECT_EQ(ReadFile(path), "[S]\nb=2\n\n[Empty]\n");
  // HasSection matches names ignoring case, and a section with no keys still counts.
  EXPECT_TRUE(file.HasSection("empty"));
  EXPECT_FALSE(file.HasSection("Nope"));
}

}  // namespace
