/*
 * Checks the text DecodeBer builds from hex input. The output is a root element, then one line per
 * item with pos, datlen, lenpos and datpos attributes, then a closing statistics block. The table
 * cases compare whole documents built by Document and Closing, so any change of attribute order,
 * spacing or CRLF fails them. Other tests call WriteDecoderDocument directly on hand-built
 * OutputList items, stream a large decode through a DocumentSink, and place items at chosen
 * offsets to check how each position number is written.
 */
#include "ber/document_writer.h"
#include "ber/ber_decoder.h"
#include "ber/tlv_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <ostream>

#include "support/param_names.h"

namespace {

using namespace ber;

// Builds the statistics block that closes a successful decode. The code is fixed at 200 with
// description OK, so only the two lengths vary, and every line ends in CRLF.
std::string Closing(int input, int analysed) {
  return "<TESSALY_INFORMATION>\r\n<DECODER_STATISTICS>\r\n<INPUT_DATA_LENGTH>" + std::to_string(input) +
         "</INPUT_DATA_LENGTH>\r\n<ANALYZED_DATA_LENGTH>" + std::to_string(analysed) +
         "</ANALYZED_DATA_LENGTH>\r\n<ERROR_CODE>200</ERROR_CODE>\r\n<ERROR_DESCRIPTION>OK</ERROR_DESCRIPTION>\r\n"
         "</DECODER_STATISTICS>\r\n</TESSALY_INFORMATION>\r\n";
}

// Each expected line gets a CRLF. With no lines and lengths 0 and 0, only the root tags around the
// statistics remain, which is what the no-hex-digits case expects.
std::string Document(const std::vector<std::string>& lines, int input, int analysed) {
  std::string out = "<ASN1_BER_DECODER>\r\n";
  for (const std::string& line : lines) out += line + "\r\n";
  return out + Closing(input, analysed) + "</ASN1_BER_DECODER>\r\n";
}

// The lengths count bytes and can differ. "A000 1603 41263C 0405 ab" holds 10 bytes, but its OCTET
// STRING declares 5 content bytes while only 1 is left. The analysed length therefore stops at 9,
// that item's datpos.
struct WriterCase {
  const char* note;
  const char* input;
  std::vector<std::string> lines;
  int inputLength;
  int analysedLength;
};

void PrintTo(const WriterCase& c, std::ostream* os) {
  *os << c.note;
}

class DocumentWriterTest : public testing::TestWithParam<WriterCase> {};

TEST_P(DocumentWriterTest, ExactDocument) {
  const WriterCase& c = GetParam();
  // DecodeBer returns an optional string, so this comparison also fails when no document comes
  // back at all.
  EXPECT_EQ(DecodeBer(c.input), Document(c.lines, c.inputLength, c.analysedLength));
}

// In the worked example the outer 30 0D opens at offset 0 with 13 content bytes. The inner 30 80
// is indefinite, so its datlen reads 0. The end-of-contents 00 00 at offsets 10 and 11 writes no
// line of its own but closes that SEQUENCE before [0] at 12. In these cases INTEGER, BOOLEAN, NULL
// and IA5 String carry an escaped dr attribute and the other types carry none.
const WriterCase kWriterCases[] = {
    {"worked example",
     "30 0D 02 01 05 30 80 01 01 FF 00 00 80 01 07",
     {R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="0.0" datlen="13" lenpos="1" datpos="2">)",
      R"(<UNIVERSAL_PRIMITIVE_INTEGER pos="2.0" datlen="1" lenpos="3" datpos="4" dr="&#32;&#40;5&#41;">05</UNIVERSAL_PRIMITIVE_INTEGER>)",
      R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="5.0" datlen="0" lenpos="6" datpos="7">)",
      R"(<UNIVERSAL_PRIMITIVE_BOOLEAN pos="7.0" datlen="1" lenpos="8" datpos="9" dr="&#32;&#40;true&#41;">FF</UNIVERSAL_PRIMITIVE_BOOLEAN>)",
      "</UNIVERSAL_CONSTRUCTED_SEQUENCE>",
      R"(<CONTEXT_PRIMITIVE_0 pos="12.0" datlen="1" lenpos="13" datpos="14">07</CONTEXT_PRIMITIVE_0>)",
      "</UNIVERSAL_CONSTRUCTED_SEQUENCE>"},
     15,
     15},
    {"no hex digits", " \r\n", {}, 0, 0},
    {"single primitive",
     "020105",
     {R"(<UNIVERSAL_PRIMITIVE_INTEGER pos="0.0" datlen="1" lenpos="1" datpos="2" dr="&#32;&#40;5&#41;">05</UNIVERSAL_PRIMITIVE_INTEGER>)"},
     3,
     3},
    {"NULL has an empty dr",
     "0500",
     {R"(<UNIVERSAL_PRIMITIVE_NULL pos="0.0" datlen="0" lenpos="1" datpos="2" dr=""></UNIVERSAL_PRIMITIVE_NULL>)"},
     2,
     2},
    {"no dr for octet string, real, enumerated, tag 0, tag 29 and other classes",
     "0401aa 0900 0A0101 0000 1D00 4101ff 8100 C100",
     {R"(<UNIVERSAL_PRIMITIVE_OCTETSTRING pos="0.0" datlen="1" lenpos="1" datpos="2">aa</UNIVERSAL_PRIMITIVE_OCTETSTRING>)",
      R"(<UNIVERSAL_PRIMITIVE_REAL pos="3.0" datlen="0" lenpos="4" datpos="5"></UNIVERSAL_PRIMITIVE_REAL>)",
      R"(<UNIVERSAL_PRIMITIVE_ENUMERATED pos="5.0" datlen="1" lenpos="6" datpos="7">01</UNIVERSAL_PRIMITIVE_ENUMERATED>)",
      R"(<UNIVERSAL_PRIMITIVE_0 pos="8.0" datlen="0" lenpos="9" datpos="10"></UNIVERSAL_PRIMITIVE_0>)",
      R"(<UNIVERSAL_PRIMITIVE_29 pos="10.0" datlen="0" lenpos="11" datpos="12"></UNIVERSAL_PRIMITIVE_29>)",
      R"(<APPLICATION_PRIMITIVE_1 pos="12.0" datlen="1" lenpos="13" datpos="14">ff</APPLICATION_PRIMITIVE_1>)",
      R"(<CONTEXT_PRIMITIVE_1 pos="15.0" datlen="0" lenpos="16" datpos="17"></CONTEXT_PRIMITIVE_1>)",
      R"(<PRIVATE_PRIMITIVE_1 pos="17.0" datlen="0" lenpos="18" datpos="19"></PRIVATE_PRIMITIVE_1>)"},
     19,
     19},
    {"levels falling back several steps close innermost first",
     "3008 3006 3004 3002 0500 020100",
     {R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="0.0" datlen="8" lenpos="1" datpos="2">)",
      R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="2.0" datlen="6" lenpos="3" datpos="4">)",
      R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="4.0" datlen="4" lenpos="5" datpos="6">)",
      R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="6.0" datlen="2" lenpos="7" datpos="8">)",
      R"(<UNIVERSAL_PRIMITIVE_NULL pos="8.0" datlen="0" lenpos="9" datpos="10" dr=""></UNIVERSAL_PRIMITIVE_NULL>)",
      "</UNIVERSAL_CONSTRUCTED_SEQUENCE>", "</UNIVERSAL_CONSTRUCTED_SEQUENCE>", "</UNIVERSAL_CONSTRUCTED_SEQUENCE>",
      "</UNIVERSAL_CONSTRUCTED_SEQUENCE>",
      R"(<UNIVERSAL_PRIMITIVE_INTEGER pos="10.0" datlen="1" lenpos="11" datpos="12" dr="&#32;&#40;0&#41;">00</UNIVERSAL_PRIMITIVE_INTEGER>)"},
     13,
     13},
    {"empty construction, cut-off content, escaped string value",
     "A000 1603 41263C 0405 ab",
     {R"(<CONTEXT_CONSTRUCTED_0 pos="0.0" datlen="0" lenpos="1" datpos="2">)", "</CONTEXT_CONSTRUCTED_0>",
      R"(<UNIVERSAL_PRIMITIVE_IA5_STRING pos="2.0" datlen="3" lenpos="3" datpos="4" dr="&#32;&#40;A&#38;&#60;&#41;">41263C</UNIVERSAL_PRIMITIVE_IA5_STRING>)",
      R"(<UNIVERSAL_PRIMITIVE_OCTETSTRING pos="7.0" datlen="5" lenpos="8" datpos="9">ab</UNIVERSAL_PRIMITIVE_OCTETSTRING>)"},
     10,
     9},
    {"unterminated indefinite construction stays open to the end",
     "3080 3080 020101",
     {R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="0.0" datlen="0" lenpos="1" datpos="2">)",
      R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="2.0" datlen="0" lenpos="3" datpos="4">)",
      R"(<UNIVERSAL_PRIMITIVE_INTEGER pos="4.0" datlen="1" lenpos="5" datpos="6" dr="&#32;&#40;1&#41;">01</UNIVERSAL_PRIMITIVE_INTEGER>)",
      "</UNIVERSAL_CONSTRUCTED_SEQUENCE>", "</UNIVERSAL_CONSTRUCTED_SEQUENCE>"},
     7,
     7},
};

