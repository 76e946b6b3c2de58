// The small custom controls: the path panel's shortening, the colour button's lamp.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QTest>

#include "ui/controls/color_button.h"
#include "ui/controls/color_frame.h"
#include "ui/controls/path_panel.h"

namespace {

// One panel takes two paths in turn, one short and one far too wide for `kTextWidth` because of
// twelve repeated folders. `Path()` and the tooltip always keep the full path, and the shown text
// never exceeds the width. The shown text equals the path exactly when the full path would fit.
TEST(PathPanelTest, ShortensInTheMiddleToFitAndKeepsTheFullPathAsTooltip) {
  ui::PathPanel panel;
  const QString shortPath = "/home/user/results/";
  const QString longPath = "/home/user/" + QString("very-long-folder-name/").repeated(12) + "end/";
  for (const QString& path : {shortPath, longPath}) {
    panel.SetPath(path);
    EXPECT_EQ(panel.Path(), path);
    EXPECT_EQ(panel.toolTip(), path);
    EXPECT_LE(panel.fontMetrics().horizontalAdvance(panel.text()), ui::PathPanel::kTextWidth);
    // Measured with the panel's own font metrics, so the test adapts to whatever font the platform
    // supplies.
    const bool fits = panel.fontMetrics().horizontalAdvance(path) <= ui::PathPanel::kTextWidth;
    EXPECT_EQ(panel.text() == path, fits) << path.toStdString();
    if (fits) continue;
    // Both ends survive; the middle gives way.
    EXPECT_TRUE(panel.text().startsWith("/home/")) << panel.text().toStdString();
    EXPECT_TRUE(panel.text().endsWith("end/")) << panel.text().toStdString();
  }
}

// Each wait polls for up to 2000 ms, first for an unlit phase and then for a lit one, so both
// halves of a blink are observed. Stopping the blinking must leave the lamp lit whichever phase it
// was in, and only `SetLamp(false)` turns it off.
TEST(ColorButtonTest, BlinkingSwitchesTheLitLampAndStopsLit) {
  ui::ColorButton button("01");
  button.SetLamp(true, Qt::red);
  EXPECT_TRUE(button.LampLit());
  button.SetBlinking(true, 5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !button.LampLit(); }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return button.LampLit(); }, 2000));
  button.SetBlinking(false);
  EXPECT_FALSE(button.Blinking());
  EXPECT_TRUE(button.LampLit());
  button.SetLamp(false);
  EXPECT_FALSE(button.LampLit());
}

// A left click must emit `clicked` exactly once. Enter and Leave events, sent straight to the
// button, set and clear `Hovered()`.
TEST(ColorButtonTest, ClickAndHoverState) {
  ui::ColorButton button("R");
  button.resize(30, 20);
  button.SetBorderColor(QColor(0, 255, 0));
  button.SetFaceColor(QColor(238, 234, 232));
  EXPECT_EQ(button.BorderColor(), QColor(0, 255, 0));
  EXPECT_EQ(button.FaceColor(), QColor(238, 234, 232));
  int clicks = 0;
  QObject::connect(&button, &ui::ColorButton::clicked, [&] { ++clicks; });
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(&button, &enter);
  EXPECT_TRUE(button.Hovered());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&button, &leave);
  EXPECT_FALSE(button.Hovered());
}

// A single frame is reused across the rows, so each `SetBevels` call must fully replace the
// previous bevels and width. For example, Raised outer with Lowered inner at width 2 gives 6,
// while Raised alone at width 2 gives 2.
TEST(ColorFrameTest, BorderWidthFollowsTheBevels) {
  struct Row {
    ui::BevelKind outer;
    ui::BevelKind inner;
    int width;
    int border;
  };
  const Row rows[] = {
      {ui::BevelKind::None, ui::BevelKind::None, 1, 0},
      {ui::BevelKind::Raised, ui::BevelKind::None, 2, 2},
      {ui::BevelKind::Raised, ui::BevelKind::Lowered, 2, 6},
      {ui::BevelKind::None, ui::BevelKind::Lowered, 1, 3},
  };
  ui::ColorFrame frame;
  for (const Row& row : rows) {
    frame.SetBevels(row.outer, row.inner, row.width);
    EXPECT_EQ(frame.BorderWidth(), row.border);
  }
}

}  // namespace
