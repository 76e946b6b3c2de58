#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ber {

// "UNIVERSAL", "APPLICATION", "CONTEXT", "PRIVATE"; "!EOC" for 255; else decimal.
std::string ClassName(std::int32_t tagClass);

// "PRIMITIVE" for 0, "CONSTRUCTED" for 1; else decimal.
std::string TypeName(std::int32_t type);

// Universal type name for class 0 and numbers 1..28, "!EOC" for class 255, else decimal.
std::string NumberName(std::int32_t tagClass, std::int32_t number);

// Appends the element name of an item: class, type and number names joined by '_'.
void AppendElementName(std::string& out, std::int32_t tagClass, std::int32_t type, std::int32_t number);

// The same name as a view: into a table built once for the low tag numbers, which
// are nearly all items, else into `scratch`, which then holds it.
std::string_view ElementName(std::int32_t tagClass, std::int32_t type, std::int32_t number, std::string& scratch);

// The universal type name of numbers 1..28; empty for any other number.
std::string_view UniversalTypeName(std::int32_t number);

}  // namespace ber
