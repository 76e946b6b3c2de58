#include "viewlogic/result/long_name_source.h"

#include <gtest/gtest.h>

namespace viewlogic {
namespace {

// The dialog serves every window: the tree is built for the paths that ask, kept only
// while the same paths ask again unchanged.
TEST(LongNameSource, BuildsForTheWindowThatAsks) {
  result::NamePaths windowA;
  windowA.Append(result::NamePaths::kNone, "RecA");
  result::NamePaths windowB;
  windowB.Append(result::NamePaths::kNone, "RecB");
  LongNameSource source;
  EXPECT_FALSE(source.Built());
  EXPECT_TRUE(source.TakeFor(windowA));
  EXPECT_FALSE(source.TakeFor(windowA));
  EXPECT_TRUE(source.TakeFor(windowB));
  EXPECT_TRUE(source.TakeFor(windowA));
  // Messages built since brought new paths.
  windowA.Append(0, "field");
  EXPECT_TRUE(source.TakeFor(windowA));
  EXPECT_FALSE(source.TakeFor(windowA));
  // A load marks the tree outdated, whatever paths ask next.
  source.Outdate();
  EXPECT_FALSE(source.Built());
  EXPECT_TRUE(source.TakeFor(windowA));
  EXPECT_TRUE(source.Built());
}

}  // namespace
}  // namespace viewlogic
