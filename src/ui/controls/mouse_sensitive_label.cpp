/*
 * Switches the label between two looks by rewriting its font's bold and underline flags and its
 * WindowText colour. It takes the normal look on construction and on leave, and the hover look on
 * enter. A left press followed by a left release inside the label emits clicked().
 */
#include "ui/controls/mouse_sensitive_label.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include "ui/controls/colours.h"

namespace ui {

TMouseSensitiveLabel::TMouseSensitiveLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent),
      m_normal{ToQColor(viewlogic::palette::kNavy), true, false},
      m_hover{ToQColor(viewlogic::palette::kOrange), true, true} {
  setCursor(Qt::PointingHandCursor);
  setTextFormat(Qt::PlainText);
  Apply(m_normal);
}

QColor TMouseSensitiveLabel::TextColour() const {
  return palette().color(QPalette::WindowText);
}

void TMouseSensitiveLabel::Apply(const Look& look) {
  QFont f = font();
  f.setBold(look.bold);
  f.setUnderline(look.underline);
  setFont(f);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, look.colour);
  setPalette(colours);
}

void TMouseSensitiveLabel::enterEvent(QEnterEvent* event) {
  Apply(m_hover);
  QLabel::enterEvent(event);
}

void TMouseSensitiveLabel::leaveEvent(QEvent* event) {
  Apply(m_normal);
  QLabel::leaveEvent(event);
}

void TMouseSensitiveLabel::mousePressEvent(QMouseEvent* event) {
  // Only a left press arms the click; a press of any other button disarms it.
  m_pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void TMouseSensitiveLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A left release counts only over the label's own rect, so moving off before letting go cancels
  // the click; the armed state is cleared either way.
  const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  m_pressed = false;
  event->accept();
  if (click) emit clicked();
}

}  // namespace ui