INSTANTIATE_TEST_SUITE_P(Cases, DocumentWriterTest, testing::ValuesIn(kWriterCases), testsupport::NoteName{});

// Item 1 claims level 3 while only the level-0 SEQUENCE is open. The expected text shows it
// written directly inside that SEQUENCE and closed before it. The GeneralError status turns the
// 200/OK pair into 601 and General Error, and a document is still returned.
TEST(DocumentWriterBasicsTest, ItemAboveTheCurrentDepthIsWrittenAtThatDepth) {
  std::vector<OutputList> items(2);
  items[0].type = 1;
  items[0].number = 16;
  items[1].number = 5;
  items[1].level = 3;
  items[1].pclass = 2;
  const std::optional<std::string> document = WriteDecoderDocument(items, 4, 4, DecodeStatus::GeneralError());
  ASSERT_TRUE(document);
  EXPECT_NE(document->find("<UNIVERSAL_CONSTRUCTED_SEQUENCE pos=\"0.0\" datlen=\"0\" lenpos=\"0\" datpos=\"0\">\r\n"
                           "<UNIVERSAL_PRIMITIVE_NULL pos=\"2.0\""),
            std::string::npos);
  EXPECT_NE(document->find("</UNIVERSAL_PRIMITIVE_NULL>\r\n</UNIVERSAL_CONSTRUCTED_SEQUENCE>\r\n<TESSALY_INFORMATION>"),
            std::string::npos);
  EXPECT_NE(document->find("<ERROR_CODE>601</ERROR_CODE>\r\n<ERROR_DESCRIPTION>General Error</ERROR_DESCRIPTION>"),
            std::string::npos);
}

