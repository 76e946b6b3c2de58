/*
 * Reads the values of primitive contents straight from their hex text, which may contain blanks:
 * whole octets, two's complement integers, dotted object identifiers and the names of set bits.
 * DottedOid and SetBitNames first turn the text into octets through HexBytes, while IntegerValue
 * reads the digits itself.
 */
#include "asn1/item_values.h"

namespace asn1 {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> HexBytes(std::string_view hex) {
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  int high = -1;
  for (char c : hex) {
    // Blanks may sit anywhere, even between the two digits of an octet: "0A 1b" and "0 A1B" both
    // give 0x0A 0x1B.
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    if (high < 0) {
      high = digit;
      continue;
    }
    bytes.push_back(static_cast<char>(high * 16 + digit));
    high = -1;
  }
  if (high >= 0) return std::nullopt;
  return bytes;
}

std::optional<std::int64_t> IntegerValue(std::string_view hex) {
  // Read in place: named numbers are looked up for many items.
  std::uint64_t value = 0;
  int digits = 0;
  for (char c : hex) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    const int digit = HexDigit(c);
    if (digit < 0 || digits == 16) return std::nullopt;
    // The sign comes from the first digit.
    if (digits == 0 && digit >= 8) value = ~std::uint64_t{0};
    value = (value << 4) | static_cast<std::uint64_t>(digit);
    ++digits;
  }
  // An odd digit count is not a whole number of octets and is refused.
  if (digits == 0 || digits % 2 != 0) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

std::optional<std::string> DottedOid(std::string_view hex) {
  const std::optional<std::string> bytes = HexBytes(hex);
  if (!bytes || bytes->empty()) return std::nullopt;
  std::string dotted;
  std::uint64_t arc = 0;
  bool first = true;
  bool inArc = false;
  for (char c : *bytes) {
    const auto octet = static_cast<unsigned char>(c);
    // A leading 0x80 pads an arc, which DER and BER forbid; an arc beyond 64 bits is not named.
    if (!inArc && octet == 0x80) return std::nullopt;
    // Checked before the shift so no high bits of the arc are lost.
    if (arc > (~std::uint64_t{0} >> 7)) return std::nullopt;
    arc = (arc << 7) | (octet & 0x7F);
    inArc = (octet & 0x80) != 0;
    if (inArc) continue;
    if (first) {
      // The first subidentifier carries the first two arcs. Below 40 the top arc is 0, below 80 it
      // is 1, and otherwise it is 2 with the rest as the second arc, so 85 gives 2.5 and 120 gives
      // 2.40.
      const std::uint64_t top = arc < 40 ? 0 : (arc < 80 ? 1 : 2);
      dotted = std::to_string(top) + "." + std::to_string(arc - 40 * top);
      first = false;
    } else {
      dotted += "." + std::to_string(arc);
    }
    arc = 0;
  }
  if (inArc) return std::nullopt;
  return dotted;
}

std::string SetBitNames(std::string_view hex, const std::vector<NamedNumber>& bits) {
  const std::optional<std::string> bytes = HexBytes(hex);
  std::string names;
  if (!bytes || bytes->empty()) return names;
  // The first octet counts unused trailing bits. Bit positions number from the top bit of the
  // second octet, so position 9 is bit 0x40 of the third octet.
  const std::size_t valueBits = (bytes->size() - 1) * 8;
  const unsigned unused = static_cast<unsigned char>((*bytes)[0]);
  for (const NamedNumber& bit : bits) {
    if (bit.value < 0) continue;
    const auto position = static_cast<std::uint64_t>(bit.value);
    if (position + (unused < 8 ? unused : 0) >= valueBits) continue;
    const auto octet = static_cast<unsigned char>((*bytes)[1 + position / 8]);
    if ((octet & (0x80u >> (position % 8))) == 0) continue;
    names += names.empty() ? "" : ", ";
    names += bit.name;
  }
  return names;
}

}  // namespace asn1
