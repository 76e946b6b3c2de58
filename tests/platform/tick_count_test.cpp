/*
 * Checks that platform::TickCount counts in milliseconds: after a 30 ms sleep the difference is at
 * least 30 and below 30000.
 */
#include "platform/tick_count.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(TickCountTest, CountsMilliseconds) {
  const uint32_t start = platform::TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const uint32_t elapsed = platform::TickCount() - start;  // wraps like the counter
  EXPECT_GE(elapsed, 30u);
  EXPECT_LT(elapsed, 30000u);
}

}  // namespace
