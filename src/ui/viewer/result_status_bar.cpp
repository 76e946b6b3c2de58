/*
 * Builds the result window's status bar from the viewlogic panel table, one QLabel per entry with
 * that entry's width, frame and optional caption. ShowValues turns the counts, the file size and
 * the marks into text through viewlogic and writes each into its panel. Panel widths only grow:
 * FitWidth widens a label when its text needs more than the label's current minimum. Heights and
 * widths are fitted again on polish and on font changes, because frame widths and font metrics are
 * settled only then.
 */
#include "ui/viewer/result_status_bar.h"

#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <algorithm>

#include "ui/controls/colours.h"

namespace ui {
namespace {

// The bar's lowest height; FitHeight raises it when the panels' text needs more.
constexpr int kBarHeight = 19;
// Pixels a panel keeps beyond its text, so the last glyph is never cut by the frame.
constexpr int kTextRoom = 4;
const QColor kNavy = ToQColor(viewlogic::palette::kNavy);

}  // namespace

ResultStatusBar::ResultStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("Result_StatusBar"));
  setSizeGripEnabled(false);
  setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < viewlogic::kResultStatusPanelCount; ++i) {
    // Panel i of the bar is entry i of the table, so a ResultStatusValue indexes m_panels
    // directly.
    const viewlogic::ResultStatusPanel& panelLayout = viewlogic::kResultStatusPanels[static_cast<std::size_t>(i)];
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    panel->setFixedWidth(panelLayout.width);
    panel->setFrameStyle(panelLayout.sunken ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Three pixels on the left and one on top; the right margin stays zero.
    panel->setContentsMargins(3, 1, 0, 0);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    panel->setPalette(palette);
    if (panelLayout.caption) panel->setText(QString::fromLatin1(panelLayout.caption));
    addWidget(panel);
    m_panels[static_cast<std::size_t>(i)] = panel;
  }
  FitHeight();
  for (QLabel* panel : m_panels) FitWidth(panel);
}

void ResultStatusBar::SetPanel(viewlogic::ResultStatusValue panel, const std::string& text) {
  QLabel* label = m_panels[static_cast<std::size_t>(panel)];
  // Read as Latin-1 with its exact length, each byte one character.
  label->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  FitWidth(label);
}

void ResultStatusBar::FitWidth(QLabel* panel) {
  const QMargins margins = panel->contentsMargins();
  // Example: text 60 px wide, margins 3 and 0, frame width 1 and kTextRoom 4 give 60 + 3 + 0 + 2 +
  // 4 = 69.
  const int needed = panel->fontMetrics().horizontalAdvance(panel->text()) + margins.left() + margins.right() +
                     2 * panel->frameWidth() + kTextRoom;
  // setFixedWidth also raises the minimum that is compared next time, so a shorter text later
  // leaves the panel as wide as before.
  if (needed > panel->minimumWidth()) panel->setFixedWidth(needed);
}

void ResultStatusBar::ShowValues(const viewlogic::MessageCounts& counts, uint64_t resultFileSize, int32_t markCount) {
  SetPanel(viewlogic::ResultStatusValue::Messages, viewlogic::MessagePanelText(counts));
  SetPanel(viewlogic::ResultStatusValue::FileSize, viewlogic::FileSizePanelText(resultFileSize));
  SetPanel(viewlogic::ResultStatusValue::Marks, viewlogic::MarkPanelText(markCount));
}

QString ResultStatusBar::PanelText(int panel) const {
  // Out-of-range numbers give an empty string instead of reading the array.
  if (panel < 0 || panel >= viewlogic::kResultStatusPanelCount) return {};
  return m_panels[static_cast<std::size_t>(panel)]->text();
}

void ResultStatusBar::FitHeight() {
  // Never lower than the panels' text with its frame, so descenders stay whole.
  for (QLabel* panel : m_panels) {
    const QMargins margins = panel->contentsMargins();
    panel->setMinimumHeight(panel->fontMetrics().height() + margins.top() + margins.bottom() + 2 * panel->frameWidth());
  }
  // The layout is activated first, so minimumSizeHint includes the new panel minimums.
  if (QLayout* bar = layout()) bar->activate();
  setFixedHeight(std::max(kBarHeight, minimumSizeHint().height()));
}

bool ResultStatusBar::event(QEvent* event) {
  // The base class handles the event first; the refit runs afterwards, and the base's result is
  // returned unchanged.
  const bool handled = QStatusBar::event(event);
  // The style's frames and the font are known only once the bar is polished.
  if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) {
    FitHeight();
    for (QLabel* panel : m_panels) FitWidth(panel);
  }
  return handled;
}

void ResultStatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
  emit DoubleClicked();
  // Accepted, so the double click goes no further up to the parent.
  event->accept();
}

}  // namespace ui
