/*
 * Tests how the web asset helpers find and copy the files the HTML page needs.
 * ComputeSharedFilesDir is checked on a table of program paths and installation folders,
 * SharedFilesDir and WebAssetsDir on the running test program, and kWebAssetNames against the
 * shipped source folder. The CopyWebAssets tests build a source folder in a TempFolder where each
 * asset holds its own bytes. They then check which files arrive, which stay untouched, and that
 * one failing asset still lets the others arrive.
 */
#include "platform/web_assets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "platform/version_info.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

// One case for ComputeSharedFilesDir; expected always ends in a slash, and note names the case in
// failure output.
struct SharedDirRow {
  const char* note;
  const char* program;
  const char* binDir;
  const char* dataDir;
  const char* expected;
};

TEST(WebAssetsTest, SharedFilesDirIsTheDataFolderOnlyForTheInstalledProgram) {
  // Only a program whose own folder equals binDir, once dots and trailing slashes are normalised,
  // gets dataDir plus brevik/. For example, /opt/b/x/../bin/tsadec lies in /opt/b/bin, so
  // /opt/b/share/brevik/ is expected. Every other row, the empty folders included, expects the
  // program's own folder.
  const SharedDirRow rows[] = {
      {"installed program", "/usr/local/bin/berview", "/usr/local/bin", "/usr/local/share", "/usr/local/share/brevik/"},
      {"folders with slashes and dots", "/opt/b/./bin/tsadec", "/opt/b/bin/", "/opt/b/share/", "/opt/b/share/brevik/"},
      {"program path with a parent step", "/opt/b/x/../bin/tsadec", "/opt/b/bin", "/opt/b/share",
       "/opt/b/share/brevik/"},
      {"build tree", "/work/build/tools/berview/berview", "/usr/local/bin", "/usr/local/share",
       "/work/build/tools/berview/"},
      {"below the bin folder", "/usr/local/bin/sub/berview", "/usr/local/bin", "/usr/local/share",
       "/usr/local/bin/sub/"},
      {"a folder that only starts like bin", "/usr/local/binx/berview", "/usr/local/bin", "/usr/local/share",
       "/usr/local/binx/"},
      {"another prefix", "/usr/bin/berview", "/usr/local/bin", "/usr/local/share", "/usr/bin/"},
      {"no installation folders", "/usr/local/bin/berview", "", "", "/usr/local/bin/"},
  };
  for (const SharedDirRow& row : rows) {
    EXPECT_EQ(platform::ComputeSharedFilesDir(row.program, row.binDir, row.dataDir), row.expected) << row.note;
  }
}

TEST(WebAssetsTest, TheRunningTestProgramUsesItsOwnFolder) {
  const fs::path program = platform::RunningProgramPath();
  ASSERT_FALSE(program.empty());
  // Expects the test program to run from outside the installation bin folder, so both paths derive
  // from its own folder.
  EXPECT_EQ(platform::SharedFilesDir(), program.parent_path().string() + "/");
  EXPECT_EQ(platform::WebAssetsDir(), program.parent_path().string() + "/web/");
}

TEST(WebAssetsTest, TheListNamesExactlyTheShippedFiles) {
  std::set<std::string> shipped;
  // Every entry counts, so a stray file in the source folder fails just as a missing name does.
  for (const fs::directory_entry& entry : fs::directory_iterator(TEST_WEB_ASSETS_SOURCE_DIR)) {
    shipped.insert(entry.path().filename().string());
  }
  std::set<std::string> listed;
  for (const std::string_view name : platform::kWebAssetNames) listed.insert(std::string(name));
  EXPECT_EQ(listed.size(), platform::kWebAssetNames.size()) << "a name is listed twice";
  EXPECT_EQ(shipped, listed);
}

// A source folder where every asset holds its own bytes, plus a file that is no asset.
class WebAssetsCopyTest : public testing::Test {
 protected:
  WebAssetsCopyTest() {
    fs::create_directories(m_folder.Root() / "from");
    for (const std::string_view name : platform::kWebAssetNames) {
      WriteFile(m_folder.Root() / "from" / name, Content(name));
    }
    WriteFile(m_folder.Root() / "from" / "notes.txt", "not shipped");
  }

