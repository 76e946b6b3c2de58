#pragma once
// A label that looks like a link: navy bold normally, orange bold underlined while
// the mouse is over it; a left click emits clicked().
#include <QColor>
#include <QLabel>

namespace ui {

class TMouseSensitiveLabel : public QLabel {
  Q_OBJECT

 public:
  // Colour, boldness and underline of one of the label's two looks.
  struct Look {
    QColor colour;
    bool bold = true;
    bool underline = false;
  };

  explicit TMouseSensitiveLabel(const QString& text = QString(), QWidget* parent = nullptr);

  const Look& NormalLook() const { return m_normal; }
  const Look& HoverLook() const { return m_hover; }
  // The colour the text is drawn in now.
  QColor TextColour() const;

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Apply(const Look& look);

  Look m_normal;
  Look m_hover;
  bool m_pressed = false;
};

}  // namespace ui
