/*
 * Fixes where the program keeps its data. ComputeAppDataRoot picks a root from plain inputs, and
 * MakeAppFolders derives the settings file and three folders from it. CreateAppFolders creates
 * those folders, while UserDataHome, HomeFolder and GetAppDataRoot read the real environment and
 * program path.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/version_info.h"
#include "support/temp_folder.h"

namespace {

using platform::AppDataInputs;
using platform::AppDataSource;

// By position in the rows, inputs are program path, installation prefix, optional data home, major
// version and registry value; root and source are the expected result.
struct RootRow {
  const char* note;
  AppDataInputs inputs;
  const char* root;
  AppDataSource source;
};

TEST(FoldersTest, AppDataRootFollowsRegistryPrefixAndDataHome) {
  const std::string installed = "/usr/local/bin/tsadec";
  const std::string built = "/work/build/src/tsadec";
  // A non-empty registry value wins when a major version is known, and it gains a trailing slash.
  // Otherwise a program outside the prefix keeps data beside it. The prefix is matched by whole
  // path parts, so /usr/localbin lies outside /usr/local. Under the prefix, or with no prefix, the
  // root is the data home plus quorvin/Brevik/v<major>/. Without a major version or a data home,
  // the root is empty and the source None.
  const RootRow rows[] = {
      {"registry value gets a slash",
       {installed, "/usr/local", "/home/u/.local/share/", "3", "/srv/tsa"},
       "/srv/tsa/",
       AppDataSource::Registry},
      {"registry value keeps its slash",
       {built, "/usr/local", "/home/u/.local/share/", "3", "/srv/tsa/"},
       "/srv/tsa/",
       AppDataSource::Registry},
      {"registry needs a major version",
       {built, "/usr/local", "/d/", "", "/srv/tsa"},
       "/work/build/src/",
       AppDataSource::ProgramFolder},
      {"outside the prefix",
       {built, "/usr/local", "/home/u/.local/share/", "3", ""},
       "/work/build/src/",
       AppDataSource::ProgramFolder},
      {"a name that only starts like the prefix",
       {"/usr/localbin/tsadec", "/usr/local", "/d/", "3", ""},
       "/usr/localbin/",
       AppDataSource::ProgramFolder},
      {"under the prefix",
       {installed, "/usr/local", "/home/u/.local/share/", "3", ""},
       "/home/u/.local/share/quorvin/Brevik/v3/",
       AppDataSource::DataHome},
      {"prefix with a slash",
       {installed, "/usr/local/", "/home/u/data", "12", ""},
       "/home/u/data/quorvin/Brevik/v12/",
       AppDataSource::DataHome},
      {"no prefix known", {built, "", "/d/", "3", ""}, "/d/quorvin/Brevik/v3/", AppDataSource::DataHome},
      {"under the prefix, no major version", {installed, "/usr/local", "/d/", "", ""}, "", AppDataSource::None},
      {"under the prefix, no data home", {installed, "/usr/local", std::nullopt, "3", ""}, "", AppDataSource::None},
  };
  // The loop has no parameter names, so each failure is tagged with its row's note.
  for (const RootRow& row : rows) {
    const platform::AppDataRoot result = platform::ComputeAppDataRoot(row.inputs);
    EXPECT_EQ(result.root, row.root) << row.note;
    EXPECT_EQ(result.source, row.source) << row.note;
  }
}

TEST(FoldersTest, RootAppPathKeyNamesTheMajorVersion) {
  EXPECT_EQ(platform::RootAppPathKey("3"), "SOFTWARE\\quorvin\\Morvath\\v3");
}

TEST(FoldersTest, FoldersBelowTheRootAreCreatedWithParents) {
  testsupport::TempFolder temp;
  const std::string root = temp.Dir() + "a/b/";
  // Every path is the root with a fixed name appended, so the root must end in a slash.
  const platform::AppFolders folders = platform::MakeAppFolders(root);
  EXPECT_EQ(folders.appDataRoot, root);
  EXPECT_EQ(folders.settingsFilePath, root + "tsadec.ini");
  EXPECT_EQ(folders.tempDir, root + "Temp/");
  EXPECT_EQ(folders.decoderResultDir, root + "DecoderResult/");
  EXPECT_EQ(folders.treeViewDir, root + "TreeView/");
  ASSERT_TRUE(platform::CreateAppFolders(folders));
  for (const std::string& dir : {folders.tempDir, folders.decoderResultDir, folders.treeViewDir}) {
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << dir;
  }
  EXPECT_FALSE(std::filesystem::exists(folders.settingsFilePath));
}

// appDataRoot stays empty, while the derived paths resolve against the current folder.
TEST(FoldersTest, EmptyRootResolvesInTheCurrentFolder) {
  const platform::AppFolders folders = platform::MakeAppFolders("");
  const std::string current = std::filesystem::current_path().string() + "/";
  EXPECT_EQ(folders.appDataRoot, "");
  EXPECT_EQ(folders.settingsFilePath, current + "tsadec.ini");
  EXPECT_EQ(folders.tempDir, current + "Temp/");
}

TEST(FoldersTest, DataHomeFollowsXdgAndOtherwiseTheHomeFolder) {
  testsupport::TempFolder temp;
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome != nullptr ? oldHome : "";
  // XDG_DATA_HOME counts only when absolute and then gains a slash; otherwise data lives under
  // HOME/.local/share/. HOME is restored at the end, or unset again.
  setenv("HOME", temp.Path("user").c_str(), 1);
  setenv("XDG_DATA_HOME", "/x/data", 1);
  EXPECT_EQ(platform::UserDataHome(), "/x/data/");
  setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
  EXPECT_EQ(platform::UserDataHome(), temp.Path("user") + "/.local/share/");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(platform::UserDataHome(), temp.Path("user") + "/.local/share/");
  EXPECT_EQ(platform::HomeFolder(), temp.Path("user") + "/");
  if (oldHome != nullptr) {
    setenv("HOME", savedHome.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

TEST(FoldersTest, ProgramOutsideThePrefixKeepsItsFoldersBesideIt) {
  // The test program runs from the build tree, outside any installation prefix.
  testsupport::TempFolder temp;
  setenv("TSADEC_MACHINE_REGISTRY", temp.Path("none.ini").c_str(), 1);
  const std::string root = platform::GetAppDataRoot();
  const std::string programFolder = std::filesystem::path(platform::RunningProgramPath()).parent_path().string() + "/";
  // rfind at position 0 matches only at the start, so this tests for the prefix. A build inside
  // the prefix is skipped, since rule rows send such a program to the data home.
  if (programFolder.rfind(TEST_INSTALL_PREFIX, 0) == 0) GTEST_SKIP() << "built inside the prefix";
  EXPECT_EQ(root, programFolder);
  EXPECT_EQ(platform::GetAppDataRoot(), root);
}

}  // namespace
