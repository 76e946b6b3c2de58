// The workbench's command line, read as a list and as the running program sees it.
#include "ui/app/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

using Action = ui::TsadecCommandLine::Action;

// One expectation row: the arguments, the action expected, the files kept and the exact error
// text.
struct CommandLineRow {
  const char* note;
  std::vector<std::string> args;
  Action action;
  std::vector<std::string> files;
  std::string error;
};

TEST(TsadecCommandLineTest, ReadsOptionsAndFiles) {
  const CommandLineRow rows[] = {
      {"no arguments", {}, Action::Run, {}, ""},
      {"files in order", {"b.der", "/tmp/a.pem"}, Action::Run, {"b.der", "/tmp/a.pem"}, ""},
      {"help, short", {"-h"}, Action::Help, {"x"}, ""},
      {"help among files", {"x", "--help"}, Action::Help, {"x"}, ""},
      {"version", {"--version"}, Action::Version, {}, ""},
      {"help wins over version", {"--version", "--help"}, Action::Help, {}, ""},
      {"help wins over a bad option", {"--frob", "-h"}, Action::Help, {}, ""},
      {"after -- options are files", {"--", "--version", "-h"}, Action::Run, {"--version", "-h"}, ""},
      {"a lone dash is a file", {"-"}, Action::Run, {"-"}, ""},
      {"unknown option",
       {"a.der", "--frob"},
       Action::Error,
       {"a.der"},
       "unknown option '--frob' (try 'tsadec --help')"},
      {"the first unknown option is named",
       {"-x", "-y"},
       Action::Error,
       {},
       "unknown option '-x' (try 'tsadec --help')"},
  };
  for (const CommandLineRow& row : rows) {
    const ui::TsadecCommandLine line = ui::ParseTsadecCommandLine(row.args);
    EXPECT_EQ(line.action, row.action) << row.note;
    EXPECT_EQ(line.error, row.error) << row.note;
    // Files are compared only for Run and Error rows; the files listed in Help rows are never
    // checked.
    if (row.action == Action::Run || row.action == Action::Error) {
      EXPECT_EQ(line.files, row.files) << row.note;
    }
  }
}

TEST(TsadecCommandLineTest, HelpNamesEveryOptionTheParserKnows) {
  const std::string usage = ui::TsadecUsageText();
  // The spaced "--" after a newline must appear as its own usage line, not just inside "--help" or
  // "--version".
  for (const char* option : {"-h, --help", "--version", "\n  --  "}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // TEST_PROJECT_VERSION is supplied by the build, so the expected line follows the project's
  // version.
  EXPECT_EQ(ui::TsadecVersionLine(), std::string("tsadec ") + TEST_PROJECT_VERSION + "\n");
}

struct ProgramRun {
  // status stays -1 when the program did not exit normally, for example when a signal ended it.
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the built workbench with `environment` (assignments for env(1)) and `args`.
ProgramRun RunTsadec(const std::string& environment, const std::string& args) {
  // The folder lasts only for this run; both output files are read before it is removed on return.
  testsupport::TempFolder folder("tsadec_command_line");
  const std::string out = folder.Path("out");
  const std::string err = folder.Path("err");
  // Paths are single-quoted for the shell, and stdin comes from /dev/null so the program cannot
  // wait for input.
  const std::string command = "env " + environment + " '" + std::string(TSADEC_PATH) + "' " + args + " >'" + out +
                              "' 2>'" + err + "' </dev/null";
  const int raw = std::system(command.c_str());
  // WIFEXITED and WEXITSTATUS unpack the wait status that std::system returns here.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testsupport::ReadFile(out), testsupport::ReadFile(err)};
}

// Without any display Qt's xcb platform aborts, so these pass only when the program
// answers before it makes its application object.
constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb";

TEST(TsadecProgramTest, HelpAndVersionNeedNoDisplay) {
  const ProgramRun version = RunTsadec(kNoDisplay, "--version");
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, ui::TsadecVersionLine());
  EXPECT_EQ(version.err, "");

  const ProgramRun help = RunTsadec(kNoDisplay, "--help");
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out, ui::TsadecUsageText());
}

TEST(TsadecProgramTest, AnUnknownOptionFailsWithoutADisplay) {
  // Qt-style options placed before the unknown one must not hide it. In the third run, "-x" is the
  // first unknown option and is the one named.
  for (const std::string args : {"--frob", "-platform xcb --frob", "--style=fusion -x a.ber"}) {
    SCOPED_TRACE(args);
    const ProgramRun run = RunTsadec(kNoDisplay, args);
    EXPECT_EQ(run.status, ui::kTsadecExitUsage) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("tsadec: unknown option '-"), std::string::npos) << run.err;
  }
}

TEST(TsadecCommandLineTest, QtOptionsAreSetAsideWithTheirValues) {
  const std::vector<std::string> args{
      "-platform", "offscreen", "--style=fusion", "-reverse", "a.ber", "--frob", "-style", "-x", "--", "-platform"};
  // -platform and -style take the next word as their value even when it starts with a dash.
  // --style=fusion and -reverse are dropped alone, and everything after "--" is kept.
  EXPECT_EQ(ui::WithoutQtOptions(args), (std::vector<std::string>{"a.ber", "--frob", "--", "-platform"}));
  // "-reverse=1" is not a form that gets set aside, and a lone "-" is a file, so nothing is
  // removed.
  EXPECT_EQ(ui::WithoutQtOptions({"-reverse=1", "-", "b.der"}), (std::vector<std::string>{"-reverse=1", "-", "b.der"}));
}

TEST(TsadecProgramTest, AnUnknownOptionFailsAfterQtTookItsOwn) {
  // With the offscreen platform the application object is made, so this reaches the check that
  // runs after Qt has removed -platform and its value.
  const ProgramRun run = RunTsadec("QT_QPA_PLATFORM=offscreen", "-platform offscreen --frob");
  EXPECT_EQ(run.status, ui::kTsadecExitUsage);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("tsadec: unknown option '--frob'"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("-platform"), std::string::npos) << "Qt's option was not taken out: " << run.err;
}

}  // namespace
