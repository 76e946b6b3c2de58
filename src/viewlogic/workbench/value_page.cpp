/*
 * Turns hex typed on the value page into the readable value of the chosen converter.
 * ValuePageOutput cleans the input to hex, calls the matching ber converter and maps a missing
 * result to "Error". Integers go through SignedDecimal, which reads the digits as big-endian two's
 * complement and prints them with GMP. BigInteger ties an mpz_t's init and clear to its scope.
 */
#include "viewlogic/workbench/value_page.h"

#include <gmp.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ber/hex_text.h"
#include "ber/value_converters.h"

namespace viewlogic {

namespace {

const char* const kError = "Error";

// Copying is deleted because a copied mpz_t would be cleared twice.
struct BigInteger {
  BigInteger() { mpz_init(value); }
  ~BigInteger() { mpz_clear(value); }
  BigInteger(const BigInteger&) = delete;
  BigInteger& operator=(const BigInteger&) = delete;
  mpz_t value;
};

std::string OrError(const std::optional<std::string>& text) {
  return text ? *text : std::string(kError);
}

}  // namespace

std::string SignedDecimal(std::string_view hexDigits) {
  std::vector<uint8_t> bytes;
  bytes.reserve(hexDigits.size() / 2);
  // Digits are read in pairs; an odd final digit is dropped.
  for (size_t i = 0; i + 1 < hexDigits.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(ber::HexDigitValue(hexDigits[i]) << 4 | ber::HexDigitValue(hexDigits[i + 1])));
  if (bytes.empty()) return "0";
  // The top bit of the first byte is the sign of the two's-complement value.
  const bool negative = bytes.front() & 0x80;
  if (negative) {
    // Magnitude of a negative number: invert and add one.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(~b);
    // For FF 38, inverting gives 00 C7 and adding one gives 00 C8, which is 200, so the result is
    // -200.
    for (size_t i = bytes.size(); i-- > 0;)
      if (++bytes[i] != 0) break;
  }
  // GMP turns the number into decimal by divide and conquer, in less than quadratic
  // time: content of a megabyte takes a fraction of a second, not hours.
  BigInteger magnitude;
  // One-byte words, most significant first, with no nail bits.
  mpz_import(magnitude.value, bytes.size(), 1, 1, 1, 0, bytes.data());
  // mpz_sizeinbase may be one too large; the extra room holds the terminator and, when negative,
  // the '-' sign.
  std::string digits(mpz_sizeinbase(magnitude.value, 10) + 2, '\0');
  const size_t start = negative ? 1 : 0;
  if (negative) digits[0] = '-';
  mpz_get_str(digits.data() + start, 10, magnitude.value);
  // Trims to the digits actually written, since the size estimate may have been one too large.
  digits.resize(start + std::char_traits<char>::length(digits.data() + start));
  return digits;
}

std::string ValuePageOutput(ValueConverter converter, std::string_view inputText) {
  const std::string hex = ber::CleanHex(inputText, true);
  switch (converter) {
    case ValueConverter::Boolean: {
      const std::optional<std::string> flag = ber::BooleanValue(hex);
      if (!flag) return kError;
      // Only the flag "01" reads as true; any other flag reads as false.
      return *flag == "01" ? "true" : "false";
    }
    case ValueConverter::Integer: {
      const std::optional<std::string> digits = ber::IntegerValue(hex);
      // A missing or empty digit string is an error rather than 0.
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
  // Reached only for a converter value outside the cases above.
  return kError;
}

}  // namespace viewlogic
