/*
 * Turns the content octets of one value, given as hex text, into readable text. The four checking
 * converters hand their inner *Text function to Guarded, so an exception comes back as no value.
 * CharSetValue and the time converters do no checking and return text for any input. TimeValue
 * reads the characters CharSetValue yields and cuts them into date and time pieces.
 */
#include "ber/value_converters.h"

#include "ber/hex_text.h"

#include <vector>

namespace ber {
namespace {

// Whole bytes of hex text; a trailing odd digit is ignored.
std::vector<unsigned> HexBytes(std::string_view hex) {
  std::vector<unsigned> bytes;
  bytes.reserve(hex.size() / 2);
  // Stopping at i + 1 < size drops a lone last digit: "ABC" gives only the byte AB.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(HexDigitValue(hex[i]) << 4 | HexDigitValue(hex[i + 1]));
  return bytes;
}

std::string TimeValue(std::string_view hex, std::size_t yearDigits) {
  const std::string t = CharSetValue(hex);
  std::string_view rest = t;
  std::string out;
  out.reserve(t.size() + 8);
  // A piece with fewer than `count` characters left is skipped along with its separator;
  // "230115103045Z" with two year digits gives "23/01/15 10:30:45 Z".
  const auto take = [&](std::size_t count, std::string_view suffix) {
    if (rest.size() < count) return;
    out.append(rest.substr(0, count));
    out.append(suffix);
    rest.remove_prefix(count);
  };
  take(yearDigits, "/");
  take(2, "/");
  take(2, " ");
  take(2, ":");
  take(2, "");
  // Seconds are taken only when the next character does not start a zone: "2301151030+0100" gives
  // "23/01/15 10:30 +0100".
  if (rest.size() >= 2 && rest[0] != 'Z' && rest[0] != 'z' && rest[0] != '+' && rest[0] != '-') {
    out.push_back(':');
    take(2, "");
  }
  out.push_back(' ');
  out.append(rest);
  return out;
}

std::optional<std::string> BooleanText(std::string_view hex) {
  if (!IsHex(hex)) return std::nullopt;
  return std::string(hex.substr(0, 2) == "00" ? "00" : "01");
}

std::optional<std::string> IntegerText(std::string_view hex) {
  std::string digits = StripBlanks(hex);
  if (!IsHex(digits)) return std::nullopt;
  return digits;
}

std::optional<std::string> BitStringText(std::string_view hex) {
  const std::string digits = StripBlanks(hex);
  if (digits.size() < 4 || digits.size() % 2 != 0 || !IsHex(digits)) return std::nullopt;
  const std::vector<unsigned> bytes = HexBytes(digits);
  const unsigned unused = bytes.front();
  if (unused > 7) return std::nullopt;
  // With unused = 3 the limit is F8, so a last byte above F8 is rejected.
  if (bytes.back() > ((0xFFu << unused) & 0xFFu)) return std::nullopt;

  std::string bits;
  bits.reserve(8 * bytes.size());
  for (std::size_t i = 1; i < bytes.size(); ++i) bits += ToBinary(bytes[i], 8);
  // Drops the unused low bits: "03A5F0" leaves the 13 bits 1010010111110.
  bits.resize(bits.size() - unused);

  // Right-align the significant bits in whole bytes for the hex part.
  const std::string aligned = std::string(unused, '0') + bits;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(aligned.size() / 8 * 3 + bits.size() * 5 / 4 + 3);
  // Leading zeros make whole bytes again: "000" plus those 13 bits reads 14 BE, so the result is
  // "14 BE [1010.0101.1111.0]".
  for (std::size_t i = 0; i + 8 <= aligned.size(); i += 8) {
    const unsigned byte = static_cast<unsigned>(FromBinary(std::string_view(aligned).substr(i, 8)));
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0F]);
    out.push_back(' ');
  }
  out.push_back('[');
  out += GroupLeft(bits, 4, '.');
  out.push_back(']');
  return out;
}

std::optional<std::string> ObjectIdText(std::string_view hex) {
  const std::string digits = StripBlanks(hex);
  if (!IsHex(digits) || digits.size() < 2) return std::nullopt;
  const std::vector<unsigned> bytes = HexBytes(digits);

  std::vector<std::int64_t> subids;
  std::size_t i = 0;
  // Base 128, with the high bit set on all but a subidentifier's last byte: "2A8648" gives 42 and
  // 6 * 128 + 72 = 840.
  while (i < bytes.size()) {
    std::uint64_t value = 0;
    bool oversized = false;
    bool ended = false;
    while (i < bytes.size() && !ended) {
      const unsigned b = bytes[i++];
      if (value > 0x7FFFFFFF)
        oversized = true;  // stop growing; the bytes still count as read
      else
        value = value << 7 | (b & 0x7F);
      ended = (b & 0x80) == 0;
    }
    subids.push_back(!ended || oversized || value > 0x7FFFFFFF ? -1 : static_cast<std::int64_t>(value));
  }

  std::string out;
  const std::int64_t first = subids.front();
  std::int64_t arc1 = 0;
  // The first subidentifier packs two arcs: below 40 the first arc is 0, below 80 it is 1, else 2;
  // 42 gives "1 2", so "2A8648" renders as "1 2 840 ".
  if (first != 0) arc1 = first / 40 == 0 ? 0 : (first / 80 == 0 ? 1 : 2);
  out += std::to_string(arc1);
  out += ' ';
  out += std::to_string(first - 40 * arc1);
  out += ' ';
  for (std::size_t k = 1; k < subids.size(); ++k) {
    out += std::to_string(subids[k]);
    out += ' ';
  }
  return out;
}

// The four checking converters report any internal failure (exhausted memory
// included) as a rejected input, never as an exception.
template <typename Converter>
std::optional<std::string> Guarded(Converter converter, std::string_view hex) {
  try {
    return converter(hex);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> BooleanValue(std::string_view hex) {
  return Guarded(BooleanText, hex);
}
std::optional<std::string> IntegerValue(std::string_view hex) {
  return Guarded(IntegerText, hex);
}
std::optional<std::string> BitStringValue(std::string_view hex) {
  return Guarded(BitStringText, hex);
}
std::optional<std::string> ObjectIdValue(std::string_view hex) {
  return Guarded(ObjectIdText, hex);
}

std::optional<std::int32_t> IntegerNumber(std::string_view hex) {
  if (!IsHex(hex) || hex.size() > 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : hex) value = value << 4 | HexDigitValue(c);
  const unsigned bits = 8 * static_cast<unsigned>((hex.size() + 1) / 2);
  // Odd digit counts round up to whole bytes before the sign test: "FF80" is -128, while "F80" has
  // bit 15 clear and stays 3968.
  if (bits < 32 && (value >> (bits - 1)) & 1u) value |= ~std::uint32_t{0} << bits;  // sign extension
  return static_cast<std::int32_t>(value);
}

std::string CharSetValue(std::string_view hex) {
  std::string out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const unsigned code = HexDigitValue(hex[i]) << 4 | HexDigitValue(hex[i + 1]);
    // 00 bytes vanish, 01..1F become '_', and bytes from 0x80 up are kept as raw 8-bit chars.
    if (code == 0) continue;
    out.push_back(code < 32 ? '_' : static_cast<char>(code));
  }
  return out;
}

std::string UtcTimeValue(std::string_view hex) {
  return TimeValue(hex, 2);
}

std::string GenTimeValue(std::string_view hex) {
  return TimeValue(hex, 4);
}

}  // namespace ber
