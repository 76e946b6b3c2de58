/*
 * Checks the event pump and the window-life probe built on it. PumpEvents reports whether a window
 * still exists and has not begun closing once queued events have run. The pump's hook runs once
 * after each outside Pump but not for pumps it starts itself, and a hook may replace itself.
 * PumpUntil keeps pumping until its condition holds. Zero-delay timers queue the deletions and
 * state changes, so they happen inside the pump rather than before it.
 */
#include "ui/services/event_pump.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

namespace {

// What happens to the window while the pump processes events, and what the pump says.
struct LifeRow {
  // Becomes the suffix of each instantiated test's name through the name generator passed to
  // INSTANTIATE_TEST_SUITE_P.
  const char* note;
  bool deleted;  // an event the pump processes deletes the window
  bool closing;  // the window has started closing by the time the pump returns
  // Expected both from PumpEvents and from a later call to Alive, so the probe must keep its
  // answer after the pump returns.
  bool alive;
};

class WindowLifeTest : public ::testing::TestWithParam<LifeRow> {};

// Each row's changes are scheduled with zero-delay timers, so they land during PumpEvents. The
// window is deleted at the end only when no timer deleted it, so each row frees it exactly once.
TEST_P(WindowLifeTest, PumpSaysWhetherTheWindowLivesOn) {
  const LifeRow& row = GetParam();
  ui::EventPump pump;
  auto* window = new QObject;
  bool closing = false;
  // The closing callback reads the local flag that the second timer sets, so the probe can only
  // see the change if it asks after events have run.
  const ui::WindowLife life(pump, window, [&closing] { return closing; });
  if (row.deleted) QTimer::singleShot(0, [window] { delete window; });
  if (row.closing) QTimer::singleShot(0, [&closing] { closing = true; });
  EXPECT_EQ(ui::PumpEvents(life), row.alive);
  EXPECT_EQ(life.Alive(), row.alive);
  if (!row.deleted) delete window;
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowLifeTest,
                         ::testing::Values(LifeRow{"Untouched", false, false, true},
                                           LifeRow{"Deleted", true, false, false},
                                           LifeRow{"Closing", false, true, false},
                                           LifeRow{"DeletedWhileClosing", true, true, false}),
                         [](const ::testing::TestParamInfo<LifeRow>& info) { return std::string(info.param.note); });

// Without a closing callback, only the QObject's existence decides: once reset deletes the window,
// the next PumpEvents reports false.
TEST(WindowLifeTest, WithoutAClosingStateOnlyTheWindowsExistenceCounts) {
  ui::EventPump pump;
  auto window = std::make_unique<QObject>();
  const ui::WindowLife life(pump, window.get());
  EXPECT_TRUE(ui::PumpEvents(life));
  window.reset();
  EXPECT_FALSE(ui::PumpEvents(life));
}

// The hook calls Pump itself. Two outer pumps giving exactly two hook runs shows that the nested
// pump does not run the hook again, and so does not recurse. A delivered count of 1 at the first
// hook shows the queued timer event was processed before the hook ran. An empty function clears
// the hook.
TEST(EventPumpTest, TheHookRunsAfterEachPumpButNotForItsOwnPumps) {
  ui::EventPump pump;
  int delivered = 0;
  int hookRuns = 0;
  int deliveredAtFirstHook = -1;
  QObject receiver;
  QTimer::singleShot(0, &receiver, [&delivered] { ++delivered; });
  pump.SetHook([&] {
    if (++hookRuns == 1) deliveredAtFirstHook = delivered;
    pump.Pump();  // a pump of the hook's own
  });
  pump.Pump();
  pump.Pump();
  EXPECT_EQ(hookRuns, 2);
  EXPECT_EQ(deliveredAtFirstHook, 1) << "the events come first";
  pump.SetHook({});
  pump.Pump();
  EXPECT_EQ(hookRuns, 2);
}

// The first hook installs a second one during its own run. Each counter ending at 1 shows the
// replacement is kept after the first hook returns, and only the replacement runs on the second
// pump.
TEST(EventPumpTest, AHookThatReplacesItselfKeepsTheReplacement) {
  ui::EventPump pump;
  int first = 0;
  int second = 0;
  pump.SetHook([&] {
    ++first;
    pump.SetHook([&second] { ++second; });
  });
  pump.Pump();
  pump.Pump();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// The 30 ms timer makes the condition false at the start, so PumpUntil has to pump repeatedly
// until the timer fires. The hook counts those pumps.
TEST(EventPumpTest, PumpUntilReturnsOnceAnEventHasMadeItDone) {
  ui::EventPump pump;
  bool done = false;
  int pumps = 0;
  pump.SetHook([&pumps] { ++pumps; });
  QObject receiver;
  QTimer::singleShot(30, &receiver, [&done] { done = true; });
  pump.PumpUntil([&done] { return done; });
  EXPECT_TRUE(done);
  EXPECT_GE(pumps, 1);
  // Done before it starts: no pump at all.
  pumps = 0;
  // A condition that is already true returns before any pump, which the hook count of 0 confirms.
  pump.PumpUntil([] { return true; });
  EXPECT_EQ(pumps, 0);
}

}  // namespace
