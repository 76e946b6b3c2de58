#include "viewlogic/result/long_name_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "support/param_names.h"

namespace viewlogic {
namespace {

struct LongNameTreeRow {
  const char* note;
  std::vector<std::string> paths;
  const char* list;   // the long names, joined by "|"
  const char* shape;  // the top-level nodes, each with its children in parentheses
};

void PrintTo(const LongNameTreeRow& row, std::ostream* os) {
  *os << row.note;
}

std::string LongNamesShape(const LongNameTree& tree, const std::vector<int>& nodes) {
  std::string shape;
  for (const int node : nodes) {
    if (!shape.empty()) shape += ' ';
    const LongNameNode& n = tree.nodes[static_cast<std::size_t>(node)];
    shape += n.name;
    if (!n.children.empty()) shape += '(' + LongNamesShape(tree, n.children) + ')';
  }
  return shape;
}

std::string LongNamesJoined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : "|") + name;
  return joined;
}

class LongNameTreeTest : public testing::TestWithParam<LongNameTreeRow> {};

TEST_P(LongNameTreeTest, ListAndShape) {
  const LongNameTree tree = BuildLongNameTree(GetParam().paths);
  EXPECT_EQ(LongNamesJoined(tree.longNames), GetParam().list);
  EXPECT_EQ(LongNamesShape(tree, tree.topLevel), GetParam().shape);

  // Every node names the last part of its own entry, keeps that entry's level, and the
  // links between parents and children agree; nodes follow the list.
  std::size_t previousIndex = 0;
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    SCOPED_TRACE(i);
    const LongNameNode& node = tree.nodes[i];
    ASSERT_LT(node.listIndex, tree.longNames.size());
    if (i > 0) {
      EXPECT_GT(node.listIndex, previousIndex);
    }
    previousIndex = node.listIndex;
    const std::string& longName = tree.LongName(static_cast<int>(i));
    EXPECT_EQ(longName.substr(longName.rfind('.') + 1), node.name);
    EXPECT_EQ(node.level, 1 + std::count(longName.begin(), longName.end(), '.'));
    const std::vector<int>& siblings =
        node.parent >= 0 ? tree.nodes[static_cast<std::size_t>(node.parent)].children : tree.topLevel;
    EXPECT_EQ(std::count(siblings.begin(), siblings.end(), static_cast<int>(i)), 1);
    for (const int child : node.children) {
      EXPECT_EQ(tree.nodes[static_cast<std::size_t>(child)].parent, static_cast<int>(i));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LongNameTreeTest,
    testing::Values(LongNameTreeRow{"nothing", {}, "", ""},
                    LongNameTreeRow{
                        "nested paths in any order",
                        {"Rec.callingNumber", "Rec.calledNumber.digits", "Other", "Rec", "Rec.calledNumber"},
                        "Other|Rec|Rec.calledNumber|Rec.calledNumber.digits|Rec.callingNumber",
                        "Other Rec(calledNumber(digits) callingNumber)"},
                    // Back from level 4 to level 2: the parent is the level-2 node's, two steps above the last node's.
                    LongNameTreeRow{"level jump back by two",
                                    {"R", "R.a", "R.a.b", "R.a.b.c", "R.d", "S"},
                                    "R|R.a|R.a.b|R.a.b.c|R.d|S",
                                    "R(a(b(c)) d) S"},
                    LongNameTreeRow{"leaf paths lose the suffix and stay childless",
                                    {"Rec", "Rec.a_###", "Rec.b", "Rec.b.c_###", "Rec.b.d_###", "Rec.e"},
                                    "Rec|Rec.a|Rec.b|Rec.b.c|Rec.b.d|Rec.e",
                                    "Rec(a b(c d) e)"},
                    // Only the trailing suffix goes. What follows a leaf joins the leaf's parent, and so does
                    // the entry after that; only then may a node take children again.
                    LongNameTreeRow{"entries below a leaf become its siblings",
                                    {"A", "A.x_###", "A.x_###.y", "A.x_###.y.z", "A.x_###.y.z.w"},
                                    "A|A.x|A.x_###.y|A.x_###.y.z|A.x_###.y.z.w",
                                    "A(x y z(w))"},
                    LongNameTreeRow{"first entry parents even as a leaf", {"x_###", "x_###.y"}, "x|x_###.y", "x(y)"},
                    // The one given first stays; letters fold to lower case, so "_" sorts before them.
                    LongNameTreeRow{"mixed case duplicates and case blind order",
                                    {"rec.B", "Beta", "Rec", "REC", "rec.b", "alpha", "Rec.AB", "rec.a_b"},
                                    "alpha|Beta|Rec|rec.a_b|Rec.AB|rec.B",
                                    "alpha Beta Rec(a_b AB B)"},
                    LongNameTreeRow{"suffix alone is a name", {"_###", "_###.a"}, "_###|_###.a", "_###(a)"},
                    LongNameTreeRow{"entries ending in a point have no node",
                                    {"A", "A.", "A.b", "A.b._###", "A.c"},
                                    "A|A.|A.b|A.b.|A.c",
                                    "A(b c)"},
                    // Without "Rec" and "Rec.a" the first node is at the top; stepping back to level 2
                    // finds no node of level 2 or 1 and stays at the top.
                    LongNameTreeRow{"parents missing",
                                    {"Rec.a.b", "Rec.a.b.x", "Rec.c", "Rec.c.d"},
                                    "Rec.a.b|Rec.a.b.x|Rec.c|Rec.c.d",
                                    "b(x) c(d)"},
                    // "C.p.q" steps back to x (level 3) and goes under A, so the nodes after it in the
                    // tree are not the ones added after it: the step back from s passes q, x and A, not z.
                    LongNameTreeRow{"step back through the tree not the insertion order",
                                    {"A", "A.m.x", "B.y", "B.y.n.z", "C.p.q", "C.p.q.r.s", "C.p.q.t"},
                                    "A|A.m.x|B.y|B.y.n.z|C.p.q|C.p.q.r.s|C.p.q.t",
                                    "A(x q(s)) y(z) t"}),
    testsupport::NoteName{});

TEST(LongNameTreeDeepTest, DeepChainWithSideLeaves) {
  // Each level has a side entry; stepping back to it must not lose the chain below.
  constexpr int kDepth = 3000;
  std::vector<std::string> paths;
  std::string path = "a";
  for (int level = 1; level <= kDepth; ++level) {
    paths.push_back(path);
    paths.push_back(path + ".s_###");
    path += ".a";
  }
  const LongNameTree tree = BuildLongNameTree(paths);
  ASSERT_EQ(tree.nodes.size(), paths.size());
  ASSERT_EQ(tree.topLevel.size(), 1u);
  int node = tree.topLevel[0];
  for (int level = 1; level <= kDepth; ++level) {
    SCOPED_TRACE(level);
    const LongNameNode& n = tree.nodes[static_cast<std::size_t>(node)];
    ASSERT_EQ(n.level, level);
    ASSERT_EQ(n.name, "a");
    const std::size_t expectedChildren = level < kDepth ? 2 : 1;
    ASSERT_EQ(n.children.size(), expectedChildren);
    EXPECT_EQ(tree.LongName(n.children.back()), tree.LongName(node) + ".s");
    if (level < kDepth) node = n.children.front();
  }
}

}  // namespace
}  // namespace viewlogic
