/*
 * Paints a panel in one colour with up to two bevels, the inner one set a gap inside the outer
 * one. Both bevels are shades of the fill colour: lighter on the upper left and darker on the
 * lower right when raised, and the reverse when lowered. BorderWidth returns the same sum of
 * widths and gap that paintEvent uses to inset the inner bevel, so children placed by it stay
 * clear of both bevels.
 */
#include "ui/controls/color_frame.h"

#include <QPainter>

namespace ui {

namespace {

constexpr int kBevelGap = 2;

// Draws `width` nested outlines, shrinking the box by one pixel on each side per pass. A kind of
// None draws nothing.
void DrawBevel(QPainter& p, QRect box, BevelKind kind, int width, const QColor& base) {
  if (kind == BevelKind::None) return;
  const QColor light = base.lighter(160);
  const QColor dark = base.darker(180);
  const QColor& upperLeft = kind == BevelKind::Raised ? light : dark;
  const QColor& lowerRight = kind == BevelKind::Raised ? dark : light;
  for (int i = 0; i < width; ++i) {
    p.setPen(upperLeft);
    p.drawLine(box.topLeft(), box.topRight());
    p.drawLine(box.topLeft(), box.bottomLeft());
    p.setPen(lowerRight);
    p.drawLine(box.bottomLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomRight());
    box.adjust(1, 1, -1, -1);
  }
}

}  // namespace

ColorFrame::ColorFrame(QWidget* parent) : QWidget(parent), m_colour(palette().color(QPalette::Window)) {}

void ColorFrame::SetColor(const QColor& colour) {
  m_colour = colour;
  update();
}

void ColorFrame::SetBevels(BevelKind outer, BevelKind inner, int bevelWidth) {
  m_outer = outer;
  m_inner = inner;
  // The width is kept at 1 or more, so a bevel that is present never has zero width.
  m_bevelWidth = qMax(1, bevelWidth);
  update();
}

int ColorFrame::BorderWidth() const {
  int width = 0;
  if (m_outer != BevelKind::None) width += m_bevelWidth;
  // Example: a raised outer bevel and a lowered inner bevel, both 2 wide, give 2 + 2 + 2 = 6
  // pixels.
  if (m_inner != BevelKind::None) width += kBevelGap + m_bevelWidth;
  return width;
}

void ColorFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), m_colour);
  const QRect outer = rect().adjusted(0, 0, -1, -1);
  DrawBevel(p, outer, m_outer, m_bevelWidth, m_colour);
  // With no outer bevel, the inner bevel still starts kBevelGap pixels in, which matches what
  // BorderWidth counts.
  const int inset = (m_outer != BevelKind::None ? m_bevelWidth : 0) + kBevelGap;
  DrawBevel(p, outer.adjusted(inset, inset, -inset, -inset), m_inner, m_bevelWidth, m_colour);
}

}  // namespace ui
