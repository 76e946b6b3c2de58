// berdecode: decodes BER given as hex text, raw bytes, PEM or base64 into the decoder document.

#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "ber/input_reader.h"
#include "file_sink.h"
#include "platform/version_info.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>

namespace {

constexpr int kExitNoDocument = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "Usage: berdecode [--binary | --auto] [-o OUT] [FILE]\n"
    "Decodes a BER-encoded PDU into the decoder's XML result document.\n"
    "\n"
    "FILE holds the PDU as hex text (blanks, line breaks and other separators are\n"
    "ignored); without FILE, or with '-', standard input is read.\n"
    "\n"
    "  -b, --binary      read raw bytes (a DER certificate, a file of records)\n"
    "                    and decode them as if their hex digits had been typed\n"
    "  -a, --auto        read the input as users hold it: PEM blocks (any label,\n"
    "                    in order, text around them ignored), hex text (decoded as\n"
    "                    without an option), base64, or else raw bytes (as --binary);\n"
    "                    a broken PEM or base64 text is an error, not a guess\n"
    "  -o, --output OUT  write the document to OUT instead of standard output\n"
    "  -h, --help        show this help and exit\n"
    "      --version     print the program's version and exit\n"
    "\n"
    "Exit status: 0 document written, 1 no document could be produced,\n"
    "2 bad usage or unreadable input.\n";

struct Options {
  bool binary = false;
  bool automatic = false;
  bool help = false;
  bool version = false;
  std::string output;
  std::string input = "-";
};

int Fail(int status, const std::string& message) {
  std::cerr << "berdecode: " << message << '\n';
  return status;
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options options;
  bool haveInput = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (arg == "-h" || arg == "--help")) {
      options.help = true;
    } else if (!optionsEnded && arg == "--version") {
      options.version = true;
    } else if (!optionsEnded && (arg == "-b" || arg == "--binary")) {
      options.binary = true;
    } else if (!optionsEnded && (arg == "-a" || arg == "--auto")) {
      options.automatic = true;
    } else if (!optionsEnded && (arg == "-o" || arg == "--output")) {
      if (i + 1 >= argc) {
        error = "option '" + arg + "' needs a file name";
        return std::nullopt;
      }
      options.output = argv[++i];
    } else if (!optionsEnded && arg.rfind("--output=", 0) == 0) {
      options.output = arg.substr(9);
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    } else if (haveInput) {
      error = "only one input file may be given";
      return std::nullopt;
    } else {
      options.input = arg;
      haveInput = true;
    }
  }
  if (options.binary && options.automatic) {
    error = "options '--binary' and '--auto' exclude each other";
    return std::nullopt;
  }
  return options;
}

bool ReadAll(const std::string& path, std::string& content, std::string& error) {
  const bool fromStdin = path == "-";
  const std::string name = fromStdin ? std::string("standard input") : "'" + path + "'";
  std::FILE* file = fromStdin ? stdin : std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot open " + name + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
    content.reserve(static_cast<std::size_t>(info.st_size));  // one allocation for a regular file
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  const int readErrno = errno;
  if (!fromStdin) std::fclose(file);
  if (failed) {
    error = "cannot read " + name + ": " + std::strerror(readErrno);
    return false;
  }
  return true;
}

}  // namespace

int Run(int argc, char** argv) {
  std::string error;
  const std::optional<Options> options = ParseOptions(argc, argv, error);
  if (!options) return Fail(kExitUsage, error + " (try 'berdecode --help')");
  if (options->help) {
    std::cout << kUsage;
    return 0;
  }
  if (options->version) {
    std::cout << "berdecode " << platform::ProjectVersion() << '\n';
    return 0;
  }

  std::string input;
  if (!ReadAll(options->input, input, error)) return Fail(kExitUsage, error);
  if (options->binary) input = ber::BytesToHex(input);  // the raw bytes go as soon as the hex exists
  if (options->automatic) {
    ber::InputReadResult read = ber::ReadBerInput(input);
    if (!read.data) {
      const std::string name = options->input == "-" ? std::string("standard input") : "'" + options->input + "'";
      return Fail(kExitUsage, name + ": " + read.error);
    }
    std::string().swap(input);
    input = read.data->form == ber::InputForm::Hex ? std::move(read.data->hexText) : ber::BytesToHex(read.data->bytes);
  }

  FileSink sink;
  if (!options->output.empty() && !sink.OpenFile(options->output, error)) return Fail(kExitUsage, error);
  // On failure the sink is not committed, so no partial file appears under OUT.
  if (!ber::DecodeBer(std::move(input), sink))
    return Fail(kExitNoDocument, "no document could be produced (out of memory, or more than 4 GiB of input)");
  if (!sink.Commit(error)) return Fail(kExitNoDocument, error);
  return 0;
}

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Fail(kExitNoDocument, "out of memory");
  } catch (const std::exception& failure) {
    return Fail(kExitNoDocument, failure.what());
  }
}