// Appends every chunk and counts the calls. It returns false once more than refuseAfter chunks
// have arrived, which the refusing case shows makes DecodeBer fail. The default of 1 << 30 keeps
// that from happening here.
class CollectingSink : public DocumentSink {
 public:
  bool Write(std::string_view chunk) override {
    ++chunks;
    text += chunk;
    return chunks <= refuseAfter;
  }
  std::string text;
  int chunks = 0;
  int refuseAfter = 1 << 30;
};

TEST(DocumentWriterBasicsTest, StreamedDocumentEqualsTheWholeText) {
  // Well over one chunk, with deep nesting so end tags straddle chunk borders.
  std::string hex;
  // 3000 indefinite SEQUENCEs nest 3000 levels deep. Then 40000 five-byte OCTET STRINGs add 200000
  // bytes of items, and 3000 end-of-contents pairs close the levels again.
  for (int i = 0; i < 3000; ++i) hex += "3080";
  for (int i = 0; i < 40000; ++i) hex += "0403414243";
  for (int i = 0; i < 3000; ++i) hex += "0000";
  const std::optional<std::string> whole = DecodeBer(hex);
  ASSERT_TRUE(whole);
  CollectingSink sink;
  ASSERT_TRUE(DecodeBer(hex, sink));
  EXPECT_GT(sink.chunks, 1);
  EXPECT_EQ(sink.text, *whole);

  CollectingSink refusing;
  refusing.refuseAfter = 1;
  // This sink accepts chunk 1 and refuses chunk 2, after which the decode must report failure.
  EXPECT_FALSE(DecodeBer(hex, refusing));
}

