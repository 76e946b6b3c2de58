// Runs the checks of every fuzz target over every file below the directories
// given, so that crashes found once by fuzzing stay fixed in every build.

#include "fuzz/converters_target.h"
#include "fuzz/decode_ber_target.h"
#include "fuzz/decode_stream_target.h"
#include "fuzz/filter_file_target.h"
#include "fuzz/ini_file_target.h"
#include "fuzz/module_reader_target.h"
#include "fuzz/page_transform_target.h"
#include "fuzz/result_document_target.h"
#include "fuzz/type_matcher_target.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Walks the directory at any depth and keeps only regular files whose names do not start with a
// dot. Sorting gives every run the same replay order. A directory that cannot be walked makes the
// iterator throw.
std::vector<std::filesystem::path> InputsBelow(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    if (entry.path().filename().string().starts_with(".")) continue;  // .gitkeep and the like
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// Exits with 2 on a usage, directory or read error, with 1 when no input was found, and with 0
// when every input went through all targets.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: fuzz_replay DIRECTORY...\n";
    return 2;
  }
  std::size_t replayed = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path directory = argv[i];
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing,
    // and the run ends with 2.
    if (!std::filesystem::is_directory(directory, error)) {
      std::cerr << "fuzz_replay: not a directory: " << directory.string() << '\n';
      return 2;
    }
    for (const std::filesystem::path& file : InputsBelow(directory)) {
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        std::cerr << "fuzz_replay: cannot read " << file.string() << '\n';
        return 2;
      }
      // Reads the whole file in binary mode, so bytes such as zero or a lone carriage return reach
      // the targets unchanged.
      const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      // Named before the run: a broken invariant traps without returning.
      std::cout << file.string() << " (" << input.size() << " bytes)" << std::endl;
      // Each input goes to all nine targets in turn, whichever target it was first found with.
      fuzz::RunDecodeBerTarget(input);
      fuzz::RunDecodeStreamTarget(input);
      fuzz::RunConvertersTarget(input);
      fuzz::RunResultDocumentTarget(input);
      fuzz::RunIniFileTarget(input);
      fuzz::RunFilterFileTarget(input);
      fuzz::RunPageTransformTarget(input);
      fuzz::RunModuleReaderTarget(input);
      fuzz::RunTypeMatcherTarget(input);
      ++replayed;
    }
  }
  // Failing on zero inputs keeps a wrong or empty directory list from passing as a green run.
  if (replayed == 0) {
    std::cerr << "fuzz_replay: no inputs found\n";
    return 1;
  }
  std::cout << "replayed " << replayed << " inputs\n";
  return 0;
}
