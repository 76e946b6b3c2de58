// berdecode -o onto what a user may name: files of any mode and owner, links, FIFOs,
// devices, standard output; interrupted runs and the files they leave.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/param_names.h"
#include "support/temp_folder.h"

namespace berdecode_output {
namespace {

namespace fs = std::filesystem;

using testsupport::NoteName;
using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

// Hex text of one small item; RunIn writes it to pdu.hex before every run, and IsDocument looks
// for its content byte 05 in the output.
constexpr char kPdu[] = "020105";
// Every document begins with this line, CRLF included; IsDocument requires the output to start
// with it exactly.
constexpr char kDocumentStart[] = "<ASN1_BER_DECODER>\r\n";

// Status is -1 when the shell did not exit normally, as with a signal; out and err hold what the
// command line wrote.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a shell command line in the folder, with $B standing for berdecode and
// pdu.hex holding kPdu.
ProgramRun RunIn(const TempFolder& folder, const std::string& commandLine) {
  // Rewritten on each run, so pdu.hex exists whatever the prepare step did to the folder.
  WriteFile(folder.Root() / "pdu.hex", kPdu);
  // The cd makes relative names such as out.xml resolve inside the folder, and the braces group
  // the whole command line so one redirection captures every command in it.
  const std::string command = "cd '" + folder.Root().string() + "' && B='" + std::string(BERDECODE_PATH) + "' && { " +
                              commandLine + "; } >run.out 2>run.err";
  const int raw = std::system(command.c_str());
  ProgramRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(folder.Root() / "run.out");
  run.err = ReadFile(folder.Root() / "run.err");
  // The capture files are removed so that Entries sees only what the prepare step and the program
  // left; this is why no expected listing names run.out or run.err.
  fs::remove(folder.Root() / "run.out");
  fs::remove(folder.Root() / "run.err");
  return run;
}

// Sorted, so listings compare equal whatever order the directory yields.
std::vector<std::string> Entries(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Root())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// One target: prepare may be null, but check is called unconditionally, so every row needs one.
struct TargetCase {
  const char* note;
  // Prepares the folder before the run.
  std::function<void(const TempFolder&)> prepare;
  std::string command;
  int status;
  // Checks the folder and the run afterwards.
  std::function<void(const TempFolder&, const ProgramRun&)> check;
};

void PrintTo(const TargetCase& row, std::ostream* os) {
  *os << row.note;
}

class BerdecodeOutputTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(BerdecodeOutputTest, WritesWhereTheUserMeant) {
  const TargetCase& row = GetParam();
  TempFolder folder("berdecode_output");
  if (row.prepare) row.prepare(folder);
  const ProgramRun run = RunIn(folder, row.command);
  EXPECT_EQ(run.status, row.status) << run.err;
  row.check(folder, run);
}

// lstat reports a symbolic link's own mode, not its target's; a missing path gives 0, which fails
// S_ISFIFO and every mode comparison.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// Both the opening line and the decoded byte must be present, so an empty or truncated file fails.
bool IsDocument(const std::string& text) {
  return text.starts_with(kDocumentStart) && text.find(">05<") != std::string::npos;
}

// A document of several megabytes: more than the writer keeps before writing.
const char kLargeOutput[] = "head -c 200000 /dev/zero >zeros.ber && $B --binary zeros.ber";

INSTANTIATE_TEST_SUITE_P(
    Targets, BerdecodeOutputTest,
    ::testing::Values(
        TargetCase{"private file keeps its mode",
                   [](const TempFolder& f) {
                     // The old file holds "old", so a document in it afterwards shows it was
                     // overwritten.
                     WriteFile(f.Root() / "out.xml", "old");
                     // 0600 is narrower than umask 022 permits, so finding 0600 afterwards shows
                     // the existing mode was carried over instead of a fresh file's.
                     fs::permissions(f.Root() / "out.xml", fs::perms::owner_read | fs::perms::owner_write);
                   },
                   "umask 022 && $B -o out.xml pdu.hex", 0,
                   [](const TempFolder& f, const ProgramRun&) {
                     EXPECT_TRUE(IsDocument(ReadFile(f.Root() / "out.xml")));
                     EXPECT_EQ(ModeOf(f.Root() / "out.xml") & 07777, 0600u);
                     // Only the two names remain: no temporary file is left beside the target.
                     EXPECT_EQ(Entries(f), (std::vector<std::string>{"out.xml", "pdu.hex"}));
                   }},
        TargetCase{"file of another owner keeps its owner",
                   [](const TempFolder& f) {
                     WriteFile(f.Root() / "out.xml", "old");
                     // Changing the owner needs root; as any other user the owner checks after the
                     // document check are skipped.
                     if (::geteuid() == 0) {
                       ASSERT_EQ(::chown((f.Root() / "out.xml").c_str(), 4321, 4322), 0);
                     }
                   },
                   "$B -o out.xml pdu.hex", 0,
                   [](const TempFolder& f, const ProgramRun&) {
                     struct stat info {};
                     ASSERT_EQ(::stat((f.Root() / "out.xml").c_str(), &info), 0);
                     EXPECT_TRUE(IsDocument(ReadFile(f.Root() / "out.xml")));
                     if (::geteuid() != 0) return;
                     EXPECT_EQ(info.st_uid, 4321u);
                     EXPECT_EQ(info.st_gid, 4322u);
                   }},
        TargetCase{"symbolic link stays and its target is written",
                   [](const TempFolder& f) {
                     fs::create_directory(f.Root() / "real");
                     WriteFile(f.Root() / "real" / "doc.xml", "old");
                     // The relative link target is resolved against the link's folder, giving
                     // real/doc.xml.
                     fs::create_symlink("real/doc.xml", f.Root() / "out.xml");
                   },
                   "$B -o out.xml pdu.hex", 0,
                   [](const TempFolder& f, const ProgramRun&) {
                     // The link itself must still be a link, not replaced by a regular file
                     // holding the document.
                     EXPECT_TRUE(fs::is_symlink(f.Root() / "out.xml"));
                     EXPECT_TRUE(IsDocument(ReadFile(f.Root() / "real" / "doc.xml")));
                     EXPECT_EQ(Entries(f), (std::vector<std::string>{"out.xml", "pdu.hex", "real"}));
                   }},
        TargetCase{"FIFO is written into, not replaced",
                   [](const TempFolder& f) { ASSERT_EQ(::mkfifo((f.Root() / "out.fifo").c_str(), 0600), 0); },
                   "cat out.fifo >got.xml & $B -o out.fifo pdu.hex; s=$?; wait; exit $s", 0,
                   [](const TempFolder& f, const ProgramRun&) {
                     // The path must still be a FIFO, and the document arrives through the
                     // background cat into got.xml.
                     EXPECT_TRUE(S_ISFIFO(ModeOf(f.Root() / "out.fifo")));
                     EXPECT_TRUE(IsDocument(ReadFile(f.Root() / "got.xml")));
                   }},
        TargetCase{"standard output by its name", nullptr, "$B -o /dev/stdout pdu.hex", 0,
                   [](const TempFolder&, const ProgramRun& run) { EXPECT_TRUE(IsDocument(run.out)); }},
        TargetCase{"standard output by its name, appended to a file", nullptr,
                   "echo first >log && $B -o /dev/stdout pdu.hex >>log && cat log", 0,
                   [](const TempFolder&, const ProgramRun& run) {
                     // The first six bytes are "first\n", so the document must follow them instead
                     // of truncating the log.
                     EXPECT_TRUE(run.out.starts_with("first\n")) << run.out.substr(0, 40);
                     EXPECT_TRUE(IsDocument(run.out.substr(6)));
                   }},
        TargetCase{"full device, small document", nullptr, "$B -o /dev/full pdu.hex", 1,
                   [](const TempFolder& f, const ProgramRun& run) {
                     // The message is exact and one line, and the folder holds only pdu.hex: the
                     // failed write leaves nothing behind.
                     EXPECT_EQ(run.err, "berdecode: cannot write '/dev/full': No space left on device\n");
                     EXPECT_EQ(Entries(f), (std::vector<std::string>{"pdu.hex"}));
                   }},
        TargetCase{"full device, document larger than a buffer", nullptr, std::string(kLargeOutput) + " -o /dev/full",
                   1,
                   [](const TempFolder&, const ProgramRun& run) {
                     // Same single message when the output is large enough to be written in
                     // several pieces before the end.
                     EXPECT_EQ(run.err, "berdecode: cannot write '/dev/full': No space left on device\n");
                   }},
        TargetCase{"write-protected file is refused and kept",
                   [](const TempFolder& f) {
                     WriteFile(f.Root() / "out.xml", "old");
                     // Read-only for the owner; the row expects status 2 and the old content
                     // untouched.
                     fs::permissions(f.Root() / "out.xml", fs::perms::owner_read);
                   },
                   // As root every file is writable: the test runs the program as nobody then.
                   "if [ $(id -u) = 0 ]; then chmod 777 . && su -s /bin/sh nobody -c \"'$B' -o out.xml pdu.hex\"; "
                   "else $B -o out.xml pdu.hex; fi",
                   2,
                   [](const TempFolder& f, const ProgramRun& run) {
                     EXPECT_EQ(ReadFile(f.Root() / "out.xml"), "old");
                     EXPECT_NE(run.err.find("cannot write 'out.xml': Permission denied"), std::string::npos) << run.err;
                   }},
        TargetCase{"files left by a killed run are cleared, others stay",
                   [](const TempFolder& f) {
                     // Only this name is expected to vanish: the check lists the other two .tmp
                     // files as still present.
                     WriteFile(f.Root() / "out.xml.0badcafe.tmp", "left by a killed run");
                     WriteFile(f.Root() / "out.xml.backup.tmp", "not ours");
                     WriteFile(f.Root() / "other.xml.0badcafe.tmp", "another target's");
                   },
                   "$B -o out.xml pdu.hex", 0,
                   [](const TempFolder& f, const ProgramRun&) {
                     EXPECT_EQ(Entries(f), (std::vector<std::string>{"other.xml.0badcafe.tmp", "out.xml",
                                                                     "out.xml.backup.tmp", "pdu.hex"}));
                   }}),
    NoteName());

// Status is what the shell reports for a child ended by the signal: 128 plus its number, 15 for
// TERM and 1 for HUP.
struct SignalCase {
  const char* note;
  const char* signal;
  int status;  // as the shell reports a process ended by it
};

void PrintTo(const SignalCase& row, std::ostream* os) {
  *os << row.note;
}

class BerdecodeSignalTest : public ::testing::TestWithParam<SignalCase> {};

// The program waits in the middle of its input (a FIFO held open) with its file
// begun; the signal ends it, and its file goes with it.
TEST_P(BerdecodeSignalTest, UnfinishedFileIsRemoved) {
  // The FIFO lets the test hold the input open so the program blocks partway through reading it.
  TempFolder folder("berdecode_output");
  ASSERT_EQ(::mkfifo((folder.Root() / "in.fifo").c_str(), 0600), 0);
  // File descriptor 3 keeps a writer on the FIFO, and the octal escapes send bytes 30 80, an
  // indefinite-length opening, so the program waits for more. The loop polls up to 200 times at
  // 0.05 s for the temporary file, ls prints its name into run.out, then the signal is sent and
  // wait yields the status.
  const ProgramRun run = RunIn(folder, std::string("$B --binary -o out.xml in.fifo & p=$!; exec 3>in.fifo; "
                                                   "printf '\\060\\200' >&3; "
                                                   "for i in $(seq 200); do ls out.xml.*.tmp >/dev/null 2>&1 && break; "
                                                   "sleep 0.05; done; ls out.xml.*.tmp; kill -") +
                                           GetParam().signal + " $p; wait $p");
  EXPECT_EQ(run.status, GetParam().status) << run.err;
  // The printed name proves the temporary file existed before the signal arrived.
  EXPECT_TRUE(run.out.starts_with("out.xml.")) << "the file was begun: " << run.out;
  // Afterwards neither the temporary file nor out.xml exists: an interrupted run leaves no partial
  // document.
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"in.fifo", "pdu.hex"}));
}

INSTANTIATE_TEST_SUITE_P(Signals, BerdecodeSignalTest,
                         ::testing::Values(SignalCase{"terminate", "TERM", 128 + 15},
                                           SignalCase{"hang up", "HUP", 128 + 1}),
                         NoteName());

}  // namespace
}  // namespace berdecode_output
