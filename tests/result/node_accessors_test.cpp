/*
 * Checks the accessors that read a decoder element through pugixml. Position and length attributes
 * become numbers, and decimal texts parse within the int64 range. Display names and value texts
 * are tested under the loader's parse flags and pugixml's default ones. Descriptions are decoded a
 * second time after the parser, and hex byte strings become text. Each table row holds one input
 * with every expected answer beside it.
 */
#include "result/node_accessors.h"
#include "result/xml_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace result {
namespace {

// The loader keeps text that starts an element as the element's value.
constexpr unsigned kLoaderFlags = pugi::parse_default | pugi::parse_embed_pcdata;

// Parses one element, with the loader's flags unless told otherwise, and keeps the DOM alive.
class Element {
 public:
  // A parse failure fails the test and names the XML.
  explicit Element(const std::string& xml, unsigned flags = kLoaderFlags) {
    EXPECT_TRUE(m_dom.load_string(xml.c_str(), flags)) << xml;
  }
  pugi::xml_node Node() const { return m_dom.document_element(); }

 private:
  pugi::xml_document m_dom;
};

// The rows fit these rules: BytePos and BitOffset read the two sides of "byte.bit" and need the
// point; for a Tlv element, one with lenpos, the header is lenpos minus the byte position (0
// without one), the length field is datpos minus lenpos, unreadable numbers count as 0, and the
// total is their sum with datlen. For example pos 100, lenpos 101, datpos 104, datlen 70000 give 1
// + 3 + 70000 = 70004; "7." with lenpos "x" gives a header of 0 - 7 = -7.
TEST(NodeAccessorsTest, PositionsAndLengths) {
  const struct {
    const char* xml;
    const char* posText;
    std::optional<std::int32_t> bytePos;
    std::optional<int> bitOffset;
    std::int64_t header, lengthField, data, total;
    ElementKind kind;
  } rows[] = {
      {R"(<A pos="24.0" datlen="3" lenpos="25" datpos="26"/>)", "24.0", 24, 0, 1, 1, 3, 5, ElementKind::Tlv},
      {R"(<A pos="100.0" datlen="70000" lenpos="101" datpos="104"/>)", "100.0", 100, 0, 1, 3, 70000, 70004,
       ElementKind::Tlv},
      {R"(<A pos="3.5" datlen="13"/>)", "3.5", 3, 5, 0, 0, 13, 13, ElementKind::Field},
      {R"(<A pos="7." datlen="abc" lenpos="x" datpos="9"/>)", "7.", 7, std::nullopt, -7, 9, 0, 2, ElementKind::Tlv},
      {R"(<A pos="x.0" datlen="-2" lenpos="4" datpos="5"/>)", "x.0", std::nullopt, 0, 0, 1, -2, -1, ElementKind::Tlv},
      {R"(<A pos="12" lenpos="13" datpos="14"/>)", "12", std::nullopt, std::nullopt, 0, 1, 0, 1, ElementKind::Tlv},
      {R"(<A datlen="2"/>)", "", std::nullopt, std::nullopt, 0, 0, 2, 2, ElementKind::Field},
      {R"(<A pos="99999999999.0" lenpos="1"/>)", "99999999999.0", std::nullopt, 0, 0, -1, 0, -1, ElementKind::Tlv},
  };
  for (const auto& row : rows) {
    const Element element(row.xml);
    const pugi::xml_node e = element.Node();
    EXPECT_EQ(PosText(e), row.posText) << row.xml;
    EXPECT_EQ(BytePos(e), row.bytePos) << row.xml;
    EXPECT_EQ(BitOffset(e), row.bitOffset) << row.xml;
    EXPECT_EQ(HeaderLength(e), row.header) << row.xml;
    EXPECT_EQ(LengthFieldSize(e), row.lengthField) << row.xml;
    EXPECT_EQ(DataLength(e), row.data) << row.xml;
    EXPECT_EQ(TotalLength(e), row.total) << row.xml;
    EXPECT_EQ(NodeKind(e), row.kind) << row.xml;
  }
  EXPECT_EQ(NodeKind(pugi::xml_node()), ElementKind::Field);
  EXPECT_EQ(TotalLength(pugi::xml_node()), 0);
}

// ParseDecimal takes an optional minus and decimal digits only; leading zeros are fine, a plus, a
// space or a point gives nothing, and so does anything outside the int64 range, which the rows
// probe at both ends exactly.
TEST(NodeAccessorsTest, DecimalTexts) {
  const struct {
    const char* text;
    std::optional<std::int64_t> value;
  } rows[] = {
      {"0", 0},
      {"-0", 0},
      {"0042", 42},
      {"-17", -17},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1.0", std::nullopt},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775808", INT64_MIN},
      {"-9223372036854775809", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(ParseDecimal(row.text), row.value) << row.text;
}

// The same answers whether an element's leading text is its value (the loader's
// way) or a node of its own.
TEST(NodeAccessorsTest, NamesAndValues) {
  const struct {
    const char* xml;
    const char* name;
    const char* value;
    bool hasValue;
    bool constructed;
  } rows[] = {
      {"<dummy_tag_inserted_by_tessaly/>", "NULL", " ", false, false},
      {"<NULL/>", "NULL", " ", false, false},
      {"<UNIVERSAL_PRIMITIVE_OCTET_STRING>0A1B</UNIVERSAL_PRIMITIVE_OCTET_STRING>", "UNIVERSAL_PRIMITIVE_OCTET_STRING",
       "0A1B", true, false},
      {"<S><I>01</I></S>", "S", " ", false, true},
      {"<L>ab<I>01</I></L>", "L", "ab", true, false},
      {"<T><I>01</I>ab</T>", "T", " ", false, true},
      {"<C><![CDATA[x<y]]></C>", "C", "x<y", true, false},
  };
  // Across both flag sets: a missing value reads as a single space, the inserted dummy tag shows
  // as NULL, CDATA counts as value text, and an element with a child is constructed unless it
  // opens with text, which then is its value (L).
  for (const unsigned flags : {kLoaderFlags, pugi::parse_default}) {
    for (const auto& row : rows) {
      const Element element(row.xml, flags);
      EXPECT_EQ(DisplayName(element.Node()), row.name) << row.xml;
      EXPECT_EQ(ValueText(element.Node()), row.value) << row.xml << " flags " << flags;
      EXPECT_EQ(HasValueText(element.Node()), row.hasValue) << row.xml << " flags " << flags;
      EXPECT_EQ(IsConstructed(element.Node()), row.constructed) << row.xml << " flags " << flags;
      EXPECT_EQ(NodeText(element.Node()), row.hasValue ? row.value : "") << row.xml << " flags " << flags;
    }
  }
  EXPECT_EQ(DisplayName(pugi::xml_node()), "");
}

TEST(NodeAccessorsTest, DescriptionDecodesReferencesAfterTheParser) {
  // The left column is the attribute as written in the file: the parser
  // decodes once, DescriptionText decodes the named and decimal references again.
  const struct {
    const char* attribute;
    const char* description;
  } rows[] = {
      {"&#32;&#40;5&#41;", " (5)"},
      {"&#32;&#40;true&#41;", " (true)"},
      {"&#38;amp;&#38;lt;&#38;gt;&#38;quot;", "&<>\""},
      {"a&#38;b", "a&b"},                    // an ampersand that starts nothing stays
      {"&#38;#65;&#38;#233;", "A\xC3\xA9"},  // decimal references, as UTF-8
      {"&#38;#x41;", "&#x41;"},              // hexadecimal ones are not decoded
      {"&#38;#;&#38;#12", "&#;&#12"},        // incomplete references stay
      {"&#38;#0;", "&#0;"},
      {"&#38;amp;lt;", "&lt;"},  // one pass only
      {"", ""},
  };
  for (const auto& row : rows) {
    const Element element(std::string("<A dr=\"") + row.attribute + "\"/>");
    EXPECT_EQ(DescriptionText(element.Node()), row.description) << row.attribute;
  }
  // With no dr attribute the description is a single space, as a missing value is.
  EXPECT_EQ(DescriptionText(Element("<A/>").Node()), " ");
}

// HexToText reads each pair of hex digits as a Latin-1 byte and writes UTF-8; HexToAscii does the
// same except that CR and LF come out as 0x7F bytes in the row shown.
TEST(NodeAccessorsTest, HexConversions) {
  const struct {
    const char* hex;
    const char* text;
    const char* ascii;
  } rows[] = {
      {"414243", "ABC", "ABC"},
      {"41 42-4", "AB", "AB"},  // non-hex skipped, odd digit ignored
      {"0D0A41", "\r\nA",
       "\x7F\x7F"
       "A"},
      {"E9", "\xC3\xA9", "\xC3\xA9"},  // Latin-1 code E9 as UTF-8
      {"", "", ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(HexToText(row.hex), row.text) << row.hex;
    EXPECT_EQ(HexToAscii(row.hex), row.ascii) << row.hex;
  }
  // A zero byte stays in the text, hence the explicit length-2 string.
  EXPECT_EQ(HexToText("0041"), std::string("\0A", 2));
}

}  // namespace
}  // namespace result
