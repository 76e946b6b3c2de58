/*
 * Tests how result tree cells look. Background, text colour and image are first checked as pure
 * functions of flags. They are then checked on a loaded document through ParameterKindOf and
 * LookOfCell. LookOfCell combines the node's kind and marked flag with the row's focus, selection
 * and expansion.
 */
#include "viewlogic/result/cell_look.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "result/column_texts.h"

namespace viewlogic {
namespace {

using result::Column;
using result::LoadStatus;
using result::NodeId;

// Turns a Column into the int index that the look functions take.
constexpr int Col(Column column) {
  return static_cast<int>(column);
}

// Focus wins over marking; with neither flag set there is no background colour at all.
TEST(ResultCellLookTest, FocusedBeatsMarked) {
  const struct {
    bool focused;
    bool marked;
    std::optional<RgbColour> expected;
  } rows[] = {
      {false, false, std::nullopt},
      {false, true, RgbColour{234, 234, 234}},
      {true, false, RgbColour{255, 240, 202}},
      {true, true, RgbColour{255, 240, 202}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "focused " << row.focused << " marked " << row.marked);
    EXPECT_EQ(RowBackground(row.focused, row.marked), row.expected);
  }
}

// Only the Parameter column varies by kind: Constructed maroon, ValueWithInfo green, others navy,
// and white when selected in a focused tree. Pos and Len are always grey, and every other column,
// even one past kColumnCount, is navy.
TEST(ResultCellLookTest, TextColourByColumnAndKind) {
  const RgbColour maroon{128, 0, 0}, navy{0, 0, 128}, green{0, 128, 0}, grey{128, 128, 128}, white{255, 255, 255};
  const struct {
    int column;
    ParameterKind kind;
    bool selectedInFocusedTree;
    RgbColour expected;
  } rows[] = {
      {Col(Column::Parameter), ParameterKind::Constructed, false, maroon},
      {Col(Column::Parameter), ParameterKind::Empty, false, navy},
      {Col(Column::Parameter), ParameterKind::ValueWithInfo, false, green},
      {Col(Column::Parameter), ParameterKind::Value, false, navy},
      {Col(Column::Parameter), ParameterKind::Constructed, true, white},
      {Col(Column::Parameter), ParameterKind::ValueWithInfo, true, white},
      {Col(Column::Pos), ParameterKind::Constructed, false, grey},
      {Col(Column::Len), ParameterKind::Value, true, grey},
      {Col(Column::Value), ParameterKind::Constructed, true, navy},
      {Col(Column::No), ParameterKind::ValueWithInfo, false, navy},
      {Col(Column::Description), ParameterKind::Constructed, true, navy},
      {result::kColumnCount + 2, ParameterKind::Constructed, true, navy},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "column " << row.column << " kind " << static_cast<int>(row.kind) << " selected "
                                    << row.selectedInFocusedTree);
    EXPECT_EQ(TreeTextColour(row.column, row.kind, row.selectedInFocusedTree), row.expected);
  }
}

// An image appears only for constructed items with images on; hasLenpos picks the byte or bit
// picture and expanded picks open or closed, and the enum's numbers 0 to 3 are pinned as well.
TEST(ResultCellLookTest, ImageOnlyForConstructedItemsWithImagesOn) {
  const struct {
    bool imagesOn;
    bool constructed;
    bool expanded;
    bool hasLenpos;
    std::optional<TreeImage> expected;
  } rows[] = {
      {true, true, false, true, TreeImage::ClosedByte}, {true, true, true, true, TreeImage::OpenByte},
      {true, true, false, false, TreeImage::ClosedBit}, {true, true, true, false, TreeImage::OpenBit},
      {false, true, true, true, std::nullopt},          {false, true, false, false, std::nullopt},
      {true, false, false, true, std::nullopt},         {true, false, true, false, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.imagesOn << row.constructed << row.expanded << row.hasLenpos);
    EXPECT_EQ(TreeImageFor(row.imagesOn, row.constructed, row.expanded, row.hasLenpos), row.expected);
  }
  EXPECT_EQ(static_cast<int>(TreeImage::ClosedByte), 0);
  EXPECT_EQ(static_cast<int>(TreeImage::OpenByte), 1);
  EXPECT_EQ(static_cast<int>(TreeImage::ClosedBit), 2);
  EXPECT_EQ(static_cast<int>(TreeImage::OpenBit), 3);
}

// One message holding a constructed TLV item, a constructed field without lenpos,
// an empty element, leaves with and without a text-table reference, and an
// element that starts with text and goes on with an element.
const char* const kLookDocument =
    "<ASN1_BER_DECODER>"
    "<M pos=\"0.0\" lenpos=\"1\" datpos=\"2\" datlen=\"9\">"
    "<Seq pos=\"2.0\" lenpos=\"3\" datpos=\"4\" datlen=\"3\"><I pos=\"4.0\" datlen=\"1\">05</I></Seq>"
    "<Bits pos=\"7.0\" datlen=\"3\"><B pos=\"7.0\" datlen=\"1\">1</B></Bits>"
    "<Empty pos=\"8.0\"/>"
    "<Linked pos=\"9.0\" TextId=\"T1\">0A</Linked>"
    "<Unlinked pos=\"10.0\" TextId=\"Missing\">0B</Unlinked>"
    "<Mixed pos=\"11.0\">0C<Hidden/></Mixed>"
    "</M>"
    "<TESSALYREQUESTADDINFO><T1>About this value</T1></TESSALYREQUESTADDINFO>"
    "</ASN1_BER_DECODER>";

// Each test starts from kLookDocument freshly loaded, and setup fails unless loading returns Ok.
class ResultCellLookDocumentTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(m_document.LoadResultText(kLookDocument), LoadStatus::Ok); }

  // The node whose Parameter text is name.
  NodeId Find(const std::string& name) const {
    // Linear search by Parameter text returning the first match; with no match it records a
    // failure and returns node 0 so the test can continue.
    for (NodeId id = 0; id < m_document.Tree().Size(); ++id)
      if (result::ColumnText(m_document, id, Col(Column::Parameter)) == name) return id;
    ADD_FAILURE() << "no node " << name;
    return 0;
  }

  result::ResultDocument m_document;
};

