#pragma once

#include <string>
#include <vector>

namespace berview {

// What the command line asks for.
struct Options {
  // Tab-separated output for scripts instead of the aligned listing.
  bool tsv = false;
  // An extra last column with the registered name of each object identifier.
  bool names = false;
  // Show the usage text and stop.
  bool help = false;
  // Print the program's name and version and stop.
  bool version = false;
  // Write the document as a web page to this file instead of printing; empty for none.
  std::string htmlFile;
  // The document to read; "-" for standard input.
  std::string file;
  // A filter file to apply before printing; empty for none.
  std::string filterFile;
  // The filters to apply (0 to 9), in the order they are applied; empty for
  // every defined filter in slot order.
  std::vector<int> slots;
  // Each further filter keeps only the visible messages it hits (the window's "R").
  bool within = false;
  // ASN.1 module files and folders to read as one set; empty for none.
  std::vector<std::string> modulePaths;
  // Read the modules, list what the reader reports and stop (no document).
  bool check = false;
  // The type each message is matched against ("Certificate" or
  // "PKIX1Explicit88.Certificate"); empty to guess it. Without modulePaths the
  // shipped modules are read.
  std::string typeName;
  // Guess each message's type (also the default with modules and without a type).
  // Without modulePaths the shipped modules are read.
  bool guess = false;
};

// Result of reading the command line: the options or a usage error text.
struct ParsedOptions {
  Options options;
  std::string error;

  bool Ok() const { return error.empty(); }
};

// The usage text, ending in a line break.
std::string UsageText();

// Reads the arguments that follow the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

}  // namespace berview
