/*
 * Turns berview's command line into an Options value or an error text, and holds the usage text
 * that describes it. ParseOptions walks the arguments once, recording flags and collecting every
 * non-option argument as a document candidate. It checks how the options combine only after the
 * loop, and the first problem found is the one reported. Two helpers parse the --slots list and
 * decide whether the last --modules path is really the document. --help and --version skip every
 * combination check, but an unknown or malformed option before them still fails.
 */
#include "berview_options.h"

#include "result/filters.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace berview {

namespace {

// Filter numbers as the buttons show them, 1 to 10, separated by commas; each
// at most once. Returns them as slot indices 0 to 9, in the order given.
std::optional<std::vector<int>> ParseSlotList(std::string_view list) {
  // Example: "2,1" gives {1, 0}; "2,2", "0", "2,,1", a trailing comma and an empty list all give
  // nullopt.
  std::vector<int> slots;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    int number = 0;
    // from_chars accepts no sign or spaces, and the end check rejects trailing text such as "3x".
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), number);
    if (item.empty() || error != std::errc() || end != item.data() + item.size() || number < 1 ||
        number > result::kFilterCount)
      return std::nullopt;
    // A number given twice fails the whole list rather than being dropped.
    if (std::find(slots.begin(), slots.end(), number - 1) != slots.end()) return std::nullopt;
    slots.push_back(number - 1);
    // With no comma left, substr took the rest of the list as the last item.
    if (comma == std::string_view::npos) return slots;
    list.remove_prefix(comma + 1);
  }
}

// True for a path that --modules reads: a folder or an .asn or .asn1 file.
bool IsModulePath(const std::string& path) {
  // The error_code overload makes a missing or unreadable path count as no folder instead of
  // throwing, so the test falls through to the extension check.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return true;
  // The extension test is case-sensitive: "x.ASN" is not a module path.
  return path.ends_with(".asn") || path.ends_with(".asn1");
}

}  // namespace

