/*
 * Lays out a bold Decode button that stretches across the strip and a fixed-width Help button at
 * its right end, both placed by hand on each resize. Help shows the main window's topic through
 * the shell. Decode is left to the embedding frame to connect and enable.
 */
#include "ui/workbench/button_frame.h"

#include <QPushButton>

#include "ui/services/shell_context.h"

namespace ui {

namespace {
constexpr int kMargin = 10;
constexpr int kHeight = 41;
constexpr int kButtonHeight = 25;
constexpr int kHelpWidth = 75;
}  // namespace

TButton_Frame::TButton_Frame(ShellContext& shell, QWidget* parent)
    : QWidget(parent),
      m_shell(shell),
      m_decode(new QPushButton("Decode", this)),
      m_help(new QPushButton("Help", this)) {
  setObjectName("TButton_Frame");
  m_decode->setObjectName("Decode_BitBtn");
  m_help->setObjectName("Help_BitBtn");
  QFont bold = m_decode->font();
  bold.setBold(true);
  m_decode->setFont(bold);
  setFixedHeight(kHeight);
  // Inside the main window every Help button shows the main window's topic.
  connect(m_help, &QPushButton::clicked, this, [this] { m_shell.ShowHelpTopic(viewlogic::HelpContext::MainWindow); });
  LayoutButtons();
}

void TButton_Frame::LayoutButtons() {
  // Both buttons are 25 high and centred in the 41-pixel strip at y = 8.
  const int top = (kHeight - kButtonHeight) / 2;
  m_help->setGeometry(width() - kMargin - kHelpWidth, top, kHelpWidth, kButtonHeight);
  m_decode->setEnabled(false);
  StretchDecode();
}

void TButton_Frame::StretchDecode() {
  const int top = (kHeight - kButtonHeight) / 2;
  m_help->move(width() - kMargin - m_help->width(), top);
  // Decode starts at kMargin and ends kMargin before Help. A 300-pixel-wide strip puts Help at x =
  // 215 and gives Decode 195 pixels; the width never goes below 0.
  m_decode->setGeometry(kMargin, top, std::max(0, m_help->x() - 2 * kMargin), kButtonHeight);
}

void TButton_Frame::resizeEvent(QResizeEvent*) {
  StretchDecode();
}

}  // namespace ui
