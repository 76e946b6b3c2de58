/*
 * Checks that successive cascade positions step by 30 from 50 on a 1280x1024 screen, and that they
 * restart once a window no longer fits, with one state object carried between calls.
 */
#include "viewlogic/shell/cascade.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CascadeTest, StepsOf30UntilTheWindowNoLongerFitsThenRestartsAt50And110) {
  viewlogic::CascadeState state;
  std::vector<int> lefts, tops;
  for (int i = 0; i < 11; ++i) {
    const viewlogic::WindowPosition p = viewlogic::NextCascadePosition(state, 1280, 1024);
    lefts.push_back(p.left);
    tops.push_back(p.top);
  }
  // After 260 the next step no longer fits, so the ninth position restarts at 50 and the tenth
  // jumps to 110 rather than 80.
  const std::vector<int> expected = {50, 80, 110, 140, 170, 200, 230, 260, 50, 110, 140};
  EXPECT_EQ(lefts, expected);
  EXPECT_EQ(tops, expected);
}

TEST(CascadeTest, HeightAloneCanRestartTheCascade) {
  viewlogic::CascadeState state{50, 50, 3};  // next at 140, 140: 840 > 800
  const viewlogic::WindowPosition p = viewlogic::NextCascadePosition(state, 4000, 800);
  EXPECT_EQ(p.left, 50);
  EXPECT_EQ(p.top, 50);
  EXPECT_EQ(state.count, 2);
}
