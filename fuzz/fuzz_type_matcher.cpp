/*
 * Hands each libFuzzer input, unchanged, to RunTypeMatcherTarget as a string view.
 */
#include "fuzz/type_matcher_target.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RunTypeMatcherTarget(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
