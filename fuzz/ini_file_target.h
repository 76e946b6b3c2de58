#pragma once

#include <string_view>

namespace fuzz {

// One run of the IniFile target. The first byte picks the names and values
// written (see the .cpp); the rest is the INI file's bytes. Traps on a broken
// invariant.
void RunIniFileTarget(std::string_view input);

}  // namespace fuzz
