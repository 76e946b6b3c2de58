#pragma once

#include <cstddef>
#include <string_view>

#include <pugixml.hpp>

namespace result {

// True when the bytes are well-formed UTF-8 (plain ASCII included).
bool IsValidUtf8(std::string_view bytes);

// The encoding to parse a result file with. A byte-order mark or an XML
// declaration decides as XML says; otherwise the file is UTF-8 when it is
// valid UTF-8 (so ASCII decoder output is unchanged) and else 8-bit text,
// read as Latin-1 so that byte n becomes U+00nn.
pugi::xml_encoding ChooseEncoding(std::string_view bytes);

}  // namespace result
