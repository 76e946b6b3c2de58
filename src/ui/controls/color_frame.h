#pragma once
// A panel filled with one colour and edged by an outer and an inner bevel, each
// raised, lowered or absent. Mouse presses pass through to the parent.
#include <QColor>
#include <QWidget>

namespace ui {

enum class BevelKind { None, Raised, Lowered };

class ColorFrame : public QWidget {
  Q_OBJECT

 public:
  explicit ColorFrame(QWidget* parent = nullptr);

  void SetColor(const QColor& colour);
  QColor Color() const { return m_colour; }
  void SetBevels(BevelKind outer, BevelKind inner, int bevelWidth = 1);
  BevelKind OuterBevel() const { return m_outer; }
  BevelKind InnerBevel() const { return m_inner; }
  // Room the bevels take on each side; children placed inside it stay clear of them.
  int BorderWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_colour;
  BevelKind m_outer = BevelKind::Raised;
  BevelKind m_inner = BevelKind::None;
  int m_bevelWidth = 1;
};

}  // namespace ui
