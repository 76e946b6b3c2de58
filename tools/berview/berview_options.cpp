#include "berview_options.h"

namespace berview {

std::string UsageText() {
  return "Usage: berview [--tsv] FILE\n"
         "Prints the tree of an ASN.1 BER decoder result document, one line per node,\n"
         "with the columns of the result window. With '-' standard input is read.\n"
         "\n"
         "  --tsv       tab-separated for scripts, no header: depth, No., additional\n"
         "              columns, Parameter, Pos, Len, Value, Description\n"
         "  -h, --help  show this help and exit\n"
         "\n"
         "Exit status: 0 printed, 1 the document could not be loaded, 2 bad usage.\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  bool optionsEnded = false;
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--tsv") {
      parsed.options.tsv = true;
    } else if (arg == "-h" || arg == "--help") {
      parsed.options.help = true;
    } else {
      parsed.error = "berview: unknown option '" + arg + "'";
      return parsed;
    }
  }
  if (parsed.options.help) return parsed;
  if (files.empty()) {
    parsed.error = "berview: no document given";
  } else if (files.size() > 1) {
    parsed.error = "berview: only one document can be shown";
  } else {
    parsed.options.file = files.front();
  }
  return parsed;
}

}  // namespace berview
