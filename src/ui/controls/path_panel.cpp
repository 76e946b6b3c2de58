/*
 * Keeps the full path in m_path and shows it shortened in the middle to m_textWidth pixels,
 * measured in the label's font when SetPath runs, with the full text as tooltip.
 */
#include "ui/controls/path_panel.h"

#include "ui/controls/colours.h"

namespace ui {

PathPanel::PathPanel(QWidget* parent, int textWidth) : QLabel(parent), m_textWidth(textWidth) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(viewlogic::palette::kCream));
  colours.setColor(QPalette::WindowText, Qt::black);
  setPalette(colours);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setTextFormat(Qt::PlainText);
  setIndent(3);
}

void PathPanel::SetPath(const QString& path) {
  m_path = path;
  setText(fontMetrics().elidedText(path, Qt::ElideMiddle, m_textWidth));
  setToolTip(path);
}

}  // namespace ui
