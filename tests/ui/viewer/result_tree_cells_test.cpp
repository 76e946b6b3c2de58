/*
 * Tests what ResultTreeModel returns for the display, foreground, background, decoration and font
 * roles of result nodes, loading XML through the ResultTreeTest fixture. One large edge-case
 * document leaves its messages unbuilt until the test builds message 0. A small document holds a
 * marked sequence, a bit-oriented structure and an empty element. Helpers read a cell's foreground
 * colour and tree image through the model's roles. QSignalSpy checks which rows the model redraws,
 * and how, when focus, marks or settings change.
 */
#include <gtest/gtest.h>

#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QSignalSpy>
#include <set>

#include "result/column_texts.h"
#include "result_tree_fixture.h"
#include "ui/viewer/tree_images.h"

namespace uitest {
namespace {

using result::Column;
using result::LoadStatus;
using result::NodeId;
using viewlogic::TreeImage;

// Message 1 has a TLV item, a dummy tag holding 13 bits and a field with an
// unreadable length; messages 2 to 12345 are empty. Over the threshold, so no
// message is built after loading.
std::string EdgeCasesDocument() {
  // M holds the odd cases. In dr, the XML character references read " (5)".
  std::string xml =
      "<ASN1_BER_DECODER>"
      "<M pos=\"0.0\" datlen=\"5\" lenpos=\"1\" datpos=\"2\">"
      "<dummy_tag_inserted_by_tessaly pos=\"2.0\" datlen=\"13\">0A1B</dummy_tag_inserted_by_tessaly>"
      "<N pos=\"4.0\" datlen=\"abc\" dr=\"&#32;&#40;5&#41;\"/>"
      "</M>";
  // i runs from 2 to 12345 inclusive, adding 12344 E elements, for 12345 top-level messages in
  // all.
  for (int i = 2; i <= 12345; ++i) xml += "<E/>";
  return xml + "</ASN1_BER_DECODER>";
}

class ResultTreeCellsTest : public ResultTreeTest {};

TEST_F(ResultTreeCellsTest, DisplayTextsOfEdgeCases) {
  ASSERT_EQ(Load(EdgeCasesDocument()), LoadStatus::Ok);
  ASSERT_EQ(Model().rowCount(), 12345);
  // Unbuilt: no length, no rows.
  EXPECT_EQ(Text(0, Col(Column::Len)), "");
  EXPECT_EQ(Model().rowCount(Model().index(0, 0)), 0);
  // Built by hand because the document is over the threshold. The message nodes take ids 0 to
  // 12344, so the children built now get later ids and are found by name.
  ASSERT_EQ(Rows().BuildMessage(0), LoadStatus::Ok);

  // The dummy tag's Parameter cell shows NULL, so it is looked up by that text.
  const NodeId dummy = Find("NULL");
  const NodeId n = Find("N");
  // Len shows bytes.bits: datlen 5 -> "5.0", and datlen 13 bits -> 1 byte 5 bits -> "1.5". The
  // unreadable "abc" gives "0.0". No is four digits counted from 1 (node 6 -> "0007") and grows
  // past 9999 (node 12344 -> "12345"). A child node has an empty No.
  const struct {
    NodeId id;
    Column column;
    const char* expected;
  } rows[] = {
      {0, Column::Parameter, "M"},
      {0, Column::Pos, "0.0"},
      {0, Column::Len, "5.0"},
      {0, Column::Value, " "},
      {0, Column::No, "0001"},
      {0, Column::Description, " "},
      {dummy, Column::Parameter, "NULL"},
      {dummy, Column::Len, "1.5"},
      {dummy, Column::Value, "0A1B"},
      {dummy, Column::No, ""},
      {n, Column::Pos, "4.0"},
      {n, Column::Len, "0.0"},
      {n, Column::Value, " "},
      {n, Column::Description, " (5)"},
      {6, Column::No, "0007"},
      {6, Column::Len, ""},
      {6, Column::Pos, ""},
      {12344, Column::No, "12345"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "node " << row.id << " column " << Col(row.column));
    EXPECT_EQ(Text(row.id, Col(row.column)), row.expected);
  }
}

// Three messages: a marked TLV sequence with a leaf that has additional
// information, a bit-oriented structure, an empty element.
const char* const kLookDocument =
    "<ASN1_BER_DECODER>"
    "<S pos=\"0.0\" lenpos=\"1\" datpos=\"2\" datlen=\"3\"><I pos=\"2.0\" TextId=\"T1\">05</I></S>"
    "<F pos=\"5.0\" datlen=\"4\"><B pos=\"5.0\" datlen=\"4\">1</B></F>"
    "<E pos=\"6.0\"/>"
    "<TESSALYREQUESTADDINFO><T1>Version</T1></TESSALYREQUESTADDINFO>"
    "</ASN1_BER_DECODER>";

// A cell without a ForegroundRole gives an invalid QVariant, and the default QBrush it converts to
// has the colour black.
QColor Foreground(const ui::ResultTreeModel& model, NodeId id, int column) {
  return model.data(model.IndexFromNode(id, column), Qt::ForegroundRole).value<QBrush>().color();
}

// The tree image of a node's Parameter cell; -1 for none.
int ImageOf(const ui::ResultTreeModel& model, NodeId id) {
  // Returns -2 when an icon is set but matches none of the four images. Icons are compared by
  // cacheKey, which copies of one QIcon share.
  const QVariant icon = model.data(model.IndexFromNode(id), Qt::DecorationRole);
  if (!icon.isValid()) return -1;
  for (TreeImage image : {TreeImage::ClosedByte, TreeImage::OpenByte, TreeImage::ClosedBit, TreeImage::OpenBit})
    if (icon.value<QIcon>().cacheKey() == ui::TreeImageIcon(image).cacheKey()) return static_cast<int>(image);
  return -2;
}

TEST_F(ResultTreeCellsTest, ColoursFollowNodeKindAndWindowState) {
  ASSERT_EQ(Load(kLookDocument), LoadStatus::Ok);
  const NodeId s = Find("S"), i = Find("I"), f = Find("F"), e = Find("E");
  const QColor maroon(128, 0, 0), navy(0, 0, 128), green(0, 128, 0), grey(128, 128, 128), white(Qt::white);
  const struct {
    NodeId id;
    int column;
    QColor expected;
  } rows[] = {
      {s, Col(Column::Parameter), maroon}, {f, Col(Column::Parameter), maroon}, {i, Col(Column::Parameter), green},
      {e, Col(Column::Parameter), navy},   {s, Col(Column::Pos), grey},         {i, Col(Column::Len), grey},
      {i, Col(Column::Value), navy},       {s, Col(Column::No), navy},          {i, Col(Column::Description), navy},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "node " << row.id << " column " << row.column);
    EXPECT_EQ(Foreground(Model(), row.id, row.column), row.expected);
  }

