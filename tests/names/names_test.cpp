// Object identifier names from OpenSSL's object database and character strings read as
// UTF-8, alone and on the elements of a real decoder document.
#include "names/node_names.h"
#include "names/oid_names.h"
#include "names/readable_text.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <optional>
#include <ostream>
#include <string>

namespace names {

// Lets googletest print an OidName as "short / long" when a comparison of optional names fails.
void PrintTo(const OidName& name, std::ostream* out) {
  *out << name.shortName << " / " << name.longName;
}

namespace {

// One lookup row: expected holds the names OidNameOf must give for dotted, or nullopt when it must
// find no name.
struct OidCase {
  const char* note;
  const char* dotted;
  std::optional<OidName> expected;
};

void PrintTo(const OidCase& row, std::ostream* out) {
  *out << row.note << ": " << row.dotted;
}

class OidNameTest : public testing::TestWithParam<OidCase> {};

// Refused strings are looked up twice as well, so a repeated answer of nullopt must stay nullopt.
TEST_P(OidNameTest, LooksTheIdentifierUp) {
  const OidCase& row = GetParam();
  EXPECT_EQ(OidNameOf(row.dotted), row.expected);
  // The second answer comes from the cache and must be the same.
  EXPECT_EQ(OidNameOf(row.dotted), row.expected);
}

// Rows cover names in the database, well-formed identifiers it lacks and malformed strings.
// "2.5.4.3.999" shows there is no fallback to the known prefix 2.5.4.3. The malformed rows refuse
// empty arcs, a trailing dot, leading zeros, signs, blanks, a single arc, a first arc above two,
// and a long name given in place of numbers.
INSTANTIATE_TEST_SUITE_P(Table, OidNameTest,
                         testing::Values(OidCase{"common name", "2.5.4.3", OidName{"CN", "commonName"}},
                                         OidCase{"rsa with sha256", "1.2.840.113549.1.1.11",
                                                 OidName{"RSA-SHA256", "sha256WithRSAEncryption"}},
                                         OidCase{"ecdsa with sha256", "1.2.840.10045.4.3.2",
                                                 OidName{"ecdsa-with-SHA256", "ecdsa-with-SHA256"}},
                                         OidCase{"unknown arc below a known one", "2.5.4.3.999", std::nullopt},
                                         OidCase{"unknown private enterprise", "1.3.6.1.4.1.99999.1.2.3", std::nullopt},
                                         OidCase{"one arc", "2", std::nullopt}, OidCase{"empty", "", std::nullopt},
                                         OidCase{"empty arc", "2.5..3", std::nullopt},
                                         OidCase{"trailing dot", "2.5.4.3.", std::nullopt},
                                         OidCase{"leading zero", "2.05.4.3", std::nullopt},
                                         OidCase{"first arc above two", "3.5.4.3", std::nullopt},
                                         OidCase{"blanks as the document shows arcs", "2 5 4 3", std::nullopt},
                                         OidCase{"negative arc", "2.5.-4.3", std::nullopt},
                                         OidCase{"long name instead of numbers", "commonName", std::nullopt}),
                         testsupport::NoteName());

// Input text and the string it must decode to, or nullopt when it must be refused; both the
// contents suite and the arc-list suite use it.
struct TextCase {
  const char* note;
  const char* input;
  std::optional<std::string> expected;
};

void PrintTo(const TextCase& row, std::ostream* out) {
  *out << row.note << ": " << row.input;
}

class DottedFromContentsTest : public testing::TestWithParam<TextCase> {};

// Contents are hex in either case, and blanks may appear between octets. The first octet holds two
// arcs: 0x55 is 85, which is 2*40+5, giving "2.5". Later arcs are base-128 groups whose high bit
// marks that more follow, so 86 48 is 6*128+72 = 840.
TEST_P(DottedFromContentsTest, DecodesTheContentOctets) {
  EXPECT_EQ(DottedOidOfContents(GetParam().input), GetParam().expected);
}

// In "arc beyond 64 bits", 0x69 = 105 gives 2.25, and eleven groups then give 15*2^70+1, more than
// 64 bits hold. Refused rows end inside a group (83 has its high bit set), pad an arc with a
// leading 80 group, or give no whole hex octets.
INSTANTIATE_TEST_SUITE_P(
    Table, DottedFromContentsTest,
    testing::Values(TextCase{"common name", "550403", "2.5.4.3"},
                    TextCase{"lower case with blanks", "2a 86 48 86 f7 0d 01 01 0b", "1.2.840.113549.1.1.11"},
                    TextCase{"arc beyond 64 bits", "698F80808080808080808001", "2.25.17708874310761169551361"},
                    TextCase{"unterminated subidentifier", "5504 83", std::nullopt},
                    TextCase{"padded subidentifier", "55 04 80 03", std::nullopt},
                    TextCase{"odd digit count", "55040", std::nullopt}, TextCase{"not hex", "55 0G 03", std::nullopt},
                    TextCase{"empty", "", std::nullopt}),
    testsupport::NoteName());

// Input is the decoder's description text as found in a dr attribute: blanks may come before a
// parenthesised, blank-separated arc list, but no text may follow it.
class DottedFromArcsTest : public testing::TestWithParam<TextCase> {};

TEST_P(DottedFromArcsTest, ReadsTheDescription) {
  EXPECT_EQ(DottedOidOfArcList(GetParam().input), GetParam().expected);
}

// An arc written as -1 refuses the whole list rather than reading as a negative arc. A single arc
// is refused here as it is by OidNameOf.
INSTANTIATE_TEST_SUITE_P(
    Table, DottedFromArcsTest,
    testing::Values(TextCase{"decoder form", " (2 5 4 3 )", "2.5.4.3"},
                    TextCase{"without blanks around", "(1 2 840 113549 1 1 11)", "1.2.840.113549.1.1.11"},
                    TextCase{"oversized arc marked minus one", " (2 5 -1 3 )", std::nullopt},
                    TextCase{"one arc", " (2 )", std::nullopt}, TextCase{"no parentheses", "2 5 4 3", std::nullopt},
                    TextCase{"text after the list", " (2 5 4 3 ) x", std::nullopt},
                    TextCase{"a blank", " ", std::nullopt}),
    testsupport::NoteName());

// The line is "long (short)", or the long name alone when both names are equal.
TEST(OidNameLineTest, ShowsTheShortNameOnlyWhenItDiffers) {
  EXPECT_EQ(OidNameLine({"CN", "commonName"}), "commonName (CN)");
  EXPECT_EQ(OidNameLine({"ecdsa-with-SHA256", "ecdsa-with-SHA256"}), "ecdsa-with-SHA256");
}

// tag is the ASN.1 universal tag number and hex the content octets; expected is the text to show,
// or nullopt when none may be shown.
struct StringCase {
  const char* note;
  int tag;
  const char* hex;
  std::optional<std::string> expected;
};

void PrintTo(const StringCase& row, std::ostream* out) {
  *out << row.note << ": tag " << row.tag << ' ' << row.hex;
}

class ReadableStringTest : public testing::TestWithParam<StringCase> {};

// Only the 8-bit string tags give text, and only when the octets are valid UTF-8; the octets come
// back unchanged.
TEST_P(ReadableStringTest, DecodesValidUtf8OfStringTags) {
  const StringCase& row = GetParam();
  EXPECT_EQ(ReadableStringOf(row.tag, row.hex), row.expected);
}

// The first expected value is split into two literals because in "\xAFcode" the hex escape would
// also take the c. The teletex row shows that UTF-8 is accepted even where the string type allows
// less. Overlong forms, surrogates, code points above U+10FFFF, cut or stray continuation bytes
// and a lone Latin-1 byte are refused. Tags 28 and 30 are refused as well, as are the non-string
// tags 4 and 2.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadableStringTest,
    testing::Values(StringCase{"utf8 string with two byte letters", 12, "C39C6EC3AF636F6465",
                               "\xC3\x9Cn\xC3\xAF"
                               "code"},
                    StringCase{"three and four byte forms", 12, "E282AC F09F9880", "\xE2\x82\xAC\xF0\x9F\x98\x80"},
                    StringCase{"printable string in ascii", 19, "4272657669 6B", "Brevik"},
                    StringCase{"teletex string holding utf8", 20, "C3A9", "\xC3\xA9"},
                    StringCase{"ia5 string", 22, "6140622E6F7267", "a@b.org"},
                    StringCase{"object descriptor", 7, "41", "A"}, StringCase{"empty utf8 string", 12, "", ""},
                    StringCase{"latin1 byte alone", 12, "E9", std::nullopt},
                    StringCase{"overlong slash", 12, "C0AF", std::nullopt},
                    StringCase{"surrogate", 12, "EDA080", std::nullopt},
                    StringCase{"above the last code point", 12, "F4908080", std::nullopt},
                    StringCase{"cut sequence", 12, "E282", std::nullopt},
                    StringCase{"stray continuation byte", 19, "4180", std::nullopt},
                    StringCase{"octet string", 4, "414243", std::nullopt}, StringCase{"integer", 2, "05", std::nullopt},
                    StringCase{"universal string", 28, "00000041", std::nullopt},
                    StringCase{"bmp string", 30, "0041", std::nullopt}, StringCase{"not hex", 12, "4G", std::nullopt}),
    testsupport::NoteName());

// Tab, DEL and the C1 control U+0085 (C2 85) are refused, while é and the no-break space U+00A0,
// also a C2 sequence, pass.
TEST(PrintableTextTest, RejectsControlCharacters) {
  EXPECT_TRUE(IsPrintableText("a\xC3\xA9 b"));
  // The length-3 constructor keeps the NUL; from the literal alone the string would stop at "a".
  EXPECT_FALSE(IsPrintableText(std::string("a\0b", 3)));
  EXPECT_FALSE(IsPrintableText("a\tb"));
  EXPECT_FALSE(IsPrintableText("a\x7F"));
  EXPECT_FALSE(IsPrintableText("a\xC2\x85"));
  EXPECT_TRUE(IsPrintableText("\xC2\xA0"));
}

// Elements as the decoder writes them; each case names one element of this document.
constexpr const char* kDocument = R"xml(<ASN1_BER_DECODER>
<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="0.0" datlen="90" lenpos="1" datpos="2">
<UNIVERSAL_PRIMITIVE_OBJECT_ID pos="2.0" datlen="3" lenpos="3" datpos="4" dr=" (2 5 4 3 )">550403</UNIVERSAL_PRIMITIVE_OBJECT_ID>
<UNIVERSAL_PRIMITIVE_OBJECT_ID pos="7.0" datlen="3" lenpos="8" datpos="9">550403</UNIVERSAL_PRIMITIVE_OBJECT_ID>
<UNIVERSAL_PRIMITIVE_OBJECT_ID pos="12.0" datlen="3" lenpos="13" datpos="14" dr=" (2 5 -1 )">5588</UNIVERSAL_PRIMITIVE_OBJECT_ID>
<UNIVERSAL_PRIMITIVE_OBJECT_ID pos="17.0" datlen="5" lenpos="18" datpos="19" dr=" (2 5 4 3 999 )">5504038767</UNIVERSAL_PRIMITIVE_OBJECT_ID>
<UNIVERSAL_PRIMITIVE_RESERVED pos="23.0" datlen="4" lenpos="24" datpos="25">C39C6EC3AF</UNIVERSAL_PRIMITIVE_RESERVED>
<UNIVERSAL_PRIMITIVE_RESERVED pos="29.0" datlen="4" lenpos="30" datpos="31">00000041</UNIVERSAL_PRIMITIVE_RESERVED>
<UNIVERSAL_PRIMITIVE_PRINTABLE_STRING pos="35.0" datlen="2" lenpos="36" datpos="37" dr=" (Hi)">4869</UNIVERSAL_PRIMITIVE_PRINTABLE_STRING>
<UNIVERSAL_PRIMITIVE_IA5_STRING pos="39.0" datlen="2" lenpos="40" datpos="41" dr=" (__)">0D0A</UNIVERSAL_PRIMITIVE_IA5_STRING>
<UNIVERSAL_PRIMITIVE_OCTETSTRING pos="43.0" datlen="2" lenpos="44" datpos="45">4869</UNIVERSAL_PRIMITIVE_OCTETSTRING>
<CONTEXT_PRIMITIVE_0 pos="47.0" datlen="3" lenpos="48" datpos="49">550403</CONTEXT_PRIMITIVE_0>
<UNIVERSAL_CONSTRUCTED_RESERVED pos="52.0" datlen="2" lenpos="53" datpos="54">
<UNIVERSAL_PRIMITIVE_OCTETSTRING pos="54.0" datlen="0" lenpos="55" datpos="56"/>
</UNIVERSAL_CONSTRUCTED_RESERVED>
</UNIVERSAL_CONSTRUCTED_SEQUENCE>
</ASN1_BER_DECODER>
)xml";

