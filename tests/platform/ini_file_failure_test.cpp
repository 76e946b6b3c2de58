// A write that cannot finish leaves the old file as it was and leaves nothing
// behind. Each write runs in a child process: it gives up root (root writes
// anywhere) or lowers its file-size limit without touching the test process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "platform/settings_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::IniFile;
using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

// User and group id the child takes on when it runs as root, so that permission bits bind it.
constexpr uid_t kNobody = 65534;
// Setup failures in the child exit with 2. RunInChild gives -1 when fork or waitpid fails or the
// child did not exit normally. Only a write that returned false gives this status.
constexpr int kWriteFailed = 1;

// Exit status of work run in a child: 0 when it returned true, kWriteFailed when false.
int RunInChild(const std::function<void()>& prepare, const std::function<bool()>& work) {
  // The child runs prepare and then work, and leaves with _exit. That skips the atexit handlers
  // and stdio flushing inherited from the test process.
  const pid_t pid = fork();
  if (pid == 0) {
    prepare();
    _exit(work() ? 0 : kWriteFailed);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// setgid must come first, because once root is given up the group can no longer be changed.
void DropRoot() {
  if (geteuid() != 0) return;
  if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
}

// directory_iterator keeps no set order; the checks compare with a single name, where order cannot
// matter.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

struct FailureRow {
  const char* note;
  fs::perms folder;
  fs::perms file;
  bool settings;  // WriteSettings instead of one key
};

void PrintTo(const FailureRow& row, std::ostream* out) {
  *out << row.note;
}

class IniFileFailureTest : public ::testing::TestWithParam<FailureRow> {};

TEST_P(IniFileFailureTest, OldFileStaysAndFalseIsReturned) {
  const FailureRow& row = GetParam();
  TempFolder temp;
  const std::string folder = temp.Path("locked");
  const std::string path = folder + "/tsadec.ini";
  const std::string old = "; mine\r\n[Main]\r\nDelTemp=0\r\nOwn=x";
  fs::create_directory(folder);
  WriteFile(path, old);
  // Group and others may only pass through the temp folder, which is enough for nobody to reach
  // locked.
  fs::permissions(temp.Dir(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  fs::permissions(path, row.file);
  fs::permissions(folder, row.folder);

  const int status = RunInChild(DropRoot, [&] {
    if (row.settings) return platform::WriteSettings(path, platform::ShellSettings{});
    return IniFile(path).WriteString("Main", "DelTemp", "1");
  });
  // Gives the owner full access again before the checks read the folder and before the temp folder
  // is cleaned up.
  fs::permissions(folder, fs::perms::owner_all);

  EXPECT_EQ(status, kWriteFailed);
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"tsadec.ini"});
}

// kReadAndEnter lets everyone list and enter a folder but create nothing in it. kReadOnly with a
// fully open folder shows that a read-only file is refused even though the folder would let
// another file replace it.
constexpr fs::perms kReadAndEnter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
constexpr fs::perms kEveryone = fs::perms::all;
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kReadWrite = kReadOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

INSTANTIATE_TEST_SUITE_P(Permissions, IniFileFailureTest,
                         ::testing::Values(FailureRow{"UnwritableFolderOneKey", kReadAndEnter, kReadWrite, false},
                                           FailureRow{"UnwritableFolderSettings", kReadAndEnter, kReadWrite, true},
                                           FailureRow{"ReadOnlyFileOneKey", kEveryone, kReadOnly, false},
                                           FailureRow{"ReadOnlyFileSettings", kEveryone, kReadOnly, true}),
                         [](const ::testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.note); });

TEST(IniFileFailureTest, ADiskThatFillsPartWayKeepsTheOldFile) {
  TempFolder temp;
  const std::string path = temp.Path("tsadec.ini");
  const std::string old = "[Main]\nDelTemp=0\n";
  WriteFile(path, old);
  // Room for the old file's size but not for the 28 keys.
  const auto smallDisk = [] {
    // With SIGXFSZ ignored, a write past the limit fails instead of killing the child. 64 bytes
    // fit the 17-byte old file but not the full settings.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
  };
  const int status = RunInChild(smallDisk, [&] { return platform::WriteSettings(path, platform::ShellSettings{}); });
  EXPECT_EQ(status, kWriteFailed);
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(NamesIn(temp.Dir()), std::vector<std::string>{"tsadec.ini"});

  // In the test process, with no limit, the same write succeeds and stores DelTemp=1 on \n line
  // ends.
  ASSERT_TRUE(platform::WriteSettings(path, platform::ShellSettings{}));
  EXPECT_NE(ReadFile(path).find("\nDelTemp=1\n"), std::string::npos);
}

TEST(IniFileFailureTest, AReplacedFileKeepsItsPermissionsAndLinks) {
  TempFolder temp;
  const std::string target = temp.Path("real.ini");
  const std::string link = temp.Path("link.ini");
  WriteFile(target, "[S]\na=1\n");
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(target, mode);
  fs::create_symlink(target, link);
  // Writing through the link must change its target while keeping the link and the target's mode.
  ASSERT_TRUE(IniFile(link).WriteString("S", "a", "2"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(target), "[S]\na=2\n");
  EXPECT_EQ(fs::status(target).permissions(), mode);
}

}  // namespace
