#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ber {

// Class and type value of an end-of-contents item.
inline constexpr std::int32_t kEndOfContents = 255;

// One identifier-length-contents item found by the scanner.
struct OutputList {
  std::int32_t tagClass = 0;   // 0 universal .. 3 private; kEndOfContents
  std::int32_t type = 0;       // 0 primitive, 1 constructed; kEndOfContents
  std::int32_t number = 0;     // tag number
  std::uint32_t length = 0;    // stated content length; 0 for the indefinite form
  std::string_view data;       // primitive content as hex text, a view into the scanned text
  bool dataflag = false;       // content lies wholly within the input
  std::uint32_t pclass = 0;    // offset of the first identifier octet
  std::uint32_t plength = 0;   // offset of the first length octet
  std::uint32_t pdata = 0;     // offset of the first content octet; 0 for end-of-contents
  std::int32_t level = 0;      // number of enclosing constructed items
  std::uint32_t struclen = 0;  // bytes consumed: header, plus content for a primitive item
  std::uint32_t eoclevel = 0;  // indefinite-length constructions open when read
  bool indefinite = false;     // own length octets used the indefinite form

  bool IsEndOfContents() const { return tagClass == kEndOfContents; }
};

// Decode status: a three-digit code and its description.
struct DecodeStatus {
  std::string code = "200";
  std::string description = "OK";

  static DecodeStatus Ok() { return {"200", "OK"}; }
  static DecodeStatus GeneralError() { return {"601", "General Error"}; }
};

}  // namespace ber
