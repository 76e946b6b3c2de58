#include "ui/app/command_line.h"

#include "platform/version_info.h"

namespace ui {

TsadecCommandLine ParseTsadecCommandLine(const std::vector<std::string>& args) {
  TsadecCommandLine line;
  bool help = false;
  bool version = false;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      line.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (line.error.empty()) {
      line.error = "unknown option '" + arg + "' (try 'tsadec --help')";
    }
  }
  if (help || version) {
    line.action = help ? TsadecCommandLine::Action::Help : TsadecCommandLine::Action::Version;
    line.error.clear();
  } else if (!line.error.empty()) {
    line.action = TsadecCommandLine::Action::Error;
  }
  return line;
}

std::string TsadecUsageText() {
  return "Usage: tsadec [OPTION]... [FILE]...\n"
         "The ASN.1 BER decoder workbench. Each FILE opens as a dropped file does: BER\n"
         "data held as DER bytes, PEM, base64 or hex text is decoded into a result\n"
         "window with its input bytes; a decoder result document opens as a result.\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "      --version  print the program's version and exit\n"
         "  --             every argument after it is a FILE, even one starting with '-'\n"
         "\n"
         "Qt's own options, such as -platform NAME or -style NAME, are accepted too.\n"
         "\n"
         "Exit status: 0 the workbench was closed (or help or version shown);\n"
         "2 bad usage.\n";
}

std::string TsadecVersionLine() {
  return std::string("tsadec ") + platform::ProjectVersion() + "\n";
}

}  // namespace ui
