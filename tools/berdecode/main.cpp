// berdecode: decodes BER given as hex text, raw bytes, PEM or base64 into the decoder document.

#include "asn1/jer_stream.h"
#include "asn1/module_reader.h"
#include "asn1/type_matcher.h"
#include "ber/hex_text.h"
#include "ber/input_reader.h"
#include "ber/stream_decoder.h"
#include "file_sink.h"
#include "platform/atomic_file.h"
#include "platform/version_info.h"
#include "stream_input.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Exit statuses as listed at the end of kUsage: 1 when no document is produced, 2 for bad usage or
// unreadable input.
constexpr int kExitNoDocument = 1;
constexpr int kExitUsage = 2;
// Upper bound on --jobs, checked in ParseOptions.
constexpr unsigned kMaxJobs = 256;

constexpr const char* kUsage =
    "Usage: berdecode [--binary | --auto] [--jobs N] [-o OUT] [FILE]\n"
    "       berdecode --modules PATH... --type NAME --jer [--binary | --auto] [-o OUT] [FILE]\n"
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
    "  -j, --jobs N      decode with N threads (default: one per core); the input\n"
    "                    is shared out at record boundaries and the document is\n"
    "                    the same; inputs under 4 MiB always take one thread\n"
    "  -o, --output OUT  write the document to OUT instead of standard output\n"
    "      --jer         write each top-level record as one line of JSON in the\n"
    "                    JSON Encoding Rules (X.697) instead of the document, in\n"
    "                    one thread; a value JER cannot show keeps its encoding\n"
    "                    as {\"encoding\":\"hex\"}\n"
    "      --modules PATH... with --jer: the module files (.asn, .asn1) and folders\n"
    "      --type NAME   with --jer: the type of each record (Module.NAME where\n"
    "                    several modules define it)\n"
    "  -h, --help        show this help and exit\n"
    "      --version     print the program's version and exit\n"
    "\n"
    "The input is decoded as it is read (with --auto, once it is all read):\n"
    "memory grows with the largest record, not with the input. Inputs over\n"
    "4 GiB (4294967295 bytes) are refused: positions in the document are 32-bit.\n"
    "With --auto the input as read counts (a file's size is checked before\n"
    "reading; a pipe or device is read up to that much, then refused).\n"
    "\n"
    "The document is much larger than its input: up to about 100 bytes of XML\n"
    "for each byte (100 MB of zeros as --binary make 5.6 GB). It is written\n"
    "as it is made; when the output cannot take it (a full disk or device),\n"
    "berdecode stops with the reason and exit status 1, and an OUT file that\n"
    "is a regular file keeps its previous content.\n"
    "\n"
    "Exit status: 0 document written, 1 no document could be produced,\n"
    "2 bad usage or unreadable input.\n";

// Filled by ParseOptions. An input of "-" means standard input, and an empty output means standard
// output.
struct Options {
  bool binary = false;
  bool automatic = false;
  bool help = false;
  bool version = false;
  bool jer = false;
  std::vector<std::string> modulePaths;
  std::string typeName;
  // hardware_concurrency may return 0, so the default is at least one thread.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  std::string output;
  std::string input = "-";
};

// Prints the message with the program name on standard error and hands back the exit status, so
// callers can return it directly.
int Fail(int status, const std::string& message) {
  std::cerr << "berdecode: " << message << '\n';
  return status;
}

// True for a path that --modules reads: a folder or an .asn or .asn1 file.
bool IsModulePath(const std::string& path) {
  // The error_code overload keeps is_directory from throwing. A path that cannot be examined
  // counts as no folder and is judged by its suffix alone.
  std::error_code failure;
  if (std::filesystem::is_directory(path, failure)) return true;
  return path.ends_with(".asn") || path.ends_with(".asn1");
}

