/*
 * Checks the tool windows' rules apart from any widgets. It covers where a drag over a window
 * would dock, how the dock site opens and collapses, and how a value's hex digits become display
 * text. It also covers which drops a docked window takes and the automatic docking chain that runs
 * at the first show. ToolWindowsState carries the state that links these: the current value and
 * info modes, which kinds are docked, and the per-kind first-show flags.
 */
#include "viewlogic/result/tool_windows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/param_names.h"

namespace viewlogic {
namespace {

// One table row: a point in the target window's client area and the zone expected there.
struct ZoneRow {
  const char* note;
  int x;
  int y;
  DropZone zone;
};

// Lets gtest print a row by its note instead of by its bytes.
void PrintTo(const ZoneRow& row, std::ostream* os) {
  *os << row.note;
}

class DropZoneTest : public testing::TestWithParam<ZoneRow> {};

// A 100 x 50 client area: F = 20, G = 10.
TEST_P(DropZoneTest, FifthsOfTheTargetWindow) {
  EXPECT_EQ(DropZoneAt(GetParam().x, GetParam().y, 100, 50), GetParam().zone);
}

// The left and right fifths dock to that half of the window, and the top and bottom bands dock to
// that half. The middle fills the inner rectangle. (0,0) lies in both the left fifth and the top
// band and gives Left, so the side fifths win the corners. A point on the right or bottom edge, or
// above the window, gives the default zone.
INSTANTIATE_TEST_SUITE_P(Table, DropZoneTest,
                         testing::Values(ZoneRow{"left fifth, top corner", 0, 0, {DockSide::Left, {0, 0, 50, 50}}},
                                         ZoneRow{"left fifth, bottom corner", 19, 49, {DockSide::Left, {0, 0, 50, 50}}},
                                         ZoneRow{"top band", 20, 0, {DockSide::Top, {0, 0, 100, 25}}},
                                         ZoneRow{"top band, last column", 79, 9, {DockSide::Top, {0, 0, 100, 25}}},
                                         ZoneRow{"right fifth", 80, 5, {DockSide::Right, {50, 0, 50, 50}}},
                                         ZoneRow{"bottom band", 50, 40, {DockSide::Bottom, {0, 25, 100, 25}}},
                                         ZoneRow{"centre", 20, 10, {DockSide::Fill, {20, 10, 60, 30}}},
                                         ZoneRow{"centre, far corner", 79, 39, {DockSide::Fill, {20, 10, 60, 30}}},
                                         ZoneRow{"right edge excluded", 100, 20, {}},
                                         ZoneRow{"bottom edge excluded", 50, 50, {}},
                                         ZoneRow{"above the window", 50, -1, {}}),
                         testsupport::NoteName{});

// Showing opens the site to a third of the height, so 700 / 3 truncates to 233. With the third
// call's count of 2, the site is left as it is.
TEST(DockSiteTest, OpensToAThirdAndCollapsesWithTheLastWindow) {
  const DockSiteChange shown = ResizeDockSite(true, 1, 700);
  EXPECT_TRUE(shown.apply);
  EXPECT_TRUE(shown.splitterVisible);
  EXPECT_EQ(shown.height, 233);
  const DockSiteChange last = ResizeDockSite(false, 1, 700);
  EXPECT_TRUE(last.apply);
  EXPECT_FALSE(last.splitterVisible);
  EXPECT_EQ(last.height, 0);
  EXPECT_FALSE(ResizeDockSite(false, 2, 700).apply) << "another docked window keeps the site open";
}

// Hex pairs become characters. Text keeps a control byte such as 0A as a newline, while Ascii
// shows it as 0x7F. A dangling odd digit is dropped, so "414" gives "A", and a lone blank gives
// nothing. Input that is not hex comes back unchanged in both modes.
TEST(ValueTextTest, HexTextAndAsciiModes) {
  const struct {
    const char* value;
    ValueMode mode;
    std::string expected;
  } rows[] = {
      {"414243", ValueMode::Text, "ABC"},
      {"414243", ValueMode::Hex, "414243"},
      {"0A41", ValueMode::Text, "\nA"},
      {"0A41", ValueMode::Ascii,
       "\x7F"
       "A"},
      {"414", ValueMode::Text, "A"},
      {"414", ValueMode::Ascii, "A"},
      {" ", ValueMode::Text, ""},
      {" ", ValueMode::Ascii, ""},
      {"E9", ValueMode::Text, "\xC3\xA9"},  // Latin-1 e-acute, as UTF-8 for the widget
      {"(no hex) 4G", ValueMode::Text, "(no hex) 4G"},
      {"4G", ValueMode::Ascii, "4G"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.value) + " mode " + std::to_string(static_cast<int>(row.mode)));
    EXPECT_EQ(ValueDisplayText(row.value, row.mode), row.expected);
  }
}

// Hex is the starting mode, so choosing it first reports no change. Only a real change asks for a
// refresh, and the info view follows the same rule.
TEST(ToolWindowsStateTest, ModeButtonRefreshesOnlyOnAChange) {
  ToolWindowsState state;
  EXPECT_FALSE(state.ChooseValueMode(ValueMode::Hex));
  EXPECT_TRUE(state.ChooseValueMode(ValueMode::Text));
  EXPECT_FALSE(state.ChooseValueMode(ValueMode::Text)) << "pressing Text twice refreshes once";
  EXPECT_EQ(state.CurrentValueMode(), ValueMode::Text);
  EXPECT_TRUE(state.ChooseAddInfoView(AddInfoView::Description));
  EXPECT_FALSE(state.ChooseAddInfoView(AddInfoView::Description));
}

// The first argument is the target and the second the dragged kind. A target takes a drop only
// while docked, and never from its own kind.
TEST(ToolWindowsStateTest, DockedWindowTakesTheOtherKinds) {
  ToolWindowsState state;
  EXPECT_FALSE(state.AcceptsDrop(ToolKind::InputData, ToolKind::Value)) << "a floating window refuses drops";
  state.SetDocked(ToolKind::InputData, true);
  EXPECT_TRUE(state.AcceptsDrop(ToolKind::InputData, ToolKind::Value));
  EXPECT_TRUE(state.AcceptsDrop(ToolKind::InputData, ToolKind::AddInfo));
  EXPECT_FALSE(state.AcceptsDrop(ToolKind::InputData, ToolKind::InputData));
  EXPECT_FALSE(state.AcceptsDrop(ToolKind::Value, ToolKind::InputData));
}

// Each kind docks automatically once per first show, and ResetFirstShow arms it again. With
// iniInput off, InputData does not dock and its first-show flag stays pending for a later show.
TEST(ToolWindowsStateTest, AutomaticDockingRunsAtTheFirstShowOnly) {
  platform::WindowDisplaySettings settings;
  ToolWindowsState state;
  EXPECT_TRUE(state.StartAutoDock(ToolKind::Value, settings));
  EXPECT_FALSE(state.StartAutoDock(ToolKind::Value, settings)) << "second show";
  state.ResetFirstShow();
  EXPECT_TRUE(state.StartAutoDock(ToolKind::Value, settings)) << "after the no-document state";
  settings.iniInput = false;
  EXPECT_FALSE(state.StartAutoDock(ToolKind::InputData, settings));
  EXPECT_TRUE(state.FirstShowPending(ToolKind::InputData)) << "a show without docking keeps the flag";
}

// The chain runs AddInfo to Value to InputData. Each step names its dock side and the command that
// shows the next window, and InputData ends the chain with no next. With iniDisp off, AddInfo
// names no successor.
TEST(ToolWindowsStateTest, DockingChainSidesAndNextCommands) {
  platform::WindowDisplaySettings settings;
  const AutoDockStep info = ToolWindowsState::AutoDock(ToolKind::AddInfo, settings);
  EXPECT_EQ(info.side, DockSide::Top);
  EXPECT_EQ(info.next, ResultCommand::Value);
  const AutoDockStep value = ToolWindowsState::AutoDock(ToolKind::Value, settings);
  EXPECT_EQ(value.side, DockSide::Top);
  EXPECT_EQ(value.next, ResultCommand::InputData);
  const AutoDockStep input = ToolWindowsState::AutoDock(ToolKind::InputData, settings);
  EXPECT_EQ(input.side, DockSide::Left);
  EXPECT_FALSE(input.next);
  settings.iniDisp = false;
  EXPECT_FALSE(ToolWindowsState::AutoDock(ToolKind::AddInfo, settings).next);
}

// With default settings, AddInfo is shown and its docking step carries the rest. When AddInfo and
// Value do not dock, the steps issue the Value and InputData commands themselves before the
// closing AddInfo step.
TEST(ToolWindowsStateTest, StartupDisplayCarriesTheChainPastWindowsThatDoNotDock) {
  platform::WindowDisplaySettings settings;
  using C = ResultCommand;
  EXPECT_EQ(StartupDisplaySteps(settings), (std::vector<ToolStep>{{C::AddInfo, true}, {C::AddInfo, false}}));
  settings.iniInfo = false;
  settings.iniValue = false;
  EXPECT_EQ(StartupDisplaySteps(settings),
            (std::vector<ToolStep>{{C::AddInfo, true}, {C::Value, true}, {C::InputData, true}, {C::AddInfo, false}}));
}

}  // namespace
}  // namespace viewlogic
