#pragma once
// Writing a whole file so that a failure never leaves it half written.
#include <string>
#include <string_view>

namespace platform {

// Writes text to a new file beside path, flushes it to disk and renames it over
// path, so path holds either its old bytes or all of text. An existing file keeps
// its permissions; a symbolic link stays and its target gets the text. False,
// with path untouched, when the folder is not writable, the existing file is
// read-only, or any step fails.
bool ReplaceFile(const std::string& path, std::string_view text);

}  // namespace platform
