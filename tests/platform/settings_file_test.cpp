/*
 * Tests ReadSettings and WriteSettings, which map a fixed table of section and key entries onto
 * ShellSettings and back, and also EmptyTempDir. Reading fills each field from the file or from
 * its default, with numbers and flags parsed by the INI integer rules. Writing goes through the
 * table in order, with the same result as one IniFile::WriteString per entry, so unknown keys and
 * sections, comments and a byte-order mark keep their place. Each fixture test uses its own temp
 * folder, and that folder serves as an existing result folder.
 */
#include "platform/settings_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/folders.h"
#include "support/temp_folder.h"

namespace {

using platform::IniEntry;
using platform::IniFile;
using platform::ReadSettings;
using platform::ShellSettings;
using platform::WriteSettings;
using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

// A new file as WriteSettings makes it from the defaults.
std::string DefaultFileText(const std::string& resultDir) {
  // The order here is the order WriteSettings writes in; ResultDir is the only value taken from
  // the caller.
  return "[Main]\nResultDir=" + resultDir +
         "\nNewResultWnd=1\nDelTemp=1\nPreProcPid=0\nProtocolPid=0\nTreeInit=1\nProtocoSid=0\n"
         "\n[DR_General]\nPos=1\nSaveInput=1\nNo=1\nDescription=1\nLen=1\nSmallFont=0\nRoot=1\n"
         "Images=1\nIniTree=1\nIniThreshold=500\n"
         "\n[DR_Input]\nInputFront=1\nHexMode=0\nShowAscii=1\n"
         "\n[DR_Filter]\nIniFilter=0\nFilterFile=\nOnlyFilemode=1\n"
         "\n[DR_Docking]\nIniInput=1\nIniInfo=1\nIniValue=1\nIniDisp=1\n"
         "\n[ASN1]\nMaxPDULength=2000\n";
}

class SettingsFileTest : public ::testing::Test {
 protected:
  TempFolder m_folder;
  std::string m_path = m_folder.Path("tsadec.ini");
  std::string m_resultDir = m_folder.Dir();  // an existing folder
};

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndIsWrittenInTableOrder) {
  // With no file every field has its default, and ResultDir is the second argument because that
  // folder exists.
  const ShellSettings read = ReadSettings(m_path, m_resultDir);
  const ShellSettings defaults;
  EXPECT_EQ(read.resultDir, m_resultDir);
  EXPECT_EQ(read.iniThreshold, defaults.iniThreshold);
  EXPECT_EQ(read.maxPDULength, defaults.maxPDULength);
  EXPECT_EQ(read.preProcPid, defaults.preProcPid);
  ASSERT_TRUE(WriteSettings(m_path, read));
  EXPECT_EQ(ReadFile(m_path), DefaultFileText(m_resultDir));
}

