#pragma once

#include <string_view>

namespace fuzz {

// One run of the converters target: every value converter, renderer, name
// function and hex helper on the input, its hex digits and small numbers
// taken from its first bytes. Traps on a broken invariant.
void RunConvertersTarget(std::string_view input);

}  // namespace fuzz
