/*
 * Checks the tag-naming functions, the renderer of universal values and the escaping of values
 * that have been rendered. The element name must be the class name, the type name and the number
 * name joined by underscores. RenderValue returns an optional text, usually with a leading blank,
 * and nullopt for types or content it does not render. EscapeChars is compared with PlainEscape
 * over every byte value. AppendEscapedValue is checked against that escaping of RenderValue's
 * output for each universal number and each shape of data in the table.
 */
#include "ber/escaped_value.h"
#include "ber/hex_text.h"
#include "ber/tag_names.h"
#include "ber/value_render.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace {

using namespace ber;

// ClassName and TypeName fall back to the decimal number when a value has no name, except that
// ClassName(255) gives the end-of-contents marker. NumberName names numbers only under class 0 in
// these cases. There, 11 and 28 both give RESERVED, while 0, 29 and 30 stay numeric.
TEST(TagNamesTest, NamingFunctions) {
  EXPECT_EQ(ClassName(0), "UNIVERSAL");
  EXPECT_EQ(ClassName(3), "PRIVATE");
  EXPECT_EQ(ClassName(255), "!EOC");
  EXPECT_EQ(ClassName(7), "7");
  EXPECT_EQ(TypeName(0), "PRIMITIVE");
  EXPECT_EQ(TypeName(1), "CONSTRUCTED");
  EXPECT_EQ(TypeName(2), "2");
  EXPECT_EQ(TypeName(255), "255");
  EXPECT_EQ(NumberName(2, 5), "5");
  EXPECT_EQ(NumberName(0, 0), "0");
  EXPECT_EQ(NumberName(0, 30), "30");
  EXPECT_EQ(NumberName(0, 29), "29");
  EXPECT_EQ(NumberName(0, 7), "OBJECT_DESCRIPTOR");
  EXPECT_EQ(NumberName(0, 11), "RESERVED");
  EXPECT_EQ(NumberName(0, 28), "RESERVED");
  EXPECT_EQ(NumberName(255, 0), "!EOC");
  EXPECT_EQ(NumberName(1, 16), "16");
}

// Every pairing of class, type and number is crossed, including the largest 32-bit number.
// AppendElementName must equal the concatenation of the three names and add nothing else.
TEST(TagNamesTest, ElementNameMatchesTheNamingFunctions) {
  for (int tagClass : {0, 1, 2, 3}) {
    for (int type : {0, 1}) {
      for (int number : {0, 1, 16, 28, 29, 128, 2147483647}) {
        std::string name;
        AppendElementName(name, tagClass, type, number);
        EXPECT_EQ(name, ClassName(tagClass) + "_" + TypeName(type) + "_" + NumberName(tagClass, number));
      }
    }
  }
}

// Empty content gives nullopt for BOOLEAN, INTEGER and OBJECT_ID, an empty string for NULL and "
// ()" for IA5_STRING. An INTEGER of five bytes is not turned into a number: it gives "(40 bit
// integer)", which is 5 × 8 bits, with no leading blank. For the bit string "0780", the first byte
// gives 7 unused bits, so the single content byte 80 leaves one bit. "07" alone has no content
// byte and gives nullopt.
TEST(RenderValueTest, UniversalValues) {
  struct Row {
    const char* type;
    const char* data;
    std::optional<std::string> value;
  };
  const Row rows[] = {
      {"BOOLEAN", "FF", " (true)"},
      {"BOOLEAN", "00", " (false)"},
      {"BOOLEAN", "01", " (true)"},
      {"BOOLEAN", "", std::nullopt},
      {"INTEGER", "05", " (5)"},
      {"INTEGER", "FF", " (-1)"},
      {"INTEGER", "00FF", " (255)"},
      {"INTEGER", "80000000", " (-2147483648)"},
      {"INTEGER", "0102030405", "(40 bit integer)"},
      {"INTEGER", "", std::nullopt},
      {"NULL", "", ""},
      {"IA5_STRING", "414243", " (ABC)"},
      {"IA5_STRING", "", " ()"},
      {"OBJECT_DESCRIPTOR", "41", " (A)"},
      {"NUMERIC_STRING", "3132", " (12)"},
      {"OBJECT_ID", "2A864886F70D", " (1 2 840 113549 )"},
      {"OBJECT_ID", "", std::nullopt},
      {"BITSTRING", "0780", " (01 [1])"},
      {"BITSTRING", "07", std::nullopt},
      {"UTC_TIME", "3931303530363233343534305A", " (91/05/06 23:45:40 Z)"},
      {"GENERALIZED_TIME", "31393835313130363231303632372E335A", " (1985/11/06 21:06:27 .3Z)"},
      {"OCTETSTRING", "41", std::nullopt},
      {"ENUMERATED", "01", std::nullopt},
      {"REAL", "00", std::nullopt},
      {"EXTERNAL", "", std::nullopt},
      {"RESERVED", "00", std::nullopt},
      {"SEQUENCE", "", std::nullopt},
      {"SET", "", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(RenderValue(row.type, row.data), row.value) << row.type << " " << row.data;
}

// The document's escaping, written out plainly: letters and digits stay, other
// printable and 8-bit characters become decimal references, control characters go.
std::string PlainEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // The `code < 128` test keeps bytes 128 to 255 escaped even if the locale calls them letters.
    // Bytes below 32 are dropped, while 127 is at least 32 and becomes "&#127;".
    if (std::isalnum(code) && code < 128)
      out += c;
    else if (code >= 32)
      out += "&#" + std::to_string(code) + ";";
  }
  return out;
}

