/*
 * Paints a flat button itself: a fill in the face colour, a one-pixel bevel that flips when the
 * button is pressed or checked, a border, an optional round lamp and the centred caption. Each
 * setter stores a colour or flag and schedules a repaint. The lamp setter also calls
 * updateGeometry, because sizeHint widens by the lamp's room while it is on. A child timer flips
 * the lamp phase on each timeout, and LampLit combines that phase with the on flag, so a blinking
 * lamp alternates between its colour and a darker shade. Enter and leave events track hover, which
 * CurrentFace uses to lighten the face.
 */
#include "ui/controls/color_button.h"

#include <QEnterEvent>
#include <QPainter>
#include <QTimer>

namespace ui {

namespace {

// Lamp diameter in pixels. kLampMargin is the gap between the lamp and the caption, so a lit lamp
// adds 13 pixels to the hinted width.
constexpr int kLampSize = 8;
constexpr int kLampMargin = 5;

}  // namespace

// The face and text colours start from the palette's Button and ButtonText roles, the border is
// mid grey and the lamp is green. The timer is a child of the button, so Qt deletes it with the
// button.
ColorButton::ColorButton(const QString& text, QWidget* parent)
    : QAbstractButton(parent),
      m_face(palette().color(QPalette::Button)),
      m_border(128, 128, 128),
      m_text(palette().color(QPalette::ButtonText)),
      m_lamp(0, 255, 0),
      m_blinkTimer(new QTimer(this)) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Each timeout inverts the phase. While the phase is false LampLit is false, and paintEvent
  // draws the lamp three times darker.
  connect(m_blinkTimer, &QTimer::timeout, this, [this] {
    m_lampPhase = !m_lampPhase;
    update();
  });
}

void ColorButton::SetFaceColor(const QColor& colour) {
  m_face = colour;
  update();
}

void ColorButton::SetBorderColor(const QColor& colour) {
  m_border = colour;
  update();
}

void ColorButton::SetTextColor(const QColor& colour) {
  m_text = colour;
  update();
}

// updateGeometry tells the layout that the hint may have changed, because switching the lamp
// changes the width that sizeHint returns.
void ColorButton::SetLamp(bool on, const QColor& colour) {
  m_lampOn = on;
  m_lamp = colour;
  updateGeometry();
  update();
}

void ColorButton::SetBlinking(bool blinking, int intervalMs) {
  // The phase is reset to true so the lamp shows lit at once. A lamp stopped mid-blink is
  // therefore left lit, not dark.
  m_lampPhase = true;
  if (blinking) {
    m_blinkTimer->start(intervalMs);
  } else {
    m_blinkTimer->stop();
  }
  update();
}

bool ColorButton::Blinking() const {
  return m_blinkTimer->isActive();
}

// The 16 and 8 are horizontal and vertical padding. Example: a 40×14 caption with the lamp on
// gives 40+8+5+16 = 69 by 14+8 = 22.
QSize ColorButton::sizeHint() const {
  const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
  const int lamp = m_lampOn ? kLampSize + kLampMargin : 0;
  return QSize(textSize.width() + lamp + 16, textSize.height() + 8);
}

QColor ColorButton::CurrentFace() const {
  // There is no hover highlight while the button is disabled or held down. lighter(112) raises the
  // brightness by 12 percent.
  if (!isEnabled()) return m_face;
  if (m_hovered && m_lightOnHover && !isDown()) return m_face.lighter(112);
  return m_face;
}

void ColorButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The box is one pixel smaller at the right and bottom, so drawRect's outline falls inside the
  // widget.
  const QRect box = rect().adjusted(0, 0, -1, -1);
  // Checked buttons draw sunken as well as pressed ones, so a checkable button shows its state.
  const bool sunken = isDown() || isChecked();
  p.fillRect(rect(), CurrentFace());
  // A one-pixel bevel inside the coloured border: light upper left, dark lower right.
  const QRect bevel = box.adjusted(1, 1, -1, -1);
  p.setPen(sunken ? CurrentFace().darker(150) : CurrentFace().lighter(150));
  p.drawLine(bevel.topLeft(), bevel.topRight());
  p.drawLine(bevel.topLeft(), bevel.bottomLeft());
  p.setPen(sunken ? CurrentFace().lighter(150) : CurrentFace().darker(150));
  p.drawLine(bevel.bottomLeft(), bevel.bottomRight());
  p.drawLine(bevel.topRight(), bevel.bottomRight());
  p.setPen(m_border);
  p.setBrush(Qt::NoBrush);
  p.drawRect(box);

  // Sunken content moves one pixel right and down so the button looks pushed in.
  QRect textBox = rect().adjusted(3, 2, -3, -2);
  if (sunken) textBox.translate(1, 1);
  if (m_lampOn) {
    // The lamp sits 2 pixels inside the text box and is centred vertically. The caption is then
    // centred in the space to the lamp's right.
    const QRect lamp(textBox.left() + 2, textBox.center().y() - kLampSize / 2, kLampSize, kLampSize);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::darkGray);
    p.setBrush(LampLit() ? m_lamp : m_lamp.darker(300));
    p.drawEllipse(lamp);
    textBox.setLeft(lamp.right() + kLampMargin);
  }
  p.setPen(isEnabled() ? m_text : palette().color(QPalette::Disabled, QPalette::ButtonText));
  p.setFont(font());
  p.drawText(textBox, Qt::AlignCenter, text());
  // The dotted focus rectangle sits three pixels inside the border and uses the text colour.
  if (hasFocus()) {
    QPen focusPen(m_text, 1, Qt::DotLine);
    p.setPen(focusPen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(3, 3, -3, -3));
  }
}

void ColorButton::enterEvent(QEnterEvent* event) {
  m_hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void ColorButton::leaveEvent(QEvent* event) {
  m_hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace ui
