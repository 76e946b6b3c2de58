#pragma once

#include <cstdint>
#include <string>

namespace asn1 {

// The class bits of an identifier octet.
enum class TagClass { Universal, Application, Context, Private };

// One tag as the encoding carries it: class and number.
struct Tag {
  TagClass tagClass = TagClass::Universal;
  std::uint32_t number = 0;

  bool operator==(const Tag&) const = default;
};

// "[APPLICATION 3]", "[5]", "[PRIVATE 1]", "[UNIVERSAL 16]".
std::string TagText(const Tag& tag);

}  // namespace asn1