// Any element with child elements is Constructed with or without lenpos; Empty has no content; a
// TextId makes ValueWithInfo; text followed by an element stays Value.
TEST_F(ResultCellLookDocumentTest, ParameterKindFromTheElement) {
  const struct {
    const char* name;
    ParameterKind expected;
  } rows[] = {
      {"M", ParameterKind::Constructed},
      {"Seq", ParameterKind::Constructed},
      {"Bits", ParameterKind::Constructed},
      {"I", ParameterKind::Value},
      {"Empty", ParameterKind::Empty},
      {"Linked", ParameterKind::ValueWithInfo},
      {"Unlinked", ParameterKind::ValueWithInfo},  // a reference adds a line, even when not found
      {"Mixed", ParameterKind::Value},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ParameterKindOf(m_document, Find(row.name)), row.expected);
  }
}

// Seq is marked first, so its unfocused row gets the marked background. Focus overrides that. Text
// turns white, with the selected-text background as fourth field, only with selected and
// treeHasFocus, and in the Parameter column only.
TEST_F(ResultCellLookDocumentTest, LookOfCellCombinesNodeAndRowState) {
  m_document.Tree().Node(Find("Seq")).marked = true;
  const RgbColour focusedBg{255, 240, 202}, markedBg{234, 234, 234};
  const struct {
    const char* name;
    int column;
    TreeRowState row;
    bool imagesOn;
    TreeCellLook expected;
  } rows[] = {
      {"M", Col(Column::Parameter), {}, true, {std::nullopt, palette::kMaroon, TreeImage::ClosedByte}},
      {"M", Col(Column::Parameter), {.expanded = true}, true, {std::nullopt, palette::kMaroon, TreeImage::OpenByte}},
      {"M", Col(Column::Parameter), {.expanded = true}, false, {std::nullopt, palette::kMaroon, std::nullopt}},
      {"Bits", Col(Column::Parameter), {}, true, {std::nullopt, palette::kMaroon, TreeImage::ClosedBit}},
      {"Bits", Col(Column::Parameter), {.expanded = true}, true, {std::nullopt, palette::kMaroon, TreeImage::OpenBit}},
      {"Seq", Col(Column::Parameter), {}, true, {markedBg, palette::kMaroon, TreeImage::ClosedByte}},
      {"Seq", Col(Column::Len), {.focused = true}, true, {focusedBg, palette::kGrey, std::nullopt}},
      {"Seq",
       Col(Column::Parameter),
       {.focused = true, .selected = true},
       true,
       {focusedBg, palette::kMaroon, TreeImage::ClosedByte}},
      {"Seq",
       Col(Column::Parameter),
       {.focused = true, .selected = true, .treeHasFocus = true},
       true,
       {focusedBg, palette::kWhite, TreeImage::ClosedByte, palette::kSelectedTextBackground}},
      {"Linked", Col(Column::Parameter), {}, true, {std::nullopt, palette::kGreen, std::nullopt}},
      {"Linked",
       Col(Column::Value),
       {.selected = true, .treeHasFocus = true},
       true,
       {std::nullopt, palette::kNavy, std::nullopt}},
      {"Empty", Col(Column::Parameter), {.expanded = true}, true, {std::nullopt, palette::kNavy, std::nullopt}},
      {"I", Col(Column::Pos), {}, true, {std::nullopt, palette::kGrey, std::nullopt}},
      {"I", Col(Column::No), {}, true, {std::nullopt, palette::kNavy, std::nullopt}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.name << " column " << row.column);
    EXPECT_EQ(LookOfCell(m_document, Find(row.name), row.column, row.row, row.imagesOn), row.expected);
  }
}

}  // namespace
}  // namespace viewlogic
