#pragma once

#include <string_view>

namespace fuzz {

// One run of the page transform target: the input, up to 2 KB, is the result
// document. Traps on a broken invariant.
void RunPageTransformTarget(std::string_view input);

}  // namespace fuzz
