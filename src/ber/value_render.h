#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ber {

// The readable value of a universal primitive item, chosen by its universal
// type name: no value, or a text (possibly empty, for NULL) for the document.
std::optional<std::string> RenderValue(std::string_view typeName, std::string_view data);

}  // namespace ber
