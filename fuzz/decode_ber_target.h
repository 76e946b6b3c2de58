#pragma once

#include <string_view>

namespace fuzz {

// One run of the DecodeBer target. The first byte picks how the rest reaches
// the decoder: as typed text, or as the hex digits of its bytes (upper case,
// or lower case with blanks and line breaks). Traps on a broken invariant.
void RunDecodeBerTarget(std::string_view input);

}  // namespace fuzz
