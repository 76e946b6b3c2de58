/*
 * Tests ProgressBox, which shows a ProgressWindow and its shadow window centred over an owner
 * rectangle in a given mode, and EventPump::Pause. The fixture keeps one EventPump, a box built on
 * it, and an owner widget shown at (50,50) with size 1000x700. A Show while a box is open re-uses
 * that window and only changes its mode texts and position. Close destroys the box and its shadow,
 * and so does destroying the owner. The tests check placement, which label and bar each mode
 * shows, layout and drawing, the number of top-level windows, and that a pause waits without
 * spinning.
 */
#include "ui/viewer/progress_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <ctime>
#include <memory>

#include "platform/tick_count.h"
#include "ui/services/event_pump.h"
#include "viewlogic/progress/progress_placement.h"

namespace {

using ui::ProgressWindow;
using viewlogic::ProgressMode;

class ProgressWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Close with no box open does nothing, as a test below checks, so SetUp can call it
    // unconditionally.
    m_box.Close();
    m_owner = std::make_unique<QWidget>();
    m_owner->setGeometry(50, 50, 1000, 700);
    m_owner->show();
  }
  // Closes the box while the owner widget still exists. m_owner is declared last, so it is
  // destroyed first among the members.
  void TearDown() override { m_box.Close(); }

  // Shows the box in a mode over the owner's rectangle.
  ProgressWindow* Show(ProgressMode mode) {
    const QRect rect = m_owner->geometry();
    // ProgressBox::Show takes the height before the width.
    m_box.Show(mode, m_owner.get(), rect.left(), rect.top(), rect.height(), rect.width());
    return m_box.Current();
  }

  ui::EventPump m_pump;
  // Built on m_pump, which is declared above it and so is constructed first.
  ui::ProgressBox m_box{m_pump};
  std::unique_ptr<QWidget> m_owner;
};

// The corner is the owner's top-left plus half the size difference, with halves going to the even
// neighbour, and the box is 291x65. For the first row, x = 50 + (1000-291)/2 = 50 + 354.5 -> 354 =
// 404, and y = 50 + (700-65)/2 = 50 + 317.5 -> 318 = 368. For the last row, (100-291)/2 = -95.5 ->
// -96 gives 10-96 = -86. The shadow sits 5 pixels right and down.
TEST_F(ProgressWindowTest, BoxAndShadowCentredOverTheOwner) {
  const struct {
    QRect owner;
    QPoint corner;
  } rows[] = {
      {{50, 50, 1000, 700}, {404, 368}},
      {{0, 0, 291, 65}, {0, 0}},
      {{200, 100, 600, 400}, {354, 268}},  // 154.5 -> 154, 167.5 -> 168
      {{10, 10, 100, 30}, {-86, -8}},      // smaller than the box
  };
  // Kept as a QPointer so the comparison in later rows cannot use a dangling pointer.
  QPointer<ProgressWindow> first;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.corner.x());
    m_box.Show(ProgressMode::Plain, m_owner.get(), row.owner.left(), row.owner.top(), row.owner.height(),
               row.owner.width());
    ProgressWindow* box = m_box.Current();
    ASSERT_NE(box, nullptr);
    if (!first) first = box;
    EXPECT_EQ(box, first.data()) << "an open box is re-used";
    EXPECT_EQ(box->geometry(), QRect(row.corner, QSize(291, 65)));
    EXPECT_EQ(box->Shadow()->geometry(), QRect(row.corner + QPoint(5, 5), QSize(291, 65)));
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->Shadow()->isVisible());
  }
}

