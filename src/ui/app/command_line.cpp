/*
 * Turns the arguments after the program name into an action with a list of files, strips the
 * options Qt's application object takes for itself, and supplies the help and version texts.
 * WithoutQtOptions runs first so that Qt's options are not reported as unknown.
 * ParseTsadecCommandLine then settles the action only after it has read every argument.
 */
#include "ui/app/command_line.h"

#include <cstddef>
#include <functional>
#include <set>
#include <string_view>

#include "platform/version_info.h"

namespace ui {

TsadecCommandLine ParseTsadecCommandLine(const std::vector<std::string>& args) {
  TsadecCommandLine line;
  bool help = false;
  bool version = false;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    // A lone "-" and an empty argument are files too, like anything after "--".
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
  // Help beats version when both appear, and either one clears an error; the files read are kept.
  if (help || version) {
    line.action = help ? TsadecCommandLine::Action::Help : TsadecCommandLine::Action::Version;
    line.error.clear();
  } else if (!line.error.empty()) {
    line.action = TsadecCommandLine::Action::Error;
  }
  return line;
}

std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args) {
  static const std::set<std::string, std::less<>> kWithValue{
      "platform",    "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry",
      "qwindowicon", "qwindowtitle",       "session",       "display",    "name",
      "title",       "geometry",           "style",         "stylesheet", "qmljsdebugger"};
  static const std::set<std::string, std::less<>> kFlags{"reverse", "widgetcount", "testability",
                                                         "nograb",  "dograb",      "sync"};
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      // "--" itself is kept with the rest, so the later parse still ends its options there.
      kept.insert(kept.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    std::string_view name(arg);
    if (name.size() < 2 || name[0] != '-') {
      kept.push_back(arg);
      continue;
    }
    // One dash or two: "-style" and "--style" both reduce to "style".
    name.remove_prefix(name.substr(0, 2) == "--" ? 2 : 1);
    const std::size_t equals = name.find('=');
    const bool valueAttached = equals != std::string_view::npos;
    if (valueAttached) name = name.substr(0, equals);
    // A flag written with "=value" is not taken as a flag and stays, e.g. "-reverse=1".
    if (kFlags.count(name) != 0 && !valueAttached) continue;
    if (kWithValue.count(name) != 0) {
      // For "-style fusion" both arguments go; when the option is the last argument, the loop just
      // ends.
      if (!valueAttached) ++i;  // the value is the next argument
      continue;
    }
    kept.push_back(arg);
  }
  return kept;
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
