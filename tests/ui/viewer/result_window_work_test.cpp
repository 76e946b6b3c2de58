// The scopes the result window's parts run their work in: each opens its bracket once
// and closes it once on every way out, and none reaches a window that was freed meanwhile.
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/services/event_pump.h"
#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_window_work.h"

namespace {

using ui::ResultWindowWork;

// A window that records the brackets its parts open and close, in a log that outlives it.
class RecordingWork : public QWidget, public ResultWindowWork {
 public:
  // The log and the progress box belong to the test fixture, so both stay usable after this widget
  // is deleted.
  RecordingWork(std::vector<std::string>& log, ui::ProgressBox& progress) : m_log(log), m_progress(progress) {}

  QWidget& WorkWindow() override { return *this; }
  ui::ResultTreeModel* Model() const override { return nullptr; }
  // Both lives are built from the widget's own pump and this widget.
  ui::WindowLife Life() const override { return ui::WindowLife(m_pump, this); }
  ui::WindowLife ClosingLife() const override { return ui::WindowLife(m_pump, this); }

 private:
  void EnterFrame() override { m_log.push_back("enter"); }
  void LeaveFrame() override { m_log.push_back("leave"); }
  void BeginBusy() override { m_log.push_back("busy"); }
  void EndBusy() override { m_log.push_back("end busy"); }
  void EndBusyWithoutPause() override { m_log.push_back("end busy without pause"); }
  // The box is placed over this widget, with the arguments in the order x, y, height, width.
  ui::ProgressBox& ShowProgressOver(viewlogic::ProgressMode mode) override {
    m_log.push_back("progress");
    m_progress.Show(mode, this, x(), y(), height(), width());
    return m_progress;
  }

  std::vector<std::string>& m_log;
  ui::ProgressBox& m_progress;
  mutable ui::EventPump m_pump;
};

// m_progress is declared after m_pump, and m_work after both m_progress and m_log, so each exists
// before the member constructed from it. TearDown deletes through the QPointer, which is null if a
// test already freed the window.
class ResultWindowWorkTest : public ::testing::Test {
 protected:
  std::vector<std::string> m_log;
  ui::EventPump m_pump;
  ui::ProgressBox m_progress{m_pump};
  QPointer<RecordingWork> m_work = new RecordingWork(m_log, m_progress);

  void TearDown() override { delete m_work.data(); }
};

TEST_F(ResultWindowWorkTest, FrameEntersOnceAndLeavesOnce) {
  {
    const ResultWindowWork::Frame outer(*m_work);
    const ResultWindowWork::Frame inner(*m_work);
  }
  // Nested frames are not merged: each one enters and leaves on its own, and they unwind in
  // reverse order.
  EXPECT_EQ(m_log, (std::vector<std::string>{"enter", "enter", "leave", "leave"}));
}

TEST_F(ResultWindowWorkTest, BusyScopeEndedEndsBusyWithItsPauseOnce) {
  {
    ResultWindowWork::BusyScope busy(*m_work);
    // The second End and the scope's destructor add nothing to the log.
    busy.End();
    busy.End();
  }
  EXPECT_EQ(m_log, (std::vector<std::string>{"busy", "end busy"}));
}

TEST_F(ResultWindowWorkTest, BusyScopeLeftByAFailureEndsBusyWithoutPause) {
  // Leaving the scope by an exception takes the ending without a pause instead of the plain End.
  EXPECT_THROW(
      {
        const ResultWindowWork::BusyScope busy(*m_work);
        throw std::runtime_error("the work failed");
      },
      std::runtime_error);
  EXPECT_EQ(m_log, (std::vector<std::string>{"busy", "end busy without pause"}));
}

TEST_F(ResultWindowWorkTest, ScopesOfAFreedWindowCallNothingBack) {
  {
    const ResultWindowWork::Frame frame(*m_work);
    ResultWindowWork::BusyScope busy(*m_work);
    // Once the window is freed, End and both destructors log nothing, so the log keeps only the
    // entries made before the delete.
    delete m_work.data();
    busy.End();
  }
  EXPECT_EQ(m_log, (std::vector<std::string>{"enter", "busy"}));
}

TEST_F(ResultWindowWorkTest, ProgressScopeShowsTheBoxOverTheWindowAndClosesItOnce) {
  // The widget is given a position and shown so the box has a window to appear over.
  m_work->setGeometry(100, 100, 400, 300);
  m_work->show();
  {
    ResultWindowWork::ProgressScope progress(*m_work, viewlogic::ProgressMode::Plain);
    ASSERT_NE(m_progress.Current(), nullptr);
    // The scope ends without closing the box opened afterwards by calling Show directly.
    progress.Close();
    EXPECT_EQ(m_progress.Current(), nullptr);
    // A box opened since, for other work, outlives the scope that closed its own already.
    m_progress.Show(viewlogic::ProgressMode::Plain, m_work, 100, 100, 300, 400);
  }
  EXPECT_NE(m_progress.Current(), nullptr);
  m_progress.Close();
  EXPECT_THROW(
      {
        const ResultWindowWork::ProgressScope progress(*m_work, viewlogic::ProgressMode::Load);
        EXPECT_NE(m_progress.Current(), nullptr);
        throw std::runtime_error("the work failed");
      },
      std::runtime_error);
  // Unwinding by an exception closes the scope's box as well.
  EXPECT_EQ(m_progress.Current(), nullptr);
  // Only the two scopes log "progress"; the direct Show call on m_progress adds no entry.
  EXPECT_EQ(m_log, (std::vector<std::string>{"progress", "progress"}));
}

}  // namespace
