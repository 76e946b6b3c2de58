#pragma once

#include <string_view>

namespace fuzz {

// One run of the filter file target. The first byte picks how many additional
// columns the window has (bits 0-2) and whether the file starts with a UTF-8
// byte-order mark (bit 3); the rest is the filter file's bytes. Traps on a broken
// invariant.
void RunFilterFileTarget(std::string_view input);

}  // namespace fuzz
