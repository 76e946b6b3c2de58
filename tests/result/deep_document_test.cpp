#include "result/column_texts.h"
#include "result/document_texts.h"
#include "result/input_link.h"
#include "test_files.h"
#include "tree_printer.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <string>

namespace result::test {
namespace {

constexpr int kLevels = 20000;

// Runs work on a thread with a small stack: any walk as deep as the document
// would overflow it long before 20,000 levels.
void RunWithSmallStack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, 256 * 1024), 0);
  pthread_t thread;
  auto entry = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, entry, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// Nested structure elements without positions around one positioned leaf.
std::string NestedWithoutPositions(int levels) {
  std::string xml = "<ASN1_BER_DECODER>";
  for (int i = 0; i < levels; ++i) xml += "<S>";
  xml += "<L pos=\"7.0\">01</L>";
  for (int i = 0; i < levels; ++i) xml += "</S>";
  return xml + "</ASN1_BER_DECODER>";
}

// Loads xml from a file on a small-stack thread and runs check on the document there.
void LoadOnSmallStack(const std::string& xml, const std::function<void(ResultDocument&)>& check) {
  TempFolder folder;
  const std::filesystem::path file = folder.Write("deep.xml", xml);
  RunWithSmallStack([&] {
    ResultDocument document;
    ASSERT_EQ(document.LoadResult(file), LoadStatus::Ok);
    check(document);
  });
}

TEST(DeepDocumentTest, TwentyThousandLevelsLoadBuildWalkAndPrint) {
  LoadOnSmallStack(NestedSequences(kLevels), [](ResultDocument& document) {
    const NodeTree& tree = document.Tree();
    ASSERT_EQ(tree.Size(), static_cast<std::size_t>(kLevels));
    const NodeId last = tree.Last();
    EXPECT_EQ(tree.Depth(last), kLevels - 1);
    EXPECT_EQ(tree.TopMessageOf(last), 0u);
    EXPECT_EQ(ColumnText(document, last, static_cast<int>(Column::Pos)), std::to_string(2 * (kLevels - 1)) + ".0");
    EXPECT_EQ(document.State().namePaths.Size(), static_cast<std::size_t>(kLevels));
    EXPECT_EQ(NamePath(document, last).size(), static_cast<std::size_t>(kLevels) * 31 - 1);

    int steps = 0;
    for (NodeId id = last; id != kNoNode; id = tree.Predecessor(id)) ++steps;
    EXPECT_EQ(steps, kLevels);

    const PositionLookup lookup = NodeAtPosition(document, 2 * (kLevels - 1), 0);
    EXPECT_EQ(lookup.node, last);
    // End-of-contents octets near the end close the outermost item, found by
    // climbing from the innermost one. The innermost 30 80 00 00 is written
    // like 30 00 (datlen 0, no children), so every range is two bytes short.
    const PositionLookup closing = NodeAtPosition(document, 4 * kLevels - 3, 0);
    EXPECT_EQ(closing.node, 0u);
    EXPECT_EQ(closing.highlight.range, (ByteRange{0, 4 * kLevels - 2}));
    EXPECT_EQ(NodeHighlight(document, 0)->range, (ByteRange{0, 4 * kLevels - 2}));

    std::size_t lines = 0;
    std::string tail;
    berview::PrintTree(document, true, [&](std::string_view piece) {
      lines += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
      tail.assign(piece.substr(piece.size() > 200 ? piece.size() - 200 : 0));
    });
    EXPECT_EQ(lines, static_cast<std::size_t>(kLevels));
    EXPECT_TRUE(tail.ends_with("\n19999\t\tUNIVERSAL_CONSTRUCTED_SEQUENCE\t39998.0\t0.0\t \t \n")) << tail;
  });
}

TEST(DeepDocumentTest, PositionsClimbTwentyThousandLevels) {
  LoadOnSmallStack(NestedWithoutPositions(kLevels), [](ResultDocument& document) {
    ASSERT_EQ(document.Tree().Size(), static_cast<std::size_t>(kLevels) + 1);
    for (NodeId id = 0; id < document.Tree().Size(); ++id) ASSERT_EQ(document.Node(id).nodePos, 7) << id;
    EXPECT_EQ(ColumnText(document, 0, static_cast<int>(Column::Pos)), "7.0");
  });
}

}  // namespace
}  // namespace result::test