// The text states the rules that ParseOptions enforces, so a change to one needs the same change
// in the other.
std::string UsageText() {
  return "Usage: berview [--tsv] [--names] [--filter FILTERFILE [--slots LIST] [--within]] FILE\n"
         "       berview --html OUT.html FILE\n"
         "       berview --modules PATH... [--type NAME | --guess] [--tsv] [--names] FILE\n"
         "       berview (--type NAME | --guess) [--tsv] [--names] FILE\n"
         "       berview --modules PATH... --check\n"
         "Prints the tree of an ASN.1 BER decoder result document, one line per node,\n"
         "with the columns of the result window. With '-' standard input is read.\n"
         "\n"
         "  --tsv          tab-separated for scripts, no header: depth, No., additional\n"
         "                 columns, Parameter, Pos, Len, Value, Description\n"
         "  --names        an extra last column, Name: the registered name of each\n"
         "                 object identifier (e.g. commonName (CN) for 2.5.4.3),\n"
         "                 empty for other nodes and unknown identifiers\n"
         "  --filter FILTERFILE\n"
         "                 read the filters of a filter file (as Load Filter does) and\n"
         "                 switch the defined ones on, one after another, as if their\n"
         "                 buttons were clicked; then print only the messages left\n"
         "                 visible, each with its whole subtree. A filter that hits\n"
         "                 nothing is reported ('Filter NN: No match found !') and\n"
         "                 switched off again.\n"
         "  --slots LIST   only these filters, in this order: numbers as shown on the\n"
         "                 buttons (1 to 10) separated by commas, e.g. 2,1; a filter\n"
         "                 that is not defined is skipped with a note\n"
         "  --within       each further filter keeps only the visible messages it hits\n"
         "                 (the window's R mode); without it a message shows when any\n"
         "                 filter hits it\n"
         "  --html OUT.html\n"
         "                 write the document as a web page instead (the tree that\n"
         "                 expands and collapses, as the workbench shows it in a\n"
         "                 browser) and copy the page's stylesheet, script and images\n"
         "                 beside OUT.html; FILE must be a file, not '-'\n"
         "  --modules PATH...\n"
         "                 ASN.1 module files or folders (every .asn and .asn1 file\n"
         "                 below them), read as one set; the paths run up to the next\n"
         "                 option; a last path that is neither a folder nor an .asn or\n"
         "                 .asn1 file is FILE. Four columns follow all others: Field\n"
         "                 (component or element name; an untagged CHOICE shows the\n"
         "                 component and its alternative, issuer/rdnSequence), Type,\n"
         "                 Named value (ENUMERATED and INTEGER names, set bits, OID\n"
         "                 names) and Mismatch (why a node does not fit; the nodes\n"
         "                 below it stay unnamed)\n"
         "  --type NAME    match each message against the type NAME (Module.NAME\n"
         "                 where several modules define it)\n"
         "  --guess        match each message against the top-level type that names\n"
         "                 most of it (the default of --modules without --type); a tie\n"
         "                 is reported on standard error\n"
         "                 Without --modules, --type and --guess read the IETF modules\n"
         "                 shipped in share/brevik/asn1 (certificates, CRLs, PKCS #8\n"
         "                 and #10, OCSP, CMS, LDAP, SNMP, Kerberos); the environment\n"
         "                 variable BREVIK_ASN1_DIR names another folder\n"
         "  --check        with --modules: read the modules and list what the reader\n"
         "                 did not support or could not resolve, one finding a line\n"
         "                 (file:line:column: error|warning: message [kind]); no FILE\n"
         "  -h, --help     show this help and exit\n"
         "  --version      print the program's version and exit\n"
         "\n"
         "Example: the messages that hold an INTEGER and a value holding 05:\n"
         "  berview --filter ints.ini --within result.xml\n"
         "with ints.ini:\n"
         "  [Main]\n"
         "  FilterDefs=3\n"
         "  [Filter_0]\n"
         "  Caption_0=Param\n"
         "  Filter_0=INTEGER\n"
         "  [Filter_1]\n"
         "  Caption_1=Value\n"
         "  Filter_1=05\n"
         "\n"
         "Exit status: 0 printed (or the page written); 1 the document could not be\n"
         "loaded, with --filter no filter stayed on (nothing is printed), or with --html\n"
         "the page could not be written; 2 bad usage or a filter file that cannot be\n"
         "read or has no FilterDefs.\n"
         "With --check: 0 when the modules have no error (warnings only), 1 otherwise.\n"
         "With --type: 1 also when no module of the set defines the type.\n"
         "With --type or --guess and no --modules: 1 also when no module is found.\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  // After "--", every argument is a document candidate, even one that starts with '-'.
  bool optionsEnded = false;
  // Records that --slots appeared, for the checks that need --filter or refuse it with --html.
  bool slotsGiven = false;
  std::vector<std::string> files;
  // The value of an option: after '=' in the same argument or the next argument.
  auto valueOf = [&](std::size_t& i, std::string_view name, std::string& value) {
    const std::string& arg = args[i];
    if (arg.size() > name.size() && arg[name.size()] == '=') {
      value = arg.substr(name.size() + 1);
      return true;
    }
    if (i + 1 >= args.size()) return false;
    value = args[++i];
    return true;
  };
  auto isOption = [](const std::string& arg, std::string_view name) {
    // Only the exact name, or the name followed by '=', matches, so "--htmlx" falls through to the
    // unknown-option error.
    return arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '=');
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "-" stands for standard input and is a document, and so is an empty argument.
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--tsv") {
      options.tsv = true;
    } else if (arg == "--names") {
      options.names = true;
    } else if (isOption(arg, "--html")) {
      // "--html=" gives an empty value, which is refused like a missing one.
      if (!valueOf(i, "--html", options.htmlFile) || options.htmlFile.empty()) {
        parsed.error = "berview: --html needs the page's file name";
        return parsed;
      }
    } else if (arg == "--within") {
      options.within = true;
    } else if (isOption(arg, "--filter")) {
      if (!valueOf(i, "--filter", options.filterFile) || options.filterFile.empty()) {
        parsed.error = "berview: --filter needs a filter file";
        return parsed;
      }
    } else if (isOption(arg, "--slots")) {
      std::string list;
      // Without a value the list stays empty and ParseSlotList rejects it, so both cases share the
      // message. A later --slots replaces an earlier one.
      const bool given = valueOf(i, "--slots", list);
      const std::optional<std::vector<int>> slots = ParseSlotList(list);
      if (!given || !slots) {
        parsed.error =
            "berview: --slots needs filter numbers 1 to 10, each once, separated by commas (got '" + list + "')";
        return parsed;
      }
      options.slots = *slots;
      slotsGiven = true;
    } else if (isOption(arg, "--modules")) {
      // 9 is the length of "--modules"; "--modules=a.asn" adds "a.asn" before the following
      // arguments are gathered.
      if (arg.size() > 9 && arg[9] == '=') {
        options.modulePaths.push_back(arg.substr(10));
      }
      // Gathering is greedy: every following argument that does not start with '-' becomes a
      // module path, including the document. Repeated --modules options add to the same list.
      while (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
        options.modulePaths.push_back(args[++i]);
      }
      // The test covers every path gathered so far, so a bare --modules passes when an earlier one
      // gave paths.
      if (options.modulePaths.empty()) {
        parsed.error = "berview: --modules needs module files or folders";
        return parsed;
      }
    } else if (arg == "--check") {
      options.check = true;
    } else if (isOption(arg, "--type")) {
      if (!valueOf(i, "--type", options.typeName) || options.typeName.empty()) {
        parsed.error = "berview: --type needs a type name";
        return parsed;
      }
    } else if (arg == "--guess") {
      options.guess = true;
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else {
      parsed.error = "berview: unknown option '" + arg + "'";
      return parsed;
    }
  }
  if (options.help || options.version) return parsed;
  if (!options.typeName.empty() && options.guess) {
    parsed.error = "berview: --type and --guess exclude each other";
    return parsed;
  }
  // "--modules a.asn cert.der" gathers both; cert.der is neither a folder nor an .asn or .asn1
  // file, so it moves to files. With a single path nothing moves, and "--modules cert.der" ends
  // with "no document given".
  if (!options.check && files.empty() && options.modulePaths.size() > 1 && !IsModulePath(options.modulePaths.back())) {
    files.push_back(options.modulePaths.back());
    options.modulePaths.pop_back();
  }
  // With --check the result leaves options.file empty; the document checks below do not apply.
  if (options.check) {
    if (options.modulePaths.empty()) {
      parsed.error = "berview: --check needs --modules";
    } else if (!files.empty() || options.tsv || options.names || !options.htmlFile.empty() ||
               !options.filterFile.empty() || !options.typeName.empty() || options.guess) {
      parsed.error = "berview: --check takes only --modules";
    }
    return parsed;
  }
  // The first failing test is the only one reported, so with --html --tsv --names only the first
  // message appears.
  if (!options.htmlFile.empty() && (options.tsv || !options.filterFile.empty() || slotsGiven || options.within)) {
    parsed.error = "berview: --html takes no --tsv, --filter, --slots or --within";
  } else if (!options.htmlFile.empty() && options.names) {
    parsed.error = "berview: --html takes no --names";
  } else if (!options.htmlFile.empty() && !options.modulePaths.empty()) {
    parsed.error = "berview: --html takes no --modules";
  } else if (options.filterFile.empty() && (slotsGiven || options.within)) {
    // --slots is named when both --slots and --within lack --filter.
    parsed.error = std::string("berview: ") + (slotsGiven ? "--slots" : "--within") + " needs --filter";
  } else if (files.empty()) {
    parsed.error = "berview: no document given";
  } else if (files.size() > 1) {
    parsed.error = "berview: only one document can be shown";
  } else if (!options.htmlFile.empty() && files.front() == "-") {
    parsed.error = "berview: --html reads a file, not standard input";
  } else {
    // options.file is set only when every test has passed.
    options.file = files.front();
  }
  return parsed;
}

}  // namespace berview