// One element of kDocument and what each helper must give for it: dotted from ElementDottedOid,
// tip from ElementNameTip, nameCell from ElementNameCell and text from ElementReadableText.
struct ElementCase {
  const char* note;
  // Position of the element: its pos attribute.
  const char* pos;
  std::optional<std::string> dotted;
  std::string tip;
  std::string nameCell;
  std::optional<std::string> text;
};

void PrintTo(const ElementCase& row, std::ostream* out) {
  *out << row.note << " at " << row.pos;
}

class ElementNamesTest : public testing::TestWithParam<ElementCase> {
 protected:
  // find_node searches the whole tree depth-first and returns the first node whose pos matches, or
  // an empty node when none does. Nodes without pos read as "" and never match.
  static pugi::xml_node Element(const pugi::xml_document& dom, const char* pos) {
    return dom.find_node([pos](pugi::xml_node node) { return std::string(node.attribute("pos").value()) == pos; });
  }
};

TEST_P(ElementNamesTest, NamesWhatTheUserReads) {
  const ElementCase& row = GetParam();
  pugi::xml_document dom;
  ASSERT_TRUE(dom.load_string(kDocument));
  const pugi::xml_node element = Element(dom, row.pos);
  ASSERT_TRUE(element) << row.pos;
  EXPECT_EQ(ElementDottedOid(element), row.dotted);
  EXPECT_EQ(ElementNameTip(element), row.tip);
  EXPECT_EQ(ElementNameCell(element), row.nameCell);
  EXPECT_EQ(ElementReadableText(element), row.text);
}

