/*
 * Tests LocateInstallDirs, which takes a program path and the configured prefix, bin and data
 * folders. It returns the installation the program sits in, or the configured folders when none is
 * recognised. A row table checks the path rules with a fake folder check, one test uses the real
 * filesystem, and one runs against the test program itself.
 */
#include "platform/install_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/version_info.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::InstallDirs;

// The configured folders; every row that recognises no installation must return exactly these.
const InstallDirs kConfigured{"/usr/local", "/usr/local/bin", "/usr/local/share"};

struct LocateRow {
  const char* note;
  const char* program;
  const char* relativeBinDir;
  const char* relativeDataDir;
  InstallDirs expected;
};

// Folders that exist in the rows below: the shared files of three installations.
bool IsDirectory(const std::string& path) {
  // Each entry is a data folder plus the brevik subfolder. A candidate installation counts only
  // when that subfolder exists, for example /usr/local/share/brevik for the prefix /usr/local.
  static const std::set<std::string> existing = {"/usr/local/share/brevik", "/tmp/stage/usr/share/brevik",
                                                 "/opt/b/share/brevik", "/share/brevik", "/p/data/brevik"};
  return existing.count(path) > 0;
}

TEST(InstallDirsTest, ShareBesideTheBinFolderMarksTheInstallation) {
  // The program's folder must end in the relative bin folder, matched by whole components after .
  // and .. are resolved, and what is left is the prefix; /opt/b/./x/../bin gives /opt/b. Trailing
  // slashes and ./ in the relative folders are accepted, and the root prefix gives /bin with no
  // doubled slash. These fall back to kConfigured: xbin, a subfolder of bin, a relative program
  // path, an absolute, empty or escaping relative folder, and a prefix without a brevik data
  // folder.
  const LocateRow rows[] = {
      {"the configured installation", "/usr/local/bin/tsadec", "bin", "share", kConfigured},
      {"a DESTDIR below another prefix",
       "/tmp/stage/usr/bin/tsadec",
       "bin",
       "share",
       {"/tmp/stage/usr", "/tmp/stage/usr/bin", "/tmp/stage/usr/share"}},
      {"path with dots and a parent step",
       "/opt/b/./x/../bin/berview",
       "bin/",
       "./share",
       {"/opt/b", "/opt/b/bin", "/opt/b/share"}},
      {"bin folder of two parts", "/p/lib/brevik/berview", "lib/brevik", "data", {"/p", "/p/lib/brevik", "/p/data"}},
      {"the root as prefix", "/bin/tsadec", "bin", "share", {"/", "/bin", "/share"}},
      {"no shared files beside the bin folder", "/usr/bin/tsadec", "bin", "share", kConfigured},
      {"build tree", "/work/build/src/ui/app/tsadec", "bin", "share", kConfigured},
      {"below the bin folder", "/usr/local/bin/sub/tsadec", "bin", "share", kConfigured},
      {"a folder that only ends like bin", "/opt/b/xbin/tsadec", "bin", "share", kConfigured},
      {"relative program path", "usr/local/bin/tsadec", "bin", "share", kConfigured},
      {"absolute bin folder", "/opt/b/bin/tsadec", "/opt/b/bin", "share", kConfigured},
      {"absolute data folder", "/opt/b/bin/tsadec", "bin", "/opt/b/share", kConfigured},
      {"bin folder leaving the prefix", "/opt/b/bin/tsadec", "../bin", "share", kConfigured},
      {"empty bin folder", "/opt/b/bin/tsadec", "", "share", kConfigured},
  };
  for (const LocateRow& row : rows) {
    // IsDirectory stands in for the filesystem check, so the rows need no real folders.
    const InstallDirs dirs =
        platform::LocateInstallDirs(row.program, kConfigured, row.relativeBinDir, row.relativeDataDir, IsDirectory);
    EXPECT_EQ(dirs.prefix, row.expected.prefix) << row.note;
    EXPECT_EQ(dirs.binDir, row.expected.binDir) << row.note;
    EXPECT_EQ(dirs.dataDir, row.expected.dataDir) << row.note;
  }
}

TEST(InstallDirsTest, FindsAnInstallationOnDisk) {
  testsupport::TempFolder folder("brevik_install_dirs");
  const std::string program = folder.Path("usr/bin/tsadec");
  const auto onDisk = [](const std::string& path) { return fs::is_directory(path); };
  // Until the brevik data folder exists, the program's location is not an installation, so the
  // configured folders come back.
  EXPECT_EQ(platform::LocateInstallDirs(program, kConfigured, "bin", "share", onDisk), kConfigured);
  fs::create_directories(folder.Root() / "usr" / "share" / "brevik");
  const InstallDirs found = platform::LocateInstallDirs(program, kConfigured, "bin", "share", onDisk);
  EXPECT_EQ(found.prefix, folder.Path("usr"));
  EXPECT_EQ(found.dataDir, folder.Path("usr/share"));
}

TEST(InstallDirsTest, TheTestProgramInTheBuildTreeKeepsTheConfiguredFolders) {
  ASSERT_FALSE(platform::RunningProgramPath().empty());
  // Expects the test program's own location not to be recognised as an installation, so its
  // running folders equal the configured ones. TEST_INSTALL_PREFIX must be defined when this file
  // is compiled.
  EXPECT_EQ(platform::RunningInstallDirs(), platform::ConfiguredInstallDirs());
  EXPECT_EQ(platform::ConfiguredInstallDirs().prefix, TEST_INSTALL_PREFIX);
}

}  // namespace
