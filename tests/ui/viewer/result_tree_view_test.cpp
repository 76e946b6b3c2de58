/*
 * Checks a QTreeView over the fixture's result tree model. After a lazy load, a message's children
 * are built only when the view expands it. The open or closed image follows the view's expanded
 * state. Messages hidden in the node tree drop out of the model once SyncHiddenMessages runs. Each
 * test loads a document first and then calls Show, and ShownRows reads back what the view actually
 * lays out.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeView>
#include <string>
#include <vector>

#include "result/column_texts.h"
#include "result_tree_fixture.h"
#include "ui/viewer/tree_images.h"
#include "ui/viewer/tree_view_sync.h"

namespace uitest {
namespace {

using result::LoadStatus;
using result::NodeId;

class ResultTreeViewTest : public ResultTreeTest {
 protected:
  // Binds the view to the fixture's model and hooks expansion tracking, which is what builds a
  // message on expand and swaps its image. processEvents lets the shown view lay out before any
  // row is read.
  void Show() {
    m_view.setModel(&Model());
    ui::TrackExpansion(m_view, Model());
    m_view.resize(800, 600);
    m_view.show();
    QApplication::processEvents();
  }

  // The Parameter texts of the rows the view shows, top to bottom.
  std::vector<std::string> ShownRows() {
    std::vector<std::string> rows;
    // Starts at the first top-level row the view does not hide, so a hidden first message is not
    // listed.
    int first = 0;
    while (first < m_view.model()->rowCount() && m_view.isRowHidden(first, {})) ++first;
    // indexBelow walks only rows the view lays out, so children of collapsed rows are skipped. The
    // loop ends at the invalid index past the last row.
    for (QModelIndex index = m_view.model()->index(first, 0); index.isValid(); index = m_view.indexBelow(index))
      rows.push_back(index.data().toString().toStdString());
    return rows;
  }

  QTreeView m_view;
};

TEST_F(ResultTreeViewTest, ExpandingAnUnbuiltMessageShowsItsChildren) {
  // Lazy() leaves messages unbuilt, so only the rows checked next are visible before anything is
  // expanded.
  ASSERT_EQ(Load(DecodedDocument(kCertificateLikeHex), Lazy()), LoadStatus::Ok);
  Show();
  using Rows = std::vector<std::string>;
  EXPECT_EQ(ShownRows(),
            (Rows{"UNIVERSAL_CONSTRUCTED_SEQUENCE", "UNIVERSAL_CONSTRUCTED_SEQUENCE", "UNIVERSAL_PRIMITIVE_INTEGER"}));
  const QModelIndex second = Model().index(1, 0);
  // An unbuilt message has no Len text yet; after expanding, the same cell reads "7.0".
  EXPECT_EQ(Model().data(second.siblingAtColumn(static_cast<int>(result::Column::Len))).toString(), "");

  m_view.expand(second);
  QApplication::processEvents();
  EXPECT_TRUE(Doc().Node(1).childrenBuilt);
  // Node 0 stays unbuilt, so expansion builds just the node it opens.
  EXPECT_FALSE(Doc().Node(0).childrenBuilt);  // only the expanded message is built
  EXPECT_EQ(ShownRows(),
            (Rows{"UNIVERSAL_CONSTRUCTED_SEQUENCE", "UNIVERSAL_CONSTRUCTED_SEQUENCE", "UNIVERSAL_PRIMITIVE_INTEGER",
                  "UNIVERSAL_PRIMITIVE_OCTETSTRING", "UNIVERSAL_PRIMITIVE_INTEGER"}));
  EXPECT_EQ(Model().data(second.siblingAtColumn(static_cast<int>(result::Column::Len))).toString(), "7.0");
  // The second child of the expanded message, in the Value column, is the octet string whose value
  // text is "0A1B".
  const QModelIndex octets = Model().index(1, static_cast<int>(result::Column::Value), second);
  EXPECT_EQ(octets.data().toString(), "0A1B");
  // A valid visual rect shows the new child is really laid out in the view, not only present in
  // the model.
  EXPECT_TRUE(m_view.visualRect(octets).isValid());

  // The open image follows the view's expanded state.
  const auto image = [this](const QModelIndex& index) {
    return Model().data(index, Qt::DecorationRole).value<QIcon>().cacheKey();
  };
  EXPECT_EQ(image(second), ui::TreeImageIcon(viewlogic::TreeImage::OpenByte).cacheKey());
  // Collapsing swaps back to the closed image and hides the two children, leaving the three
  // original rows.
  m_view.collapse(second);
  EXPECT_EQ(image(second), ui::TreeImageIcon(viewlogic::TreeImage::ClosedByte).cacheKey());
  EXPECT_EQ(ShownRows().size(), 3u);
}

TEST_F(ResultTreeViewTest, ExpandAllAfterBuildingEveryMessage) {
  ASSERT_EQ(Load(DecodedDocument(kCertificateLikeHex), Lazy()), LoadStatus::Ok);
  Show();
  // Every message is built first, so expandAll has child rows to open everywhere.
  ASSERT_EQ(Rows().BuildAllMessages(), LoadStatus::Ok);
  m_view.expandAll();
  QApplication::processEvents();
  // Every node of the document is a row once everything is open, with open images.
  EXPECT_EQ(ShownRows().size(), Doc().Tree().Size());
  const auto image = [this](NodeId id) {
    return Model().data(Model().IndexFromNode(id), Qt::DecorationRole).value<QIcon>().cacheKey();
  };
  const qint64 open = ui::TreeImageIcon(viewlogic::TreeImage::OpenByte).cacheKey();
  EXPECT_EQ(image(0), open);
  EXPECT_EQ(image(Doc().Tree().Child(0, 0)), open);
  EXPECT_EQ(ShownRows()[1], "UNIVERSAL_CONSTRUCTED_SEQUENCE");
  EXPECT_EQ(ShownRows()[2], "CONTEXT_CONSTRUCTED_0");
  m_view.collapseAll();
  EXPECT_EQ(image(0), ui::TreeImageIcon(viewlogic::TreeImage::ClosedByte).cacheKey());
}

TEST_F(ResultTreeViewTest, HiddenMessagesFollowTheNodeTree) {
  ASSERT_EQ(Load(DecodedDocument(kCertificateLikeHex)), LoadStatus::Ok);
  Show();
  // Each step sets the hidden flags of the three top-level nodes and lists which of them should
  // lose their row. A hidden message is removed from the model, so IndexFromNode gives an invalid
  // index, rather than being hidden only in the view.
  const struct {
    std::vector<bool> hidden;
    std::vector<bool> expectedRowHidden;
  } steps[] = {
      {{false, true, false}, {false, true, false}},
      {{true, false, true}, {true, false, true}},
      {{false, false, false}, {false, false, false}},
  };
  for (const auto& step : steps) {
    for (NodeId id = 0; id < 3; ++id) Doc().Tree().SetHidden(id, step.hidden[id]);
    Rows().SyncHiddenMessages();
    std::vector<bool> shown(3, false);
    // Maps each remaining top-level model row back to its node, to mark which nodes still have a
    // row.
    for (int row = 0; row < Model().rowCount(); ++row) shown[Model().NodeFromIndex(Model().index(row, 0))] = true;
    for (NodeId id = 0; id < 3; ++id) {
      SCOPED_TRACE(id);
      EXPECT_EQ(!shown[id], step.expectedRowHidden[id]);
      EXPECT_EQ(Model().IndexFromNode(id).isValid(), shown[id]);
    }
  }
  // With node 0 hidden, the second message and its sibling become the first rows shown.
  Doc().Tree().SetHidden(0, true);
  Rows().SyncHiddenMessages();
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"UNIVERSAL_CONSTRUCTED_SEQUENCE", "UNIVERSAL_PRIMITIVE_INTEGER"}));
}

}  // namespace
}  // namespace uitest