// Positions whose digit counts grow between pos, lenpos and datpos, each number
// written in place in the start tag.
struct PositionRow {
  const char* note;
  std::uint32_t position;  // where the item starts
  const char* header;      // its identifier and length octets, as hex
  // Counts of header octets: lenpos is position plus identifierBytes, and datpos adds lengthBytes
  // to that.
  std::uint32_t identifierBytes;
  std::uint32_t lengthBytes;
};

void PrintTo(const PositionRow& row, std::ostream* os) {
  *os << row.note;
}

class WriterPositionTest : public testing::TestWithParam<PositionRow> {};

// OCTET STRINGs of zeros filling exactly `bytes` (0, or at least 2) as hex.
std::string FillerHex(std::uint32_t bytes) {
  std::string hex;
  while (bytes > 0) {
    // Two-octet long form where the rest allows it, else the short form.
    const std::uint32_t content = bytes >= 4 + 128 ? std::min<std::uint32_t>(bytes - 4, 0xFFFF) : bytes - 2;
    // The long form needs at least 128 content bytes plus a 4-byte header. It is skipped when it
    // would leave exactly 1 byte, which no item can fill. For 65540 bytes the content caps at
    // 0xFFFF and would leave 1, so the short form takes 129 bytes first and 65411 remain.
    if (bytes >= 4 + 128 && bytes - 4 - content != 1) {
      char header[16];
      // Length octet 82 means two length octets follow, so this header is the 4 bytes the
      // arithmetic above subtracts.
      std::snprintf(header, sizeof header, "0482%04X", content);
      hex += header;
      hex.append(2 * std::size_t{content}, '0');
      bytes -= 4 + content;
    } else {
      const std::uint32_t shortContent = std::min<std::uint32_t>(bytes - 2, 127);
      char header[8];
      // One length octet of at most 127, so a 2-byte header.
      std::snprintf(header, sizeof header, "04%02X", shortContent);
      hex += header;
      hex.append(2 * std::size_t{shortContent}, '0');
      bytes -= 2 + shortContent;
    }
  }
  return hex;
}

TEST_P(WriterPositionTest, DigitsOfAllThreePositions) {
  const PositionRow& row = GetParam();
  // The item under test gets one content byte, 05, so datlen is 1. The search matches only the
  // attributes, not the tag name.
  const std::string hex = FillerHex(row.position) + row.header + "05";
  const std::optional<std::string> document = DecodeBer(hex);
  ASSERT_TRUE(document.has_value());
  const std::uint32_t lenpos = row.position + row.identifierBytes;
  const std::string expected = " pos=\"" + std::to_string(row.position) + ".0\" datlen=\"1\" lenpos=\"" +
                               std::to_string(lenpos) + "\" datpos=\"" + std::to_string(lenpos + row.lengthBytes) +
                               "\"";
  EXPECT_NE(document->find(expected), std::string::npos) << expected;
}

// Each position sits next to a digit-count boundary. For example, 997 plus the three identifier
// octets 1F 81 00 gives lenpos 1000. 99996 gives lenpos 99997 and datpos 100000, and 1999998 gives
// 1999999 and 2000002.
const PositionRow kPositionRows[] = {
    {"first item, one digit each", 0, "0401", 1, 1},
    {"datpos gains a digit", 8, "048101", 1, 2},
    {"lenpos gains a digit", 99, "0401", 1, 1},
    {"three-octet identifier carries into four digits", 997, "1F810001", 3, 1},
    {"carry through every digit to six digits", 99996, "04820001", 1, 3},
    {"carry through several nines", 1999998, "04820001", 1, 3},
    {"no carry", 120, "0401", 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Positions, WriterPositionTest, testing::ValuesIn(kPositionRows), testsupport::NoteName{});

}  // namespace
