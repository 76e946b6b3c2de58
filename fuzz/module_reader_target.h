#pragma once

#include <string_view>

namespace fuzz {

// One run of the module reader target: the input is module text, cut at its first NUL
// byte into two files of one set. Traps on a broken invariant.
void RunModuleReaderTarget(std::string_view input);

}  // namespace fuzz
