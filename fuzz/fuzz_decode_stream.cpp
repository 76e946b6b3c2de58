/*
 * Hands each libFuzzer input, unchanged, to the streaming decode target as a string view.
 */
#include "fuzz/decode_stream_target.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::RunDecodeStreamTarget(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
