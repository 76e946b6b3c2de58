/*
 * Hands each libFuzzer input, unchanged, to the filter file target as a string view.
 */
#include "fuzz/filter_file_target.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RunFilterFileTarget(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
