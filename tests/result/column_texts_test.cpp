/*
 * Checks how the result view turns document nodes into cell texts. ColumnText serves both the
 * fixed columns, addressed through the Column enum, and additional columns, numbered from
 * kColumnCount in the order the definitions block at the top of the document declares them. Values
 * for additional columns come from an information block found next to each top-level message, and
 * ColumnsWithData reports which of them ever hold one. The tests also cover display order and
 * headers, the width rule for additional columns, and AddInfoText lookups in the text table. Each
 * test loads XML through the DocumentTest fixture and reads Doc().
 */
#include "result/column_texts.h"
#include "result/document_texts.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace result::test {
namespace {

using ColumnTextsTest = DocumentTest;

// ColumnText takes a plain column index so that additional columns, which lie past the enum, fit
// the same call; the cast lets tests name fixed columns by enum.
std::string Cell(const ResultDocument& document, NodeId id, Column column) {
  return ColumnText(document, id, static_cast<int>(column));
}

// The rows cover three nodes: a message, a node whose inserted dummy tag is shown as "NULL", and a
// node with datlen "abc", which is not a number and yields Len 0.0. Only the message gets a
// number. Cells without text show one space, and the dr attribute becomes the description as
// given.
TEST_F(ColumnTextsTest, FixedColumns) {
  ASSERT_EQ(Load("<ASN1_BER_DECODER><M pos=\"0.0\" datlen=\"5\" lenpos=\"1\" datpos=\"2\">"
                 "<dummy_tag_inserted_by_tessaly pos=\"2.0\" datlen=\"13\">0A1B</dummy_tag_inserted_by_tessaly>"
                 "<N pos=\"4.0\" datlen=\"abc\" dr=\"&#32;&#40;5&#41;\"/>"
                 "</M></ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  const struct {
    NodeId id;
    const char* parameter;
    const char* pos;
    const char* len;
    const char* value;
    const char* no;
    const char* description;
  } rows[] = {
      {0, "M", "0.0", "5.0", " ", "0001", " "},
      {1, "NULL", "2.0", "1.5", "0A1B", "", " "},
      {2, "N", "4.0", "0.0", " ", "", " (5)"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Cell(Doc(), row.id, Column::Parameter), row.parameter);
    EXPECT_EQ(Cell(Doc(), row.id, Column::Pos), row.pos);
    EXPECT_EQ(Cell(Doc(), row.id, Column::Len), row.len);
    EXPECT_EQ(Cell(Doc(), row.id, Column::Value), row.value);
    EXPECT_EQ(Cell(Doc(), row.id, Column::No), row.no);
    EXPECT_EQ(Cell(Doc(), row.id, Column::Description), row.description);
  }
}

// The number is the message index plus one, zero-padded to four digits and growing past that, as
// 12345 shows. Numbers are given even for messages whose nodes are not built.
TEST_F(ColumnTextsTest, MessageNumbersArePaddedToFourDigits) {
  std::string xml = "<ASN1_BER_DECODER>";
  for (int i = 0; i < 12345; ++i) xml += "<M/>";
  ASSERT_EQ(Load(xml + "</ASN1_BER_DECODER>"), LoadStatus::Ok);
  EXPECT_EQ(Cell(Doc(), 6, Column::No), "0007");
  EXPECT_EQ(Cell(Doc(), 999, Column::No), "1000");
  EXPECT_EQ(Cell(Doc(), 12344, Column::No), "12345");
  EXPECT_EQ(Cell(Doc(), 0, Column::Len), "");  // not built: over the threshold
}

// Column 4 (No.) always comes first and the additional columns follow it in the order given. The
// fixed columns 0 to 3 and 5 close the row.
TEST_F(ColumnTextsTest, DisplayOrderAndHeaders) {
  EXPECT_EQ(DisplayColumns({}), (std::vector<int>{4, 0, 1, 2, 3, 5}));
  EXPECT_EQ(DisplayColumns({7}), (std::vector<int>{4, 7, 0, 1, 2, 3, 5}));
  ASSERT_EQ(Load("<ASN1_BER_DECODER><TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><Time/>"
                 "</PRE_PROCESSOR_ADDITIONAL_INFO></TESSALY_INFORMATION><M/></ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  std::vector<std::string> headers;
  // The header of an additional column is the element name from the definitions block.
  for (int column : DisplayColumns({kColumnCount})) headers.push_back(ColumnHeader(Doc(), column));
  EXPECT_EQ(headers, (std::vector<std::string>{"No.", "Time", "Parameter", "Pos", "Len", "Value", "Description"}));
}

// Holds three top-level messages, First, Second and Third, the last inside Wrap, which is not
// itself a message. The block before Second holds values for Time and Link and an empty one for
// Unused. The block before Wrap is written in lower case, still counts, and gives Time only.
const char* const kColumnsDocument =
    "<ASN1_BER_DECODER>"
    "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><Time width=\"8\"/><Link width=\"4\"/><Unused/>"
    "</PRE_PROCESSOR_ADDITIONAL_INFO></TESSALY_INFORMATION>"
    "<First pos=\"0.0\"/>"
    "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><V>10:00</V><V>L1</V><V/></PRE_PROCESSOR_ADDITIONAL_INFO></"
    "TESSALY_INFORMATION>"
    "<Second pos=\"1.0\" lenpos=\"2\"><Child pos=\"1.0\">00</Child></Second>"
    "<TESSALY_INFORMATION><pre_processor_additional_info><V>11:00</V></pre_processor_additional_info></"
    "TESSALY_INFORMATION>"
    "<Wrap><Third pos=\"2.0\"/></Wrap>"
    "</ASN1_BER_DECODER>";

TEST_F(ColumnTextsTest, AdditionalColumnsTakeTheBlockBeforeTheMessage) {
  ASSERT_EQ(Load(kColumnsDocument, LoaderSettings{false, true, 500}), LoadStatus::Ok);
  ASSERT_EQ(Doc().Tree().MessageCount(), 3u);
  // Additional column indices follow the definition order: Time, Link, Unused.
  const int time = kColumnCount;
  const int link = kColumnCount + 1;
  const int unused = kColumnCount + 2;
  // The first message's previous sibling is the definition block, which holds no text values.
  EXPECT_EQ(ColumnText(Doc(), 0, time), " ");
  EXPECT_EQ(ColumnText(Doc(), 1, time), "10:00");
  EXPECT_EQ(ColumnText(Doc(), 1, link), "L1");
  EXPECT_EQ(ColumnText(Doc(), 1, unused), " ");
  // An index past the last definition is not an error; it shows a blank.
  EXPECT_EQ(ColumnText(Doc(), 1, kColumnCount + 9), " ");
  // An unwrapped message looks from its wrapper.
  EXPECT_EQ(ColumnText(Doc(), 2, time), "11:00");
  // A block with fewer values than definitions leaves the later columns blank.
  EXPECT_EQ(ColumnText(Doc(), 2, link), " ");
  // Nodes below a message show a blank.
  EXPECT_EQ(ColumnText(Doc(), Doc().Tree().Child(1, 0), time), " ");
  // Holds one flag per additional column: whether any message has a non-empty value in it. Unused
  // only ever gets an empty one.
  EXPECT_EQ(ColumnsWithData(Doc()), (std::vector<bool>{true, true, false}));
}

TEST_F(ColumnTextsTest, MessageWithoutABlockBeforeItTakesTheNextBlock) {
  // The search for a message's block starts at its previous sibling and goes
  // on past the message itself, as the window always read it.
  ASSERT_EQ(Load("<ASN1_BER_DECODER>"
                 "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><Time/></PRE_PROCESSOR_ADDITIONAL_INFO>"
                 "</TESSALY_INFORMATION>"
                 "<A pos=\"0.0\"/><B pos=\"1.0\"/><C pos=\"2.0\"/>"
                 "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><V>12:00</V></PRE_PROCESSOR_ADDITIONAL_INFO>"
                 "</TESSALY_INFORMATION>"
                 "<TESSALY_INFORMATION/><D pos=\"3.0\"/>"
                 "</ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  const int time = kColumnCount;
  // Ids 0 to 3 are A, B, C and D, the only top-level messages.
  const struct {
    NodeId message;
    const char* value;
    const char* note;
  } rows[] = {
      {0, " ", "the definitions block stands before the first message"},
      {1, "12:00", "after a message: the next block after B"},
      {2, "12:00", "two messages share the block after them"},
      {3, " ", "a block without values does not count, and none follows"},
  };
  for (const auto& row : rows) EXPECT_EQ(ColumnText(Doc(), row.message, time), row.value) << row.note;
}

// Text that starts a block counts as its first entry, as a text node always did:
// a definition without a title, a value in the first column.
TEST_F(ColumnTextsTest, TextThatStartsABlockIsItsFirstEntry) {
  ASSERT_EQ(Load("<ASN1_BER_DECODER>"
                 "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO>lead<Time/></PRE_PROCESSOR_ADDITIONAL_INFO>"
                 "</TESSALY_INFORMATION>"
                 "<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO>9:00<V>10:00</V></PRE_PROCESSOR_ADDITIONAL_INFO>"
                 "</TESSALY_INFORMATION>"
                 "<A pos=\"0.0\"/>"
                 "</ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  // The text "lead" takes the first definition slot without a title, so Time moves to the second
  // additional column.
  EXPECT_EQ(ColumnHeader(Doc(), kColumnCount), "");
  EXPECT_EQ(ColumnHeader(Doc(), kColumnCount + 1), "Time");
  // Likewise "9:00" fills the untitled first column and the V element the second.
  EXPECT_EQ(ColumnText(Doc(), 0, kColumnCount), "9:00");
  EXPECT_EQ(ColumnText(Doc(), 0, kColumnCount + 1), "10:00");

  // Text before the definitions: they are not the root's first node, so there are none.
  ASSERT_EQ(Load("<ASN1_BER_DECODER>text<TESSALY_INFORMATION><PRE_PROCESSOR_ADDITIONAL_INFO><Time/>"
                 "</PRE_PROCESSOR_ADDITIONAL_INFO></TESSALY_INFORMATION><A pos=\"0.0\"/></ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  EXPECT_EQ(ColumnHeader(Doc(), kColumnCount), "");
  // The leading text is not counted as a message; only A is.
  EXPECT_EQ(Doc().Tree().MessageCount(), 1u);
}

// The four rows fit the larger of first × second + 10 and third + 20. For example, 8 × 7 + 10 = 66
// beats 30 + 20 = 50, while 0 × 8 + 10 = 10 falls back to 12 + 20 = 32.
TEST(AdditionalColumnWidthTest, FallsBackToTheTitleWhenNarrow) {
  EXPECT_EQ(AdditionalColumnWidth(8, 7, 30), 66);
  EXPECT_EQ(AdditionalColumnWidth(5, 8, 30), 50);
  EXPECT_EQ(AdditionalColumnWidth(4, 8, 30), 50);  // 42 is too narrow: title 30 + 20
  EXPECT_EQ(AdditionalColumnWidth(0, 8, 12), 32);
}

// Information mode gathers, in attribute order, the table entries named by textid, LinkId and
// xTEXTIDlinkid, each followed by a line break. The last attribute yields its entry twice, and
// other="T1" adds nothing. Entry names match case-sensitively, so t1 is ignored, and the first of
// the two K entries wins. The literal backslash-n in the XML becomes a CR LF pair.
TEST_F(ColumnTextsTest, AddInfoTextLooksUpReferencesInTheTextTable) {
  const std::string xml =
      "<ASN1_BER_DECODER>"
      "<M pos=\"0.0\" textid=\"T1\" dr=\"line\\nnext\" LinkId=\"K\" xTEXTIDlinkid=\"T2\" other=\"T1\"/>"
      "<N pos=\"1.0\" textid=\"missing\"/>"
      "<TessalyRequestAddInfo><T1>one\\ntwo</T1><K>link</K><T2>both</T2><t1>wrong case</t1><K>later</K>"
      "</TessalyRequestAddInfo>"
      "</ASN1_BER_DECODER>";
  ASSERT_EQ(Load(xml), LoadStatus::Ok);
  EXPECT_EQ(AddInfoText(Doc(), 0, AddInfoMode::Information), "one\r\ntwo\r\nlink\r\nboth\r\nboth\r\n");
  // A reference missing from the table still gives its line break.
  EXPECT_EQ(AddInfoText(Doc(), 1, AddInfoMode::Information), "\r\n");
  EXPECT_EQ(AddInfoText(Doc(), 0, AddInfoMode::Description), "line\r\nnext");
  // Without a dr attribute, the description is one space.
  EXPECT_EQ(AddInfoText(Doc(), 1, AddInfoMode::Description), " ");

  ASSERT_EQ(Load("<ASN1_BER_DECODER><M pos=\"0.0\" textid=\"T1\"/></ASN1_BER_DECODER>"), LoadStatus::Ok);
  // With no text table in the document, nothing at all is returned.
  EXPECT_EQ(AddInfoText(Doc(), 0, AddInfoMode::Information), "");
}

}  // namespace
}  // namespace result::test
