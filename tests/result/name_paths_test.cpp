/*
 * Checks NamePaths, which stores dotted name paths as indices. Appending a segment under a parent
 * returns the stored index when the path already exists without regard to case, and the first
 * spelling is kept. A point inside a name splits it into segments. A path with a value suffix maps
 * to its bare path once that bare path is stored.
 */
#include "result/name_paths.h"

#include <gtest/gtest.h>

namespace result {
namespace {

TEST(NamePathsTest, StoresEachPathOnceWithoutRegardToCase) {
  NamePaths paths;
  const std::uint32_t seq = paths.Append(NamePaths::kNone, "SEQ");
  const std::uint32_t child = paths.Append(seq, "Int_###");
  EXPECT_EQ(paths.Append(NamePaths::kNone, "seq"), seq);
  EXPECT_EQ(paths.Append(paths.Append(NamePaths::kNone, "Seq"), "INT_###"), child);
  EXPECT_EQ(paths.Size(), 2u);
  EXPECT_EQ(paths.Text(child), "SEQ.Int_###");  // first spelling kept
  EXPECT_EQ(paths.Find("seq.int_###"), child);
  EXPECT_EQ(paths.Find("SEQ.Other"), std::nullopt);
  EXPECT_EQ(paths.Text(99), "");
}

TEST(NamePathsTest, PointsInNamesGiveTheSamePathText) {
  NamePaths paths;
  const std::uint32_t viaSegments = paths.Append(paths.Append(paths.Append(NamePaths::kNone, "A"), "B"), "C");
  const std::uint32_t viaDottedName = paths.Append(paths.Append(NamePaths::kNone, "a"), "b.c");
  EXPECT_EQ(viaSegments, viaDottedName);
  EXPECT_EQ(paths.Text(viaDottedName), "A.B.C");
}

TEST(NamePathsTest, ValueSuffixMapsToBarePathWhenStored) {
  NamePaths paths;
  const std::uint32_t root = paths.Append(NamePaths::kNone, "M");
  const std::uint32_t leaf = paths.Append(root, "X_###");
  // Before "M.x" is stored, the suffixed leaf maps to itself; appending "x" later changes the
  // answer to the new bare index.
  EXPECT_EQ(paths.WithoutValueSuffix(leaf), leaf);
  const std::uint32_t bare = paths.Append(root, "x");
  EXPECT_EQ(paths.WithoutValueSuffix(leaf), bare);
  EXPECT_EQ(paths.WithoutValueSuffix(root), root);
  paths.Clear();
  EXPECT_EQ(paths.Size(), 0u);
  EXPECT_EQ(paths.Append(NamePaths::kNone, "N"), 0u);
}

}  // namespace
}  // namespace result
