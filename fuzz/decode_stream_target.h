#pragma once

#include <string_view>

namespace fuzz {

// One run of the streaming decode target: the input's bytes decoded whole,
// then in blocks in one pass and in parallel pieces, as raw bytes and as hex
// digits; every streamed document must equal the whole one byte for byte.
// The last byte picks the block and piece sizes. Traps on a difference.
void RunDecodeStreamTarget(std::string_view input);

}  // namespace fuzz