// Reads arguments left to right. "--" ends option parsing, so anything after it, even "-x", is
// taken as the input file. A lone "-" is an argument, not an option. Later flags overwrite earlier
// values of the same option. Combination checks run only after every argument is read.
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
    } else if (!optionsEnded && arg == "--jer") {
      options.jer = true;
    } else if (!optionsEnded && (arg == "--modules" || arg.rfind("--modules=", 0) == 0)) {
      // "--modules=" is 10 characters, so substr(10) is the first path written after the '='.
      if (arg.size() > 10) options.modulePaths.push_back(arg.substr(10));
      // The first following argument is taken whatever it is. Later ones are taken only while they
      // are folders or .asn/.asn1 files, and an argument starting with '-' or empty stops the
      // list. So "--modules a.asn dir cert.hex" takes a.asn and dir and leaves cert.hex as the
      // input file.
      while (i + 1 < argc && argv[i + 1][0] != '-' && argv[i + 1][0] != '\0' &&
             (options.modulePaths.empty() || IsModulePath(argv[i + 1])))
        options.modulePaths.emplace_back(argv[++i]);
      if (options.modulePaths.empty()) {
        error = "option '--modules' needs module files or folders";
        return std::nullopt;
      }
    } else if (!optionsEnded && (arg == "--type" || arg.rfind("--type=", 0) == 0)) {
      if (arg == "--type" && i + 1 >= argc) {
        error = "option '--type' needs a type name";
        return std::nullopt;
      }
      // "--type=" is 7 characters; "--type=" with nothing after it fails the emptiness check
      // below.
      options.typeName = arg == "--type" ? std::string(argv[++i]) : arg.substr(7);
      if (options.typeName.empty()) {
        error = "option '--type' needs a type name";
        return std::nullopt;
      }
    } else if (!optionsEnded && (arg == "-o" || arg == "--output")) {
      if (i + 1 >= argc) {
        error = "option '" + arg + "' needs a file name";
        return std::nullopt;
      }
      options.output = argv[++i];
    } else if (!optionsEnded && arg.rfind("--output=", 0) == 0) {
      // "--output=" is 9 characters.
      options.output = arg.substr(9);
    } else if (!optionsEnded && (arg == "-j" || arg == "--jobs" || arg.rfind("--jobs=", 0) == 0 ||
                                 (arg.size() > 2 && arg.rfind("-j", 0) == 0))) {
      // -j N, -jN, --jobs N and --jobs=N.
      const bool attached = arg != "-j" && arg != "--jobs";
      if (!attached && i + 1 >= argc) {
        error = "option '" + arg + "' needs a number of threads";
        return std::nullopt;
      }
      // "--jobs=N" starts at offset 7 and "-jN" at offset 2; arg[1] being '-' tells the two apart.
      const std::string value = attached ? arg.substr(arg[1] == '-' ? 7 : 2) : std::string(argv[++i]);
      unsigned jobs = 0;
      const auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), jobs);
      // from_chars rejects a sign, an overflow and an empty value, and the end check rejects
      // trailing text, so "4x", "0" and "257" all fail.
      if (status != std::errc() || end != value.data() + value.size() || jobs < 1 || jobs > kMaxJobs) {
        error =
            "option '--jobs' needs a number of threads from 1 to " + std::to_string(kMaxJobs) + ", not '" + value + "'";
        return std::nullopt;
      }
      options.jobs = jobs;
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
  // Help and version skip the check. Otherwise --jer, --modules and --type must all be given or
  // none: "--jer --type T" without modules fails here.
  if (!options.help && !options.version && (options.jer || !options.modulePaths.empty() || !options.typeName.empty()) &&
      (!options.jer || options.modulePaths.empty() || options.typeName.empty())) {
    error = "options '--modules', '--type' and '--jer' go together";
    return std::nullopt;
  }
  return options;
}

// Hands the whole of an --auto input to the decoder, a block at a time.
bool FeedDecoded(ber::StreamDecoder& decoder, ber::InputData& data) {
  // Feeds 1 MiB at a time, so a block copy of the whole input is never handed over; substr clamps
  // the last block to what remains.
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  const bool hex = data.form == ber::InputForm::Hex;
  // Hex text is cleaned in place before feeding, unlike raw bytes, which go to FeedBytes as they
  // are.
  if (hex) ber::CleanHexInPlace(data.hexText, true);
  const std::string_view all = hex ? std::string_view(data.hexText) : std::string_view(data.bytes);
  for (std::size_t at = 0; at < all.size(); at += kBlock) {
    const std::string_view block = all.substr(at, kBlock);
    // Stops at the first block the decoder refuses.
    if (!(hex ? decoder.FeedHex(block) : decoder.FeedBytes(block))) return false;
  }
  return true;
}

}  // namespace

