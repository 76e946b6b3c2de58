#include "viewlogic/workbench/value_page.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ber/hex_text.h"
#include "ber/value_converters.h"

namespace viewlogic {

namespace {

const char* const kError = "Error";

std::string OrError(const std::optional<std::string>& text) {
  return text ? *text : std::string(kError);
}

}  // namespace

std::string SignedDecimal(std::string_view hexDigits) {
  std::vector<uint8_t> bytes;
  bytes.reserve(hexDigits.size() / 2);
  for (size_t i = 0; i + 1 < hexDigits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(ber::HexDigitValue(hexDigits[i]) << 4 | ber::HexDigitValue(hexDigits[i + 1])));
  if (bytes.empty()) return "0";
  const bool negative = bytes.front() & 0x80;
  if (negative) {
    // Magnitude of a negative number: invert and add one.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
    for (size_t i = bytes.size(); i-- > 0;)
      if (++bytes[i] != 0) break;
  }
  // Repeated division by ten of the big-endian magnitude.
  std::string digits;
  size_t first = 0;
  while (first < bytes.size()) {
    unsigned remainder = 0;
    for (size_t i = first; i < bytes.size(); ++i) {
      const unsigned value = remainder << 8 | bytes[i];
      bytes[i] = static_cast<uint8_t>(value / 10);
      remainder = value % 10;
    }
    digits.push_back(static_cast<char>('0' + remainder));
    while (first < bytes.size() && bytes[first] == 0) ++first;
  }
  if (negative) digits.push_back('-');
  std::reverse(digits.begin(), digits.end());
  return digits;
}

std::string ValuePageOutput(ValueConverter converter, std::string_view inputText) {
  const std::string hex = ber::CleanHex(inputText, true);
  switch (converter) {
    case ValueConverter::Boolean: {
      const std::optional<std::string> flag = ber::BooleanValue(hex);
      if (!flag) return kError;
      return *flag == "01" ? "true" : "false";
    }
    case ValueConverter::Integer: {
      const std::optional<std::string> digits = ber::IntegerValue(hex);
      if (!digits || digits->empty()) return kError;
      return SignedDecimal(*digits);
    }
    case ValueConverter::BitString:
      return OrError(ber::BitStringValue(hex));
    case ValueConverter::ObjectId:
      return OrError(ber::ObjectIdValue(hex));
    case ValueConverter::CharSet:
      return ber::CharSetValue(hex);
    case ValueConverter::UtcTime:
      return ber::UnescapeChars(ber::UtcTimeValue(hex));
    case ValueConverter::GenTime:
      return ber::UnescapeChars(ber::GenTimeValue(hex));
  }
  return kError;
}

}  // namespace viewlogic
