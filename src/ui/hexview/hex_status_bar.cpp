/*
 * Paints the hex grid's status bar as a row of fixed-width panels described by kStatusPanels. The
 * constructor puts each panel's label, where it has one, into that panel's text. SetValues then
 * overwrites the five panels named by StatusValue and repaints. PanelText reads any panel's
 * current text.
 */
#include "ui/hexview/hex_status_bar.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/controls/colours.h"
#include "ui/hexview/hex_grid_style.h"

namespace ui {

namespace {

// Text inset from a panel's top-left corner, in pixels.
constexpr int kTextOffset = 1;

}  // namespace

HexStatusBar::HexStatusBar(QWidget* parent) : QWidget(parent) {
  setObjectName("Hex_StatusBar");
  setFixedHeight(kHeight);
  setFont(HexStatusFont());
  // Panels without a label start with an empty text.
  for (int i = 0; i < viewlogic::kStatusPanelCount; ++i) {
    if (const char* label = viewlogic::kStatusPanels[static_cast<size_t>(i)].label) {
      m_texts[static_cast<size_t>(i)] = QString::fromLatin1(label);
    }
  }
}

void HexStatusBar::SetValues(const viewlogic::StatusTexts& texts) {
  using viewlogic::StatusValue;
  const auto set = [this](StatusValue panel, const std::string& text) {
    m_texts[static_cast<size_t>(panel)] = QString::fromLatin1(text);
  };
  set(StatusValue::Hex, texts.hex);
  set(StatusValue::Dec, texts.dec);
  set(StatusValue::Bin, texts.bin);
  set(StatusValue::Char, texts.character);
  set(StatusValue::Len, texts.len);
  update();
}

QString HexStatusBar::PanelText(int index) const {
  // Out-of-range indices give an empty string instead of reading past the array.
  if (index < 0 || index >= viewlogic::kStatusPanelCount) return {};
  return m_texts[static_cast<size_t>(index)];
}

void HexStatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  const QFontMetrics metrics(font());
  int left = 0;
  // Each panel starts where the previous one ended, so its left edge is the sum of the earlier
  // widths. Value panels get a cream fill, and every panel gets a grey line at its right edge.
  for (int i = 0; i < viewlogic::kStatusPanelCount; ++i) {
    const auto& panel = viewlogic::kStatusPanels[static_cast<size_t>(i)];
    const QRect box(left, 0, panel.width, height());
    left += panel.width;
    if (panel.isValue) painter.fillRect(box, ToQColor(viewlogic::palette::kCream));
    painter.setPen(ToQColor(viewlogic::palette::kGrey));
    painter.drawLine(box.topRight(), box.bottomRight());
    // Labelled panels are drawn in navy; the others use the palette's window text colour.
    painter.setPen(panel.label ? ToQColor(viewlogic::palette::kNavy) : palette().color(QPalette::WindowText));
    painter.drawText(QPoint(box.left() + kTextOffset, box.top() + kTextOffset + metrics.ascent()),
                     m_texts[static_cast<size_t>(i)]);
  }
}

}  // namespace ui