  // White only while the node is selected and the tree has the focus.
  Selection().SetSelected(i);
  EXPECT_EQ(Foreground(Model(), i, Col(Column::Parameter)), green);
  QSignalSpy changed(&Model(), &QAbstractItemModel::dataChanged);
  Model().SetTreeHasFocus(true);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(Model().NodeFromIndex(changed[0][0].value<QModelIndex>()), i);
  EXPECT_EQ(Foreground(Model(), i, Col(Column::Parameter)), white);
  EXPECT_EQ(Foreground(Model(), i, Col(Column::Value)), navy);
  EXPECT_EQ(Foreground(Model(), s, Col(Column::Parameter)), maroon);
}

TEST_F(ResultTreeCellsTest, BackgroundOfFocusedAndMarkedRows) {
  ASSERT_EQ(Load(kLookDocument), LoadStatus::Ok);
  const NodeId s = Find("S"), i = Find("I"), e = Find("E");
  // Marks are set on the tree directly, without a signal, before anything reads the background.
  Doc().Tree().Node(s).marked = true;
  Doc().Tree().Node(i).marked = true;
  Selection().SetFocused(i);
  const QColor focused(255, 240, 202), marked(234, 234, 234);
  const struct {
    NodeId id;
    std::optional<QColor> expected;
  } rows[] = {{s, marked}, {i, focused}, {e, std::nullopt}};
  for (const auto& row : rows) {
    for (int column = 0; column < Model().columnCount(); ++column) {
      SCOPED_TRACE(testing::Message() << "node " << row.id << " column " << column);
      const QVariant background = Model().data(Model().IndexFromNode(row.id, column), Qt::BackgroundRole);
      EXPECT_EQ(background.isValid(), row.expected.has_value());
      if (row.expected) {
        EXPECT_EQ(background.value<QBrush>().color(), *row.expected);
      }
    }
  }
  // The rows the owner of the selection names are redrawn, whole.
  QSignalSpy changed(&Model(), &QAbstractItemModel::dataChanged);
  // Moving the focus emits nothing by itself. Each LookChanged emits one dataChanged, and its
  // bottom-right index is in the last column.
  Selection().SetFocused(e);
  Rows().LookChanged(i);
  Rows().LookChanged(e);
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(Model().NodeFromIndex(changed[0][0].value<QModelIndex>()), i);
  EXPECT_EQ(changed[0][1].value<QModelIndex>().column(), Model().columnCount() - 1);
  EXPECT_EQ(Model().NodeFromIndex(changed[1][0].value<QModelIndex>()), e);
  EXPECT_EQ(Model().data(Model().IndexFromNode(i), Qt::BackgroundRole).value<QBrush>().color(), marked);
}

TEST_F(ResultTreeCellsTest, ImagesByExpansionAndSetting) {
  ASSERT_EQ(Load(kLookDocument), LoadStatus::Ok);
  const NodeId s = Find("S"), i = Find("I"), f = Find("F"), e = Find("E");
  // The expanded state comes from the view; here a set stands in for it.
  std::set<NodeId> expanded;
  // The lambda holds the set by reference, so inserting into it and erasing from it in the loop
  // changes what the model reports, with no signal.
  Model().SetExpandedQuery([&](const QModelIndex& index) { return expanded.count(Model().NodeFromIndex(index)) != 0; });
  const struct {
    NodeId id;
    int collapsed;
    int expanded;
  } rows[] = {
      {s, static_cast<int>(TreeImage::ClosedByte), static_cast<int>(TreeImage::OpenByte)},
      {f, static_cast<int>(TreeImage::ClosedBit), static_cast<int>(TreeImage::OpenBit)},
      {i, -1, -1},
      {e, -1, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(ImageOf(Model(), row.id), row.collapsed);
    expanded.insert(row.id);
    EXPECT_EQ(ImageOf(Model(), row.id), row.expanded);
    EXPECT_FALSE(Model().data(Model().IndexFromNode(row.id, 1), Qt::DecorationRole).isValid());
    Model().SetImagesShown(false);
    EXPECT_EQ(ImageOf(Model(), row.id), -1);
    Model().SetImagesShown(true);
    expanded.erase(row.id);
    EXPECT_EQ(ImageOf(Model(), row.id), row.collapsed);
  }
  // The four images differ from each other.
  EXPECT_NE(ui::TreeImageIcon(TreeImage::ClosedByte).pixmap(16).toImage(),
            ui::TreeImageIcon(TreeImage::OpenByte).pixmap(16).toImage());
  EXPECT_NE(ui::TreeImageIcon(TreeImage::ClosedBit).pixmap(16).toImage(),
            ui::TreeImageIcon(TreeImage::OpenBit).pixmap(16).toImage());
  EXPECT_NE(ui::TreeImageIcon(TreeImage::ClosedByte).pixmap(16).toImage(),
            ui::TreeImageIcon(TreeImage::ClosedBit).pixmap(16).toImage());
}

// The default size is 10 points. SetSmallFont switches to 8-point Courier New and emits one
// layoutChanged, so views lay their rows out again.
TEST_F(ResultTreeCellsTest, FontBySmallFontSetting) {
  ASSERT_EQ(Load(kLookDocument), LoadStatus::Ok);
  const QModelIndex cell = Model().IndexFromNode(Find("I"), Col(Column::Value));
  EXPECT_EQ(Model().data(cell, Qt::FontRole).value<QFont>().pointSize(), 10);
  QSignalSpy layout(&Model(), &QAbstractItemModel::layoutChanged);
  Model().SetSmallFont(true);
  EXPECT_EQ(layout.count(), 1);
  EXPECT_EQ(Model().data(cell, Qt::FontRole).value<QFont>().pointSize(), 8);
  EXPECT_EQ(Model().data(cell, Qt::FontRole).value<QFont>().family(), "Courier New");
}

}  // namespace
}  // namespace uitest
