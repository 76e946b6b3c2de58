#pragma once
// The file mode's input: a file for a pre-processor to read.
#include <string>

namespace viewlogic {

struct FileModeState {
  std::string inputFile;
  std::string preProcessor;  // chosen by no release yet

  bool DecodeEnabled(bool inputFileExists) const { return inputFileExists && !preProcessor.empty(); }
};

}  // namespace viewlogic