  // The trailing NUL byte makes a copy that stops at a zero byte show up as a mismatch.
  static std::string Content(std::string_view name) { return "bytes of " + std::string(name) + std::string(1, '\0'); }
  std::string From() const { return m_folder.Path("from"); }
  // Two folder levels that do not exist until a copy creates them.
  fs::path To(const std::string& sub = "") const { return m_folder.Root() / "page" / "folder" / sub; }

  void ExpectAllCopied() const {
    for (const std::string_view name : platform::kWebAssetNames) {
      EXPECT_EQ(ReadFile(To() / name), Content(name)) << name;
    }
  }

  TempFolder m_folder{"brevik_web_assets"};
};

TEST_F(WebAssetsCopyTest, CopiesEveryAssetIntoANewFolder) {
  EXPECT_TRUE(platform::CopyWebAssets(From(), To().string()));
  ExpectAllCopied();
  EXPECT_FALSE(fs::exists(To() / "notes.txt"));
}

TEST_F(WebAssetsCopyTest, ReplacesOnlyDifferingFilesAndKeepsOthers) {
  fs::create_directories(To());
  WriteFile(To() / "main.css", Content("main.css"));
  WriteFile(To() / "xmltree.js", "an old script");
  // This file is not an asset, so the copy must leave its text alone.
  WriteFile(To() / "TsResult.html", "the page");
  // Backdated by two days; an unchanged time after the copy shows that the identical file was not
  // rewritten.
  const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(48);
  fs::last_write_time(To() / "main.css", old);

  EXPECT_TRUE(platform::CopyWebAssets(From(), To().string()));
  ExpectAllCopied();
  EXPECT_EQ(fs::last_write_time(To() / "main.css"), old) << "an identical file was written again";
  EXPECT_EQ(ReadFile(To() / "TsResult.html"), "the page");
}

TEST_F(WebAssetsCopyTest, AMissingAssetFailsButTheOthersArrive) {
  // The copy goes on past the missing warn.gif and reports failure only at the end.
  fs::remove(m_folder.Root() / "from" / "warn.gif");
  EXPECT_FALSE(platform::CopyWebAssets(From(), To().string()));
  EXPECT_FALSE(fs::exists(To() / "warn.gif"));
  EXPECT_EQ(ReadFile(To() / "error.gif"), Content("error.gif"));
  EXPECT_EQ(ReadFile(To() / "main.css"), Content("main.css"));
}

TEST_F(WebAssetsCopyTest, AnAssetThatIsAFolderInTheSourceFails) {
  fs::remove(m_folder.Root() / "from" / "s.gif");
  fs::create_directories(m_folder.Root() / "from" / "s.gif");
  EXPECT_FALSE(platform::CopyWebAssets(From(), To().string()));
  EXPECT_FALSE(fs::exists(To() / "s.gif"));
}

TEST_F(WebAssetsCopyTest, FailsWhenTheTargetCannotBeWritten) {
  WriteFile(m_folder.Root() / "plain_file", "x");
  // A plain file as the target, and a path below a plain file; neither can serve as a folder.
  EXPECT_FALSE(platform::CopyWebAssets(From(), m_folder.Path("plain_file")));
  EXPECT_FALSE(platform::CopyWebAssets(From(), m_folder.Path("plain_file/below")));

  // A non-empty folder under an asset's name blocks that one file alone; b.gif still arrives.
  fs::create_directories(To("c.gif"));
  WriteFile(To("c.gif") / "inside", "keeps the folder from being replaced");
  EXPECT_FALSE(platform::CopyWebAssets(From(), To().string()));
  EXPECT_EQ(ReadFile(To() / "b.gif"), Content("b.gif"));
}

TEST_F(WebAssetsCopyTest, CopiesTheShippedFolder) {
  EXPECT_TRUE(platform::CopyWebAssets(TEST_WEB_ASSETS_SOURCE_DIR, To().string()));
  for (const std::string_view name : platform::kWebAssetNames) {
    const std::string shipped = ReadFile(fs::path(TEST_WEB_ASSETS_SOURCE_DIR) / name);
    EXPECT_FALSE(shipped.empty()) << name;
    EXPECT_EQ(ReadFile(To() / name), shipped) << name;
  }
  // Every asset is then already in the target with the same bytes, and copying the folder onto
  // itself must still succeed.
  EXPECT_TRUE(platform::CopyWebAssets(To().string(), To().string())) << "copying a folder onto itself";
}

}  // namespace