// Before each row the box is shown in the previous mode, and the gauge and label are set as a
// loader would set them. The new mode then decides what shows. The step gauge is hidden in every
// row. Filter and Close show their own label text, and Load keeps the label visible but empty.
// InitializeNode hides the label while setting its text. Plain and the out-of-range value 3 hide
// it and leave the loader's text.
TEST_F(ProgressWindowTest, StatusLabelAndBarFollowTheMode) {
  // Each mode is shown after the loader left the bar and a label text visible.
  const struct {
    ProgressMode previous;
    ProgressMode mode;
    bool labelVisible;
    const char* labelText;
  } rows[] = {
      {ProgressMode::InitializeNode, ProgressMode::Filter, true, "Filtering"},
      {ProgressMode::InitializeNode, ProgressMode::Close, true, "Close"},
      {ProgressMode::Filter, ProgressMode::Load, true, ""},
      {ProgressMode::Close, ProgressMode::InitializeNode, false, "Initialize Node"},
      {ProgressMode::Filter, ProgressMode::Plain, false, "loader text"},
      {ProgressMode::Load, static_cast<ProgressMode>(3), false, "loader text"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(row.previous) << " -> " << static_cast<int>(row.mode));
    ProgressWindow* box = Show(row.previous);
    ASSERT_NE(box, nullptr);
    m_box.Gauge()->setMaximum(10);
    m_box.Gauge()->setValue(3);
    m_box.Gauge()->show();
    m_box.StatusLabel()->setText("loader text");
    m_box.StatusLabel()->show();

    // Showing again returns the same window, so its widgets still carry the state set just above.
    EXPECT_EQ(Show(row.mode), box);
    EXPECT_FALSE(box->StepGauge()->isVisible());
    EXPECT_EQ(box->StatusLabel()->isVisible(), row.labelVisible);
    EXPECT_EQ(box->StatusLabel()->text().toStdString(), row.labelText);
    EXPECT_EQ(box->WaitLabel()->text(), "... please wait ...");
  }
}

TEST_F(ProgressWindowTest, LaidOutAndDrawnAsABoxWithShadow) {
  ProgressWindow* box = Show(ProgressMode::Close);
  ASSERT_NE(box, nullptr);
  // Child geometries are in box coordinates inside the 291x65 box. The gauge and the status label
  // share the band from y 40 to 41.
  EXPECT_EQ(box->StepGauge()->geometry(), QRect(8, 40, 270, 17));
  EXPECT_EQ(box->WaitLabel()->geometry().left(), 0);
  EXPECT_EQ(box->WaitLabel()->geometry().top(), 15);
  EXPECT_EQ(box->WaitLabel()->width(), 281);
  EXPECT_EQ(box->StatusLabel()->geometry().topLeft(), QPoint(0, 41));
  EXPECT_EQ(box->StatusLabel()->width(), 281);
  EXPECT_TRUE(box->WaitLabel()->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(box->WaitLabel()->font().bold());
  EXPECT_EQ(box->WaitLabel()->font().pointSize(), 8);
  EXPECT_EQ(box->WaitLabel()->palette().color(QPalette::WindowText), QColor(128, 0, 0));

  // Owner -> shadow -> box, so both float above the window that asked. Neither takes
  // input nor, where the platform honours it, the focus.
  EXPECT_EQ(box->Shadow()->parentWidget(), m_owner.get());
  EXPECT_EQ(box->parentWidget(), box->Shadow());
  // Both the box and the shadow are separate frameless top-level windows with these flags.
  for (QWidget* window : {static_cast<QWidget*>(box), box->Shadow()}) {
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
  }

  // grab renders the widget to an image. (0,0) and (290,64) are the first and last pixels of a
  // 291x65 box, so both lie on the border.
  const QImage boxImage = box->grab().toImage();
  ASSERT_EQ(boxImage.size(), QSize(291, 65));
  EXPECT_EQ(QColor(boxImage.pixel(0, 0)), QColor(Qt::black)) << "border line";
  EXPECT_EQ(QColor(boxImage.pixel(290, 64)), QColor(Qt::black)) << "border line";
  EXPECT_EQ(QColor(boxImage.pixel(3, 30)), QColor(207, 207, 207)) << "background";
  // The wait text is drawn in maroon somewhere in its strip.
  bool maroon = false;
  // Scans rows 15 to 30 of the wait label's strip across its 281-pixel width and stops at the
  // first maroon pixel, since where the glyphs fall depends on the font.
  for (int y = 15; y < 31 && !maroon; ++y)
    for (int x = 0; x < 281 && !maroon; ++x) maroon = QColor(boxImage.pixel(x, y)) == QColor(128, 0, 0);
  EXPECT_TRUE(maroon);
  const QImage shadowImage = box->Shadow()->grab().toImage();
  // (145,32) is about the middle of the 291x65 shadow.
  EXPECT_EQ(QColor(shadowImage.pixel(145, 32)), QColor(Qt::black));
}

// The box and the shadow count as two top-level widgets. The count goes back to its starting value
// after Close and stays there on a second Close.
TEST_F(ProgressWindowTest, CloseDestroysTheBoxAndIsHarmlessWithoutOne) {
  ASSERT_EQ(m_box.Current(), nullptr);
  const qsizetype windows = QApplication::topLevelWidgets().size();
  m_box.Close();
  EXPECT_EQ(m_box.Current(), nullptr);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);

  QPointer<ProgressWindow> box = Show(ProgressMode::Filter);
  ASSERT_FALSE(box.isNull());
  QPointer<QWidget> shadow = box->Shadow();
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows + 2);
  m_box.Close();
  EXPECT_TRUE(box.isNull());
  EXPECT_TRUE(shadow.isNull());
  EXPECT_EQ(m_box.Current(), nullptr);
  // Close also drops the label and the gauge the box hands out.
  EXPECT_EQ(m_box.StatusLabel(), nullptr);
  EXPECT_EQ(m_box.Gauge(), nullptr);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
  m_box.Close();
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);

  // A new box after the close is a fresh one.
  ASSERT_NE(Show(ProgressMode::Plain), nullptr);
  EXPECT_NE(m_box.Current(), box.data());
}

