#pragma once
// Stores a decoder document in the temporary folder.
#include <optional>
#include <string>

namespace ui {

// Writes `document` to `path`, replacing any file of that name. Returns the reason
// when it could not, nothing on success.
std::optional<std::string> WriteResultFile(const std::string& path, const std::string& document);

}  // namespace ui
