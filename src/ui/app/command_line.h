#pragma once
// The workbench's command line: files to open, --help and --version. Read once before
// the application object exists, so that --help and --version need no display, and
// once after Qt has taken out its own options (-platform, -style, ...).
#include <string>
#include <vector>

namespace ui {

struct TsadecCommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  std::vector<std::string> files;  // in the order given
  std::string error;               // one line, for Action::Error
};

// Exit status of a command line that cannot be read.
inline constexpr int kTsadecExitUsage = 2;

// Reads the arguments that follow the program name. --help, then --version, win over
// anything else before "--"; every argument after "--", and "-" itself, is a file.
TsadecCommandLine ParseTsadecCommandLine(const std::vector<std::string>& args);

// The arguments without the options Qt's application object takes for itself
// (-platform NAME, -style=NAME, -reverse, ...; one dash or two), so that a command
// line can be judged before there is an application object, which needs a display.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args);

// The --help text, ending in a line break.
std::string TsadecUsageText();

// The --version line: program name and project version, ending in a line break.
std::string TsadecVersionLine();

}  // namespace ui
