#pragma once
// A flat owner-drawn button with a coloured face and border, an optional lamp left
// of the caption that can blink, and an optional light-up while the mouse is over it.
#include <QAbstractButton>
#include <QColor>

#include "ui/controls/colours.h"

class QTimer;

namespace ui {

class ColorButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ColorButton(const QString& text = QString(), QWidget* parent = nullptr);

  void SetFaceColor(const QColor& colour);
  QColor FaceColor() const { return m_face; }
  void SetBorderColor(const QColor& colour);
  QColor BorderColor() const { return m_border; }
  void SetTextColor(const QColor& colour);
  QColor TextColor() const { return m_text; }

  // The lamp is a small round light left of the caption.
  void SetLamp(bool on, const QColor& colour = ToQColor(viewlogic::palette::kLime));
  bool LampOn() const { return m_lampOn; }
  bool LampLit() const { return m_lampOn && m_lampPhase; }
  // Blinking switches the lit lamp on and off every `intervalMs`.
  void SetBlinking(bool blinking, int intervalMs = 500);
  bool Blinking() const;
  // A lighter face while the mouse is over the button.
  void SetLightOnHover(bool light) {
    m_lightOnHover = light;
    update();
  }
  bool Hovered() const { return m_hovered; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QColor CurrentFace() const;

  QColor m_face;
  QColor m_border;
  QColor m_text;
  QColor m_lamp;
  bool m_lampOn = false;
  bool m_lampPhase = true;
  bool m_lightOnHover = true;
  bool m_hovered = false;
  QTimer* m_blinkTimer = nullptr;
};

}  // namespace ui
