#pragma once
// A cream panel that shows a path shortened in the middle to a fixed width, with the
// full path as its tooltip.
#include <QLabel>

namespace ui {

class PathPanel : public QLabel {
  Q_OBJECT

 public:
  // Width in pixels that the shown text is shortened to.
  static constexpr int kTextWidth = 380;

  explicit PathPanel(QWidget* parent = nullptr, int textWidth = kTextWidth);

  void SetPath(const QString& path);
  QString Path() const { return m_path; }

 private:
  QString m_path;
  int m_textWidth;
};

}  // namespace ui
