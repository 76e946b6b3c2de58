/*
 * Creates the fourteen tool buttons and three separators of the ASN.1 toolbar as plain children
 * with fixed sizes, and places them by hand instead of with a layout. LayoutControls runs once
 * from the constructor and again on every resize. The left group is packed rightward from kEdge;
 * the right group is packed leftward from the right edge, so Exit_TB ends up rightmost. Every
 * control is centred vertically in the 30-pixel strip.
 */
#include "ui/workbench/asn1_toolbar.h"

#include <QFrame>
#include <QToolButton>

#include "ui/controls/tool_button.h"

namespace ui {

namespace {

constexpr int kStripHeight = 30;
constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
constexpr int kEdge = 8;
constexpr int kGap = 4;

QToolButton* MakeButton(QWidget* parent, const char* name, const char* hint, ToolIconId icon, bool checkable) {
  QToolButton* button = MakeToolButton(parent, name, hint, icon, checkable);
  // With NoFocus, clicking a button leaves keyboard focus where it was, such as in the data memo.
  button->setFocusPolicy(Qt::NoFocus);
  button->resize(kButtonWidth, kButtonHeight);
  return button;
}

QFrame* MakeSeparator(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  line->resize(2, kButtonHeight);
  return line;
}

}  // namespace

Asn1Toolbar::Asn1Toolbar(QWidget* parent) : QWidget(parent) {
  setObjectName("ToolBar");
  setFixedHeight(kStripHeight);
  Text_TB = MakeButton(this, "Text_TB", "Text-Mode", ToolIconId::TextMode, true);
  Format_TB = MakeButton(this, "Format_TB", "Format", ToolIconId::Format, false);
  Grid_TB = MakeButton(this, "Grid_TB", "Grid-Mode", ToolIconId::GridMode, true);
  Dec_TB = MakeButton(this, "Dec_TB", "decimal", ToolIconId::Decimal, true);
  Hex_TB = MakeButton(this, "Hex_TB", "hexa-decimal", ToolIconId::Hex, true);
  Ascii_TB = MakeButton(this, "Ascii_TB", "ASCII", ToolIconId::Ascii, true);
  pmiPaste = MakeButton(this, "pmiPaste", "paste from Clipboard", ToolIconId::Paste, false);
  Clear_TB = MakeButton(this, "Clear_TB", "Clear", ToolIconId::Clear, false);
  OpenResult_TB = MakeButton(this, "OpenResult_TB", "Open Result", ToolIconId::OpenResult, false);
  OpenBer_TB = MakeButton(this, "OpenBer_TB", "Open BER File", ToolIconId::OpenBerFile, false);
  Setting_TB = MakeButton(this, "Setting_TB", "Settings", ToolIconId::Settings, false);
  Help_TB = MakeButton(this, "Help_TB", "Help", ToolIconId::Help, false);
  About_TB = MakeButton(this, "About_TB", "About", ToolIconId::About, false);
  Exit_TB = MakeButton(this, "Exit_TB", "Exit", ToolIconId::Exit, false);

  m_leftGroup = {
      Text_TB,  Format_TB, MakeSeparator(this), Grid_TB,       Dec_TB,    Hex_TB, Ascii_TB, MakeSeparator(this),
      pmiPaste, Clear_TB,  MakeSeparator(this), OpenResult_TB, OpenBer_TB};
  m_rightGroup = {Exit_TB, About_TB, Help_TB, Setting_TB};
  LayoutControls();
}

void Asn1Toolbar::LayoutControls() {
  int x = kEdge;
  for (QWidget* control : m_leftGroup) {
    // A 22-pixel control in the 30-pixel strip sits at y = 4. Going left to right, Text_TB lands
    // at x = 8, Format_TB at 35, the first separator at 62 and Grid_TB at 68.
    control->move(x, (kStripHeight - control->height()) / 2);
    x += control->width() + kGap;
  }
  int right = width() - kEdge;
  for (QWidget* control : m_rightGroup) {
    control->move(right - control->width(), (kStripHeight - control->height()) / 2);
    // right moves left past each placed control. In a 400-pixel-wide strip, Exit_TB lands at x =
    // 369 and About_TB at 342.
    right = control->x() - kGap;
  }
}

// The right group depends on width(), so every resize places all the controls again.
void Asn1Toolbar::resizeEvent(QResizeEvent*) {
  LayoutControls();
}

}  // namespace ui