TEST(EscapeCharsTest, EveryCharacterAsTheDocumentEscapesIt) {
  std::string all;
  // 256 byte values repeated 40 times give 10,240 characters, each byte value appearing 40 times.
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  // Long enough to cross the escaper's internal buffer several times.
  std::string text;
  for (int k = 0; k < 40; ++k) text += all;
  EXPECT_EQ(EscapeChars(text), PlainEscape(text));
}

struct ValueRow {
  const char* note;
  std::string data;  // content as the scanner hands it: hex digits
};

class EscapedValueTest : public testing::TestWithParam<ValueRow> {};

// Every universal number against RenderValue of its name, escaped: the direct
// paths for integers, bit strings and character strings must give the same text.
TEST_P(EscapedValueTest, SameAsTheRenderedValueEscaped) {
  const std::string& data = GetParam().data;
  // Numbers 0 to 31 cover every low-tag universal number. Where UniversalTypeName is empty or
  // RenderValue gives nullopt, `expected` stays empty. AppendEscapedValue must then return false
  // and append nothing.
  for (std::int32_t number = 0; number <= 31; ++number) {
    const std::string_view name = UniversalTypeName(number);
    std::optional<std::string> expected;
    if (!name.empty()) {
      if (const std::optional<std::string> value = RenderValue(name, data)) expected = PlainEscape(*value);
    }
    // The "<kept>" prefix proves the value is appended and that text already in `out` is left
    // untouched.
    std::string out = "<kept>";
    const bool rendered = AppendEscapedValue(out, number, data);
    EXPECT_EQ(rendered, expected.has_value()) << "number " << number;
    EXPECT_EQ(out, "<kept>" + expected.value_or("")) << "number " << number;
  }
}

// The first byte is set by the caller so that it can serve as a bit string's unused count (0 or 3)
// or a leading character. Later bytes follow (i*37+11)&0xFF: i=1 gives 48 and i=2 gives 85. Across
// many values of i these reach control, printable and 8-bit bytes.
std::string LongHex(std::size_t bytes, unsigned first) {
  std::string raw;
  raw += static_cast<char>(first);
  for (std::size_t i = 1; i < bytes; ++i) raw += static_cast<char>((i * 37 + 11) & 0xFF);
  return BytesToHex(raw);
}

const ValueRow kValueRows[] = {
    {"empty", ""},
    {"one zero byte", "00"},
    {"one byte with the top bit", "FF"},
    {"four bytes negative", "80000001"},
    {"five bytes", "0102030405"},
    {"lower case hex", "ff7f"},
    {"two bytes, seven unused bits", "0780"},
    {"unused bits not zero", "0781"},
    {"unused count above seven", "08FF"},
    {"unused count alone", "03"},
    {"no unused bits, one byte", "00A5"},
    {"text with control characters, zeros and 8-bit", "41001F7E7FE4263C"},
    {"odd digit count", "41424"},
    {"blanks inside", "41 42"},
    {"time", "3931303530363233343534305A"},
    {"time with fraction and offset", "31393835313130363231303632372E332B30313030"},
    {"time without seconds", "393130353036323334355A"},
    {"time of three characters", "313233"},
    {"time with a zero and a control character", "3931003035061A"},
    {"time longer than the stack holds", LongHex(65, 0x31)},
    {"time exactly as long as the stack holds", LongHex(64, 0x31)},
    {"object identifier", "2A864886F70D010101"},
    {"bit string of a 2048-bit key", LongHex(271, 0)},
    {"bit string with three unused bits", LongHex(33, 3) + "F8"},
    {"long text", LongHex(3000, 0x41)},
};
INSTANTIATE_TEST_SUITE_P(Shapes, EscapedValueTest, testing::ValuesIn(kValueRows), testsupport::NoteName());

}  // namespace