// At 2.0 and 7.0 the name is the same with or without the dr description. At 12.0 the description
// holds -1, so the contents 5588 are read instead; they end inside an arc, so nothing is named. At
// 17.0 the dotted form is found, but there is no name for it. At 39.0 the text comes from the
// contents, not from the "__" description. At 29.0 the reserved tag's NUL bytes give nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ElementNamesTest,
    testing::Values(ElementCase{"identifier with its description", "2.0", "2.5.4.3", "2.5.4.3: commonName (CN)",
                                "commonName (CN)", std::nullopt},
                    ElementCase{"identifier without description", "7.0", "2.5.4.3", "2.5.4.3: commonName (CN)",
                                "commonName (CN)", std::nullopt},
                    ElementCase{"oversized arc falls back to malformed contents", "12.0", std::nullopt, "", "",
                                std::nullopt},
                    ElementCase{"unknown identifier", "17.0", "2.5.4.3.999", "", "", std::nullopt},
                    ElementCase{"reserved tag holding printable utf8", "23.0", std::nullopt, "\xC3\x9Cn\xC3\xAF", "",
                                "\xC3\x9Cn\xC3\xAF"},
                    ElementCase{"reserved tag holding control bytes", "29.0", std::nullopt, "", "", std::nullopt},
                    ElementCase{"printable string", "35.0", std::nullopt, "Hi", "", "Hi"},
                    ElementCase{"ia5 string with a line break", "39.0", std::nullopt, "\r\n", "", "\r\n"},
                    ElementCase{"octet string", "43.0", std::nullopt, "", "", std::nullopt},
                    ElementCase{"context tag holding identifier octets", "47.0", std::nullopt, "", "", std::nullopt},
                    ElementCase{"constructed", "52.0", std::nullopt, "", "", std::nullopt},
                    ElementCase{"empty octet string", "54.0", std::nullopt, "", "", std::nullopt}),
    testsupport::NoteName());

// Each é is two bytes, so kMaxTipBytes/2 whole letters fit. The tip must hold exactly those, then
// the ellipsis U+2026 (E2 80 A6).
TEST(ElementNameTipTest, CutsALongTextAtACharacterBoundary) {
  // 600 two-byte letters: 1200 bytes, more than a tooltip holds.
  std::string hex;
  for (int i = 0; i < 600; ++i) hex += "C3A9";
  pugi::xml_document dom;
  pugi::xml_node element = dom.append_child("UNIVERSAL_PRIMITIVE_VISIBLE_STRING");
  element.append_child(pugi::node_pcdata).set_value(hex.c_str());
  const std::string tip = ElementNameTip(element);
  std::string expected;
  for (std::size_t i = 0; i < kMaxTipBytes / 2; ++i) expected += "\xC3\xA9";
  EXPECT_EQ(tip, expected + "\xE2\x80\xA6");
  EXPECT_EQ(ElementReadableText(element)->size(), 1200u) << "only the tooltip is cut";
}

}  // namespace
}  // namespace names