// Resetting the owner destroys the shadow and, with it, its child box. Current() then reports null
// without any Close, and a later Close does nothing.
TEST_F(ProgressWindowTest, SurvivesItsOwnerGoingAway) {
  QPointer<ProgressWindow> box = Show(ProgressMode::Load);
  ASSERT_FALSE(box.isNull());
  m_owner.reset();
  EXPECT_TRUE(box.isNull());
  EXPECT_EQ(m_box.Current(), nullptr);
  m_box.Close();

  QWidget other;
  other.setGeometry(0, 0, 291, 65);
  // An owner exactly the box's size places the box at (0,0), since both differences are zero.
  m_box.Show(ProgressMode::Filter, &other, 0, 0, 65, 291);
  ASSERT_NE(m_box.Current(), nullptr);
  EXPECT_EQ(m_box.Current()->Shadow()->parentWidget(), &other);
  EXPECT_EQ(m_box.StatusLabel()->text(), "Filtering");
  m_box.Close();
}

// With no owner the shadow has no parent, and the box is centred in the given rectangle:
// (1000-291)/2 = 354.5 -> 354 and (700-65)/2 = 317.5 -> 318.
TEST_F(ProgressWindowTest, ShownWithoutOwner) {
  m_box.Show(ProgressMode::Close, nullptr, 0, 0, 700, 1000);
  ProgressWindow* box = m_box.Current();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Shadow()->parentWidget(), nullptr);
  EXPECT_EQ(box->pos(), QPoint(354, 318));
  EXPECT_EQ(box->StatusLabel()->text(), "Close");
}

// Pause must run the event loop while it waits. The zero-delay timer fires for every ms, and for
// ms > 0 a second timer fires at ms/2, so it needs delivering during the pause. The elapsed wall
// time must reach ms and stay under ms + 1000.
TEST(ProgressPauseTest, WaitsAtLeastTheTimeWhileProcessingEvents) {
  for (const int ms : {0, 30, 200}) {
    SCOPED_TRACE(ms);
    int delivered = 0;
    QObject receiver;
    QTimer::singleShot(0, &receiver, [&delivered] { ++delivered; });
    if (ms > 0) QTimer::singleShot(ms / 2, &receiver, [&delivered] { ++delivered; });

    // std::clock measures processor time and TickCount measures wall time, so comparing them tells
    // a wait from a busy loop.
    const std::clock_t cpuStart = std::clock();
    const uint32_t start = platform::TickCount();
    ui::EventPump pump;
    pump.Pause(ms);
    // The unsigned 32-bit subtraction gives the right difference even if the tick counter wraps in
    // between.
    const uint32_t elapsed = platform::TickCount() - start;
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;

    EXPECT_GE(elapsed, static_cast<uint32_t>(ms));
    EXPECT_LT(elapsed, static_cast<uint32_t>(ms) + 1000u);
    EXPECT_EQ(delivered, ms > 0 ? 2 : 1) << "events posted before and during the pause";
    // Waiting, not spinning: far less processor time than wall time.
    if (ms >= 200) {
      EXPECT_LT(cpuMs, 0.5 * elapsed);
    }
  }
}

}  // namespace
