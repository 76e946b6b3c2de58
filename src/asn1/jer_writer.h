#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "asn1/item_tree.h"
#include "asn1/type.h"
#include "asn1/type_matcher.h"

namespace asn1 {

// Writes a decoded PDU as one line of JSON in the JSON Encoding Rules (X.697): an
// object per SEQUENCE or SET keyed by component identifier, an object of one member
// per CHOICE, an array per SEQUENCE OF, numbers, true/false, null, identifiers for
// ENUMERATED, strings for OIDs, character strings and times, hex for OCTET STRING and
// {"value":hex,"length":bits} for BIT STRING. A value that JER cannot express here (an
// open type no table resolves, a REAL, data that does not fit its type) becomes
// {"encoding":hex} of its whole encoding; items a SEQUENCE or SET does not know go in
// its "#extensions" (after an extension marker) or "#unmatched" member, whose names no
// component can have. One writer serves one thread.
class JerWriter {
 public:
  explicit JerWriter(const TypeMatcher& matcher) : m_matcher(matcher) {}

  // Appends the JSON of item 0 of `items` as a value of `type`, without a line end.
  // `hex` holds the input as hex digits, its first two digits being byte `base`.
  void Write(const ItemTree& items, const Type& type, std::string_view hex, std::uint64_t base, std::string& out) const;

 private:
  const TypeMatcher& m_matcher;
};

// Appends `text` as a JSON string with its quotes. Quotes, backslashes and control
// characters are escaped; a byte that does not begin valid UTF-8 is read as the Latin-1
// character of the same value and written as \u00XX, so nothing is lost or dropped.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace asn1
