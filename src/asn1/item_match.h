#pragma once

#include <string_view>

namespace asn1 {

// What matching says about one item. All texts are empty for an item left raw; they
// view texts of the module set or of the matcher and live as long as both.
struct ItemMatch {
  // The component identifier or SEQUENCE OF element name; an untagged CHOICE component
  // and its chosen alternative both, outer first ("issuer/rdnSequence").
  std::string_view field;
  // The type reference or built-in type, in the same steps as `field` ("Name/RDNSequence").
  std::string_view type;
  // ENUMERATED identifier, INTEGER named number, names of the set bits, OID name.
  std::string_view namedValue;
  // Why the item does not fit its type; empty when it does. Items below stay raw.
  std::string_view mismatch;
  // An item the type does not know, accepted after an extension marker.
  bool extension = false;
};

}  // namespace asn1
