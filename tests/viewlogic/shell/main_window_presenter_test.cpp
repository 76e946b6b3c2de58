// The main window's rules: the frame of each mode, opening result windows, their input
// and the activation's effect on the dialog flag.
#include "viewlogic/shell/main_window_presenter.h"

#include <gtest/gtest.h>

#include "support/param_names.h"

namespace {

using platform::InputMode;
using viewlogic::ActivationStep;
using viewlogic::MainFrame;
using viewlogic::MainWindowPresenter;
using viewlogic::OpenStep;
using viewlogic::ResultInput;

// The presenter is given the two members declared before it. Members initialise in declaration
// order, so both already exist. The tests change settings and flags directly and expect the
// presenter to read and write them in place.
class MainWindowPresenterTest : public ::testing::Test {
 protected:
  platform::ShellSettings settings;
  platform::ProcessFlags flags;
  MainWindowPresenter presenter{settings, flags};
};

// One input mode per row: the frame ShowMode should return, the source TakeInputSource should
// report, and the mode left afterwards.
struct ModeRow {
  const char* note;
  InputMode mode;
  MainFrame frame;    // None: no frame, and the mode stays as it was
  ResultInput input;  // what a window opened in that mode takes
  InputMode modeAfterOpen;
};

class MainWindowModeTest : public MainWindowPresenterTest, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(MainWindowModeTest, FrameAndInputOfTheMode) {
  const ModeRow& row = GetParam();
  // Direct is the starting mode, so a mode that gets no frame can be seen to leave currentMode as
  // it was.
  settings.currentMode = InputMode::Direct;
  EXPECT_EQ(presenter.ShowMode(row.mode), row.frame);
  EXPECT_EQ(settings.currentMode, row.frame == MainFrame::None ? InputMode::Direct : row.mode);

  // TakeInputSource reads currentMode. For OpenResult the row expects it to reports no input and
  // switch the mode to Asn1.
  settings.currentMode = row.mode;
  EXPECT_EQ(presenter.TakeInputSource(), row.input);
  EXPECT_EQ(settings.currentMode, row.modeAfterOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MainWindowModeTest,
    ::testing::Values(ModeRow{"info", InputMode::Info, MainFrame::Info, ResultInput::None, InputMode::Info},
                      ModeRow{"direct", InputMode::Direct, MainFrame::Direct, ResultInput::DirectText,
                              InputMode::Direct},
                      ModeRow{"file", InputMode::File, MainFrame::File, ResultInput::BatchFile, InputMode::File},
                      ModeRow{"asn1", InputMode::Asn1, MainFrame::Asn1, ResultInput::Asn1Text, InputMode::Asn1},
                      ModeRow{"open result returns to asn1", InputMode::OpenResult, MainFrame::None, ResultInput::None,
                              InputMode::Asn1},
                      ModeRow{"viewer", InputMode::Viewer, MainFrame::None, ResultInput::None, InputMode::Viewer}),
    testsupport::NoteName());

// PlanOpen's three inputs plus the newResultWnd setting. A needed but missing result file is
// refused before the replace-or-beside choice; otherwise one-at-a-time mode replaces the first
// window only when one is open.
struct OpenRow {
  const char* note;
  bool newResultWnd;
  bool needsResultFile;
  bool resultFileExists;
  bool anyWindowOpen;
  OpenStep step;
};

class MainWindowOpenTest : public MainWindowPresenterTest, public ::testing::WithParamInterface<OpenRow> {};

TEST_P(MainWindowOpenTest, RefusedReplacingOrBesideTheOthers) {
  const OpenRow& row = GetParam();
  settings.newResultWnd = row.newResultWnd;
  EXPECT_EQ(presenter.PlanOpen(row.needsResultFile, row.resultFileExists, row.anyWindowOpen), row.step);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MainWindowOpenTest,
    ::testing::Values(
        OpenRow{"missing file is refused", true, true, false, false, OpenStep::Refuse},
        OpenRow{"missing file is refused before any replacing", false, true, false, true, OpenStep::Refuse},
        OpenRow{"other windows need no file", true, false, false, false, OpenStep::Open},
        OpenRow{"new windows open beside the others", true, true, true, true, OpenStep::Open},
        OpenRow{"one window at a time replaces the first", false, true, true, true, OpenStep::ReplaceFirst},
        OpenRow{"one window at a time with none open", false, true, true, false, OpenStep::Open}),
    testsupport::NoteName());

// The three process flags before Activated, the step it should return, and dialogActive
// afterwards.
struct ActivationRow {
  const char* note;
  bool appRunning;
  bool dialogActive;
  bool resultBusy;
  ActivationStep step;
  bool dialogActiveAfter;
};

class MainWindowActivationTest : public MainWindowPresenterTest, public ::testing::WithParamInterface<ActivationRow> {};

// Activated acts only once appRunning is set. A busy result window keeps the dialog flag set and
// the busy windows are raised instead. resultBusy is never changed, and WritesSettingsOnClose
// follows appRunning in these rows.
TEST_P(MainWindowActivationTest, EndsTheDialogFlagUnlessAResultWindowIsBusy) {
  const ActivationRow& row = GetParam();
  flags.appRunning = row.appRunning;
  flags.dialogActive = row.dialogActive;
  flags.resultBusy = row.resultBusy;
  EXPECT_EQ(presenter.Activated(), row.step);
  EXPECT_EQ(flags.dialogActive, row.dialogActiveAfter);
  EXPECT_EQ(flags.resultBusy, row.resultBusy);
  EXPECT_EQ(presenter.WritesSettingsOnClose(), row.appRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MainWindowActivationTest,
    ::testing::Values(ActivationRow{"no dialog", true, false, false, ActivationStep::Nothing, false},
                      ActivationRow{"dialog ends", true, true, false, ActivationStep::EndDialog, false},
                      ActivationRow{"busy window keeps the front", true, true, true, ActivationStep::RaiseBusyWindows,
                                    true},
                      ActivationRow{"not running yet", false, true, false, ActivationStep::Nothing, true}),
    testsupport::NoteName());

}  // namespace
