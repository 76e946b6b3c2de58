#pragma once

#include <string_view>

namespace fuzz {

// One run of the TypeMatcher target. The first byte picks a type of a small module set
// and what the rest is: BER bytes for the engine, or a seed for a random valid encoding
// of the type that the rest then damages at a few places. Traps on a broken invariant.
void RunTypeMatcherTarget(std::string_view input);

}  // namespace fuzz