// Parses the options, opens the input and then the output, builds a plain or JER stream decoder,
// feeds it by the chosen input form, then finishes it and commits the sink. Help wins over version
// when both are given. The input is opened before OpenFile, so an unreadable input returns before
// any output file is set up.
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

  StreamInput input;
  if (!input.Open(options->input, error)) return Fail(kExitUsage, error);
  FileSink sink;
  if (!options->output.empty() && !sink.OpenFile(options->output, error)) return Fail(kExitUsage, error);
  ber::StreamOptions streamOptions;
  streamOptions.jobs = options->jobs;
  // set and matcher are declared before decoder and so are destroyed after it, staying alive for
  // as long as the decoder built from them exists.
  asn1::ModuleSet set;
  std::unique_ptr<asn1::TypeMatcher> matcher;
  asn1::JerStreamDecoder* jer = nullptr;
  std::unique_ptr<ber::StreamDecoder> decoder;
  if (options->jer) {
    set = asn1::ReadModuleFiles(options->modulePaths);
    // Only findings of Error severity are printed, and reading goes on. Only a missing type stops
    // the run.
    for (const asn1::Finding& finding : set.Findings()) {
      if (finding.severity == asn1::Severity::Error) std::cerr << asn1::FindingText(finding) << '\n';
    }
    const asn1::Type* type = set.FindType(options->typeName);
    if (type == nullptr) return Fail(kExitUsage, "no module defines the type " + options->typeName);
    matcher = std::make_unique<asn1::TypeMatcher>(set);
    std::unique_ptr<asn1::JerStreamDecoder> jerDecoder =
        asn1::MakeJerStreamDecoder(sink, *matcher, *type, streamOptions.maxInputBytes);
    // A raw pointer kept for Complete and AnalysedEnd. Moving the unique_ptr into decoder does not
    // move the object, so the pointer stays valid while decoder lives.
    jer = jerDecoder.get();
    decoder = std::move(jerDecoder);
  } else {
    decoder = ber::MakeStreamDecoder(sink, streamOptions);
  }
  // Built once, because a read that runs past maxInputBytes and a decoder reporting Oversized both
  // end with this message.
  const std::string tooLong = input.Name() + " is longer than 4 GiB (" + std::to_string(streamOptions.maxInputBytes) +
                              " bytes): positions in the document are 32-bit";

  // On failure the sink is not committed, so no partial file appears under OUT.
  StreamInput::Result fed = StreamInput::Result::Fed;
  // --auto reads the whole input before detecting its form, so memory grows with the input here,
  // not with the largest record.
  if (options->automatic) {
    std::string content;
    const StreamInput::Result read = input.ReadAll(content, streamOptions.maxInputBytes, error);
    if (read == StreamInput::Result::ReadFailed) return Fail(kExitUsage, error);
    if (read == StreamInput::Result::TooLong) return Fail(kExitNoDocument, tooLong);
    ber::InputReadResult detected = ber::ReadBerInput(content);
    if (!detected.data) return Fail(kExitUsage, input.Name() + ": " + detected.error);
    // Swapping with an empty string releases content's buffer before decoding; clear alone may
    // keep its capacity.
    std::string().swap(content);
    if (!FeedDecoded(*decoder, *detected.data)) fed = StreamInput::Result::DecodeEnded;
  } else if (options->binary) {
    fed = input.FeedBytes(*decoder, streamOptions.maxInputBytes, error);
  } else {
    fed = input.FeedHexText(*decoder, streamOptions.maxInputBytes, error);
  }
  // Checks run in order: a read failure is a usage error (2); too much input is status 1. Finish
  // runs only when feeding did not stop early.
  if (fed == StreamInput::Result::ReadFailed) return Fail(kExitUsage, error);
  if (fed == StreamInput::Result::TooLong || decoder->Oversized()) return Fail(kExitNoDocument, tooLong);
  if (fed == StreamInput::Result::DecodeEnded || !decoder->Finish()) {
    // A refused write is reported with the sink's reason. Any other failed decode is put down to
    // memory.
    if (sink.WriteFailed()) return Fail(kExitNoDocument, sink.FailureText());
    return Fail(kExitNoDocument, "no document could be produced (out of memory)");
  }
  // An incomplete JER scan is only a warning: the records written so far are still committed and
  // the exit status stays 0.
  if (jer != nullptr && !jer->Complete())
    std::cerr << "berdecode: malformed or cut-off data: the scan stopped at byte " << jer->AnalysedEnd() << '\n';
  // Only here does an OUT file get its final name, so every earlier return leaves it uncommitted.
  if (!sink.Commit(error)) return Fail(kExitNoDocument, error);
  return 0;
}

int main(int argc, char** argv) {
  // Drops iostream synchronization with C stdio, making cout and cerr faster.
  std::ios::sync_with_stdio(false);
  // Set up before Run, so it is in place before any output file is opened.
  platform::RemoveUnfinishedFilesOnSignals();
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Fail(kExitNoDocument, "out of memory");
  } catch (const std::exception& failure) {
    return Fail(kExitNoDocument, failure.what());
  }
}