TEST_F(SettingsFileTest, ValuesAreReadByTheIntegerRules) {
  // yes and 12abc are rejected and give the defaults (HexMode false, MaxPDULength 2000), 0x10
  // gives 16, and 2 counts as a true flag.
  WriteFile(m_path,
            "[DR_Input]\nHexMode=yes\nShowAscii=0\n[DR_General]\nIniThreshold=0x10\nLen=0\n"
            "[Main]\nNewResultWnd=2\nDelTemp=0\n[ASN1]\nMaxPDULength=12abc\n"
            "[DR_Filter]\nFilterFile=/x/Filter1.ini\n");
  const ShellSettings read = ReadSettings(m_path, m_resultDir);
  EXPECT_FALSE(read.hexMode);
  EXPECT_FALSE(read.showAscii);
  EXPECT_EQ(read.iniThreshold, 16);
  EXPECT_FALSE(read.len);
  EXPECT_TRUE(read.newResultWnd);
  EXPECT_FALSE(read.delTemp);
  EXPECT_EQ(read.maxPDULength, 2000);
  EXPECT_EQ(read.filterFile, "/x/Filter1.ini");

  // Flags are written back as 1 or 0, so NewResultWnd=2 becomes NewResultWnd=1, and numbers are
  // written in decimal.
  ASSERT_TRUE(WriteSettings(m_path, read));
  const std::string text = ReadFile(m_path);
  EXPECT_NE(text.find("NewResultWnd=1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("HexMode=0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("IniThreshold=16\n"), std::string::npos) << text;
}

// A file saved by an editor that writes a byte-order mark: its first section is
// read, and a save keeps the mark and that section without adding a second one.
TEST_F(SettingsFileTest, ByteOrderMarkIsReadPastAndKept) {
  WriteFile(m_path, "\xEF\xBB\xBF[Main]\nDelTemp=0\nProtocolPid=7\n");
  const ShellSettings read = ReadSettings(m_path, m_resultDir);
  EXPECT_FALSE(read.delTemp);
  EXPECT_EQ(read.protocolPid, "7");
  ASSERT_TRUE(WriteSettings(m_path, read));
  // A second read-and-save cycle checks that the mark does not hide [Main], which would lead to a
  // second [Main] being added.
  ASSERT_TRUE(WriteSettings(m_path, ReadSettings(m_path, m_resultDir)));
  const std::string text = ReadFile(m_path);
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF[Main]\n")) << text;
  // find and rfind agree only when [Main] occurs once.
  EXPECT_EQ(text.find("[Main]"), text.rfind("[Main]")) << text;
}

// A FIFO where the file should be (no writer at the other end) reads as a missing
// file at once instead of blocking the start, and is not replaced on a save.
TEST_F(SettingsFileTest, FifoGivesDefaultsWithoutWaiting) {
  // A FIFO with no writer would block an ordinary open, so the check is that the read returns at
  // all.
  ASSERT_EQ(::mkfifo(m_path.c_str(), 0600), 0);
  const ShellSettings read = ReadSettings(m_path, m_resultDir);
  EXPECT_EQ(read.maxPDULength, ShellSettings().maxPDULength);
  // The save reports failure and leaves the FIFO in place.
  EXPECT_FALSE(WriteSettings(m_path, read));
  EXPECT_TRUE(std::filesystem::is_fifo(m_path));
}

TEST_F(SettingsFileTest, UnusedValuesSurviveAStartAndAnExit) {
  // PreProcPid and ProtocolPid are kept as text, so 0042 keeps its zeros, while ProtocoSid is read
  // as an integer.
  WriteFile(m_path, "[Main]\nPreProcPid=17\nProtocolPid=0042\nTreeInit=0\nProtocoSid=-9\n");
  const ShellSettings read = ReadSettings(m_path, m_resultDir);
  EXPECT_EQ(read.preProcPid, "17");
  EXPECT_EQ(read.protocolPid, "0042");
  EXPECT_FALSE(read.treeInit);
  EXPECT_EQ(read.protocoSid, -9);
  ASSERT_TRUE(WriteSettings(m_path, read));
  const ShellSettings again = ReadSettings(m_path, m_resultDir);
  EXPECT_EQ(again.preProcPid, "17");
  EXPECT_EQ(again.protocolPid, "0042");
  EXPECT_FALSE(again.treeInit);
  EXPECT_EQ(again.protocoSid, -9);
}

TEST_F(SettingsFileTest, UnknownKeysAndSectionsKeepTheirPlace) {
  WriteFile(m_path, "; kept\n[Extra]\nmine=1\n\n[Main]\nOwnKey=x\nDelTemp=0\n\n[DR_General]\nPos=0\n");
  ASSERT_TRUE(WriteSettings(m_path, ReadSettings(m_path, m_resultDir)));
  const std::string text = ReadFile(m_path);
  // rfind from position 0 tests for a prefix. The comment, [Extra] and the unknown key in [Main]
  // keep their places, and the missing [Main] keys are appended after the existing ones.
  EXPECT_EQ(text.rfind("; kept\n[Extra]\nmine=1\n\n[Main]\nOwnKey=x\nDelTemp=0\nResultDir=", 0), 0u) << text;
  // Pos keeps the file's 0, and the missing keys after it follow in table order.
  EXPECT_NE(text.find("\n[DR_General]\nPos=0\nSaveInput=1\n"), std::string::npos) << text;
}

TEST_F(SettingsFileTest, MissingResultFolderBecomesTheHomeFolder) {
  WriteFile(m_path, "[Main]\nResultDir=" + m_folder.Path("gone/") + "\n");
  const ShellSettings read = ReadSettings(m_path, m_resultDir);
  // A missing result folder is replaced by the home folder, and that replacement is what gets
  // saved.
  EXPECT_EQ(read.resultDir, platform::HomeFolder());
  ASSERT_TRUE(WriteSettings(m_path, read));
  EXPECT_NE(ReadFile(m_path).find("ResultDir=" + platform::HomeFolder() + "\n"), std::string::npos);

  // The same replacement applies when the caller's default folder is missing.
  const ShellSettings fromMissingDefault = ReadSettings(m_folder.Path("none.ini"), m_folder.Path("gone/"));
  EXPECT_EQ(fromMissingDefault.resultDir, platform::HomeFolder());
}

TEST_F(SettingsFileTest, LongStringsAreCutOnReading) {
  const std::string longName = "/" + std::string(3000, 'f');
  WriteFile(m_path, "[DR_Filter]\nFilterFile=" + longName + "\n");
  // String values are cut to 2047 characters when read.
  EXPECT_EQ(ReadSettings(m_path, m_resultDir).filterFile, longName.substr(0, 2047));
}

TEST_F(SettingsFileTest, WriteStopsAtTheFirstFailure) {
  ShellSettings settings;
  settings.resultDir = m_resultDir;
  settings.filterFile = "two\nlines";  // cannot be stored
  // Entries are written one at a time in table order, so the entries before FilterFile are already
  // in the file and none after it are.
  EXPECT_FALSE(WriteSettings(m_path, settings));
  const std::string text = ReadFile(m_path);
  EXPECT_NE(text.find("\n[DR_Filter]\nIniFilter=0\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("OnlyFilemode"), std::string::npos) << text;
  EXPECT_EQ(text.find("DR_Docking"), std::string::npos) << text;
  EXPECT_FALSE(WriteSettings(m_folder.Path("missing/tsadec.ini"), settings));
}

struct OnePassRow {
  const char* note;
  const char* before;  // nullptr: no file
};

// Prints the row's note in failure output in place of a byte dump.
void PrintTo(const OnePassRow& row, std::ostream* out) {
  *out << row.note;
}

class SettingsOnePassTest : public ::testing::TestWithParam<OnePassRow> {};

// WriteSettings must leave exactly the bytes left by writing each SettingsEntries entry through
// IniFile::WriteString in order, starting from the same file.
TEST_P(SettingsOnePassTest, OneSaveLeavesWhatKeyByKeyWritesLeave) {
  TempFolder folder;
  const std::string batch = folder.Path("batch.ini");
  const std::string oneByOne = folder.Path("one.ini");
  if (GetParam().before != nullptr) {
    WriteFile(batch, GetParam().before);
    WriteFile(oneByOne, GetParam().before);
  }
  // Both files start from the same read values, then a negative threshold and a filter path with a
  // space are set.
  ShellSettings settings = ReadSettings(batch, folder.Dir());
  settings.filterFile = "/x/Filter 1.ini";
  settings.iniThreshold = -7;
  ASSERT_TRUE(WriteSettings(batch, settings));
  IniFile file(oneByOne);
  for (const IniEntry& entry : platform::SettingsEntries(settings)) {
    ASSERT_TRUE(file.WriteString(entry.section, entry.key, entry.value));
  }
  EXPECT_EQ(ReadFile(batch), ReadFile(oneByOne));
  EXPECT_NE(ReadFile(batch).find("FilterFile=/x/Filter 1.ini"), std::string::npos);
}

// The rows cover no file, an empty file, a file that mixes table keys with its own, and CRLF lines
// with one key repeated in different case, a section repeated in different case and no final
// newline. The last argument names each instance by its note, which gtest accepts only if the note
// has just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsOnePassTest,
    ::testing::Values(
        OnePassRow{"NoFile", nullptr}, OnePassRow{"EmptyFile", ""},
        OnePassRow{"SomeKeysWithOthers", "; mine\n[ASN1]\nMaxPDULength=10\nOwn=1\n\n[Main]\nDelTemp=0\n[Extra]\nx\n"},
        OnePassRow{"CrLfDuplicatesAndRepeats", "[dr_general]\r\nPOS=0\r\npos=1\r\n[Main]\r\n[DR_General]\r\nLen=0"}),
    [](const ::testing::TestParamInfo<OnePassRow>& info) { return std::string(info.param.note); });

TEST_F(SettingsFileTest, EmptyTempDirLeavesAnEmptyFolder) {
  namespace fs = std::filesystem;
  const std::string temp = m_folder.Path("Temp") + "/";
  // The Temp folder gets a subfolder and a file, and both must be removed.
  fs::create_directories(temp + "old");
  WriteFile(temp + "123.XML", "x");
  // The folder itself stays and is left empty.
  EXPECT_TRUE(platform::EmptyTempDir(temp));
  ASSERT_TRUE(fs::is_directory(temp));
  EXPECT_TRUE(fs::is_empty(temp));
  // A missing folder reports false.
  EXPECT_FALSE(platform::EmptyTempDir(m_folder.Path("missing/")));
}

}  // namespace
