/*
 * Exercises NodeTree, the compact index of result nodes kept beside the XML DOM. It covers forward
 * and backward pre-order walks, parent, row and child links, which top-level message owns a node,
 * and how structure elements without a pos borrow one from a descendant. It also checks how
 * element name paths are interned into shared indices. Documents are loaded through the
 * DocumentTest fixture, sometimes with LoaderSettings that turn off building messages at load or
 * showing the wrapper root, and absent links are compared with kNoNode.
 */
#include "result/column_texts.h"
#include "result/document_texts.h"
#include "result/node_accessors.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace result::test {
namespace {

using NodeTreeTest = DocumentTest;

// The record and its tree links stay within 48 bytes per node beside the DOM.
static_assert(sizeof(ResultNode) <= 48);

// Element names of the built nodes in pre-order, each prefixed by its depth.
std::vector<std::string> PreOrder(const ResultDocument& document) {
  // Successor moves to the next node in pre-order and updates depth in place, so depth has to
  // start at 0 for node 0. The EXPECT checks that this running depth matches the depth the tree
  // stores.
  std::vector<std::string> rows;
  const NodeTree& tree = document.Tree();
  int depth = 0;
  // An empty tree starts at kNoNode, so the loop body never runs.
  for (NodeId id = tree.Size() == 0 ? kNoNode : 0; id != kNoNode; id = tree.Successor(id, depth)) {
    EXPECT_EQ(depth, tree.Depth(id));
    rows.push_back(std::to_string(depth) + " " + std::string(DisplayName(document.Node(id).element)));
  }
  return rows;
}

const char* const kNested =
    "<ASN1_BER_DECODER>"
    "<A pos=\"0.0\" lenpos=\"1\">"
    "<B pos=\"2.0\" lenpos=\"3\"><C pos=\"4.0\">01</C><D pos=\"6.0\">02</D></B>"
    "<E pos=\"8.0\">03</E>"
    "</A>"
    "<F pos=\"11.0\" lenpos=\"12\"><G pos=\"13.0\"><H pos=\"14.0\">04</H></G></F>"
    "</ASN1_BER_DECODER>";

TEST_F(NodeTreeTest, PreOrderWalksMatchTheDocument) {
  ASSERT_EQ(Load(kNested), LoadStatus::Ok);
  const std::vector<std::string> expected{"0 A", "1 B", "2 C", "2 D", "1 E", "0 F", "1 G", "2 H"};
  EXPECT_EQ(PreOrder(Doc()), expected);

  // The predecessor walk from the last node gives the same sequence reversed.
  const NodeTree& tree = Doc().Tree();
  std::vector<std::string> backwards;
  // Last gives the final node in pre-order (H here), and Predecessor steps back until it reaches
  // kNoNode.
  for (NodeId id = tree.Last(); id != kNoNode; id = tree.Predecessor(id))
    backwards.push_back(std::to_string(tree.Depth(id)) + " " + std::string(DisplayName(Doc().Node(id).element)));
  EXPECT_EQ(std::vector<std::string>(backwards.rbegin(), backwards.rend()), expected);
}

TEST_F(NodeTreeTest, ParentRowAndChildAgree) {
  ASSERT_EQ(Load(kNested), LoadStatus::Ok);
  const NodeTree& tree = Doc().Tree();
  // ChildCount of kNoNode counts the top-level messages, here A and F.
  EXPECT_EQ(tree.ChildCount(kNoNode), 2u);
  for (NodeId id = 0; id < tree.Size(); ++id) {
    // This must hold for messages too: their parent is kNoNode, so a message's row is its index
    // among the messages.
    EXPECT_EQ(tree.Child(tree.Parent(id), tree.Row(id)), id);
    for (std::uint32_t row = 0; row < tree.ChildCount(id); ++row) EXPECT_EQ(tree.Parent(tree.Child(id, row)), id);
    // Asking for the row one past the last child gives kNoNode rather than failing.
    EXPECT_EQ(tree.Child(id, tree.ChildCount(id)), kNoNode);
  }
  // The messages hold ids 0 and 1, so Child(1, 0) is G and its first child is H.
  const NodeId h = tree.Child(tree.Child(1, 0), 0);
  EXPECT_EQ(DisplayName(Doc().Node(h).element), "H");
  // TopMessageOf gives the message's node id (1 for F), while messageNo counts from 1 (2 for F).
  // MessageNode maps that number back to the id and returns kNoNode past the last message.
  EXPECT_EQ(tree.TopMessageOf(h), 1u);
  EXPECT_EQ(tree.TopMessageOf(1), 1u);
  EXPECT_EQ(tree.TopMessageOf(kNoNode), kNoNode);
  EXPECT_EQ(Doc().Node(h).messageNo, 2u);
  EXPECT_EQ(tree.MessageNode(2), 1u);
  EXPECT_EQ(tree.MessageNode(3), kNoNode);
}

// Messages built on demand, the later one first: every node's message is its
// top-level ancestor, as the parent links give it, however deep it sits.
TEST_F(NodeTreeTest, TopMessageOfEveryNodeIsItsTopLevelAncestor) {
  std::string xml =
      "<ASN1_BER_DECODER><A pos=\"0.0\" lenpos=\"1\"><B pos=\"2.0\">01</B></A><F pos=\"4.0\" lenpos=\"5\">";
  for (int depth = 0; depth < 50; ++depth) xml += "<G pos=\"6.0\" lenpos=\"7\">";
  xml += "<H pos=\"8.0\">04</H>";
  for (int depth = 0; depth < 50; ++depth) xml += "</G>";
  xml += "</F></ASN1_BER_DECODER>";
  // The second setting is off, so loading creates only the two message nodes. The 50 G elements
  // and H under F are added later by InitialiseMessage.
  ASSERT_EQ(Load(xml, LoaderSettings{true, false, 500}), LoadStatus::Ok);
  NodeTree& tree = Doc().Tree();
  ASSERT_EQ(tree.Size(), 2u);
  // Message 1 is built before message 0, so F's 51 descendants get lower ids than A's child B. The
  // check below must therefore follow parent links and not rely on id order.
  ASSERT_EQ(Doc().InitialiseMessage(1, false), LoadStatus::Ok);
  ASSERT_EQ(Doc().InitialiseMessage(0, false), LoadStatus::Ok);
  ASSERT_EQ(tree.Size(), 2u + 51u + 1u);
  // Hiding message 1 must hide every node below it; visibility is compared against the top-level
  // ancestor found through Parent.
  tree.SetHidden(1, true);
  for (NodeId id = 0; id < tree.Size(); ++id) {
    NodeId top = id;
    while (tree.Parent(top) != kNoNode) top = tree.Parent(top);
    EXPECT_EQ(tree.TopMessageOf(id), top) << DisplayName(Doc().Node(id).element);
    EXPECT_EQ(tree.IsMessageVisible(id), top == 0) << DisplayName(Doc().Node(id).element);
  }
}

TEST_F(NodeTreeTest, StructureElementsInheritTheFirstDescendantPosition) {
  const std::string xml =
      "<ASN1_BER_DECODER><Wrap>"
      "<M lenpos=\"1\">"
      "<S><T><Leaf pos=\"12.0\" lenpos=\"13\" datpos=\"14\">01</Leaf></T><U pos=\"15.0\">02</U></S>"
      "<V pos=\"20.0\"><W pos=\"21.0\">03</W></V>"
      "<X><Y>04</Y></X>"
      "</M></Wrap></ASN1_BER_DECODER>";
  // With the first setting off, Wrap, which has a single child, is skipped, so M is message 0 with
  // S, V and X as its children.
  ASSERT_EQ(Load(xml, LoaderSettings{false, true, 500}), LoadStatus::Ok);
  const NodeTree& tree = Doc().Tree();
  const NodeId s = tree.Child(0, 0);
  const NodeId t = tree.Child(s, 0);
  // S and T have no pos of their own. Both take 12.0 from Leaf, their first positioned descendant,
  // in the Pos column and in nodePos.
  EXPECT_EQ(ColumnText(Doc(), s, static_cast<int>(Column::Pos)), "12.0");
  EXPECT_EQ(ColumnText(Doc(), t, static_cast<int>(Column::Pos)), "12.0");
  EXPECT_EQ(tree.Node(s).nodePos, 12);
  EXPECT_EQ(tree.Node(0).nodePos, 12);  // the message element too
  // The borrowed position is also written into the DOM as M's pos attribute.
  EXPECT_STREQ(Doc().Node(0).element.attribute("pos").value(), "12.0");
  // The wrapper above the message has no node, so it keeps no position.
  EXPECT_FALSE(Doc().Root().child("Wrap").attribute("pos"));
  // A structure with its own position keeps it; one without positioned descendants has none.
  EXPECT_EQ(tree.Node(tree.Child(0, 1)).nodePos, 20);
  const NodeId x = tree.Child(0, 2);
  // X's only descendant Y has no pos either, so nodePos stays -1 and the Pos column text is empty.
  EXPECT_EQ(tree.Node(x).nodePos, -1);
  EXPECT_EQ(ColumnText(Doc(), x, static_cast<int>(Column::Pos)), "");
}

// L starts with text, so it is a leaf: the Hidden element after the text gets no node, and the
// tree holds only M and L. The interned path of a leaf with a value ends in _###, which NamePath
// leaves out.
TEST_F(NodeTreeTest, LeafStartingWithTextHidesLaterElements) {
  ASSERT_EQ(Load("<ASN1_BER_DECODER><M pos=\"0.0\"><L pos=\"2.0\">0A<Hidden pos=\"3.0\"/></L></M></ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  const NodeId leaf = Doc().Tree().Child(0, 0);
  EXPECT_EQ(Doc().Tree().ChildCount(leaf), 0u);
  EXPECT_EQ(Doc().Tree().Size(), 2u);
  EXPECT_EQ(ValueText(Doc().Node(leaf).element), "0A");
  EXPECT_EQ(Doc().State().namePaths.Text(Doc().Node(leaf).nameIndex), "M.L_###");
  EXPECT_EQ(NamePath(Doc(), leaf), "M.L");
}

// Path matching ignores letter case, so MSG.field reuses the index of Msg.Field and keeps the
// first spelling seen. Empty and Other differ, so they get separate indices.
TEST_F(NodeTreeTest, EqualPathsInDifferentMessagesShareAnIndex) {
  ASSERT_EQ(Load("<ASN1_BER_DECODER>"
                 "<Msg pos=\"0.0\"><Field pos=\"1.0\">01</Field><Empty pos=\"2.0\"/></Msg>"
                 "<MSG pos=\"3.0\"><field pos=\"4.0\">02</field><Other pos=\"5.0\">03</Other></MSG>"
                 "</ASN1_BER_DECODER>"),
            LoadStatus::Ok);
  const NodeTree& tree = Doc().Tree();
  EXPECT_EQ(tree.Node(0).nameIndex, tree.Node(1).nameIndex);
  EXPECT_EQ(tree.Node(tree.Child(0, 0)).nameIndex, tree.Node(tree.Child(1, 0)).nameIndex);
  EXPECT_NE(tree.Node(tree.Child(0, 1)).nameIndex, tree.Node(tree.Child(1, 1)).nameIndex);
  EXPECT_EQ(NamePath(Doc(), tree.Child(1, 0)), "Msg.Field");
  EXPECT_EQ(NamePath(Doc(), tree.Child(0, 1)), "Msg.Empty");
  // Indices follow first appearance in document order.
  EXPECT_EQ(Doc().State().namePaths.Text(0), "Msg");
  EXPECT_EQ(Doc().State().namePaths.Text(1), "Msg.Field_###");
  EXPECT_EQ(Doc().State().namePaths.Text(2), "Msg.Empty");
  EXPECT_EQ(Doc().State().namePaths.Text(3), "Msg.Other_###");
}

}  // namespace
}  // namespace result::test
