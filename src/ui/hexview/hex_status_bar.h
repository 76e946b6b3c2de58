#pragma once
// The status bar below the hex grid: eleven panels drawn here, labels in navy and
// values on cream.
#include <QString>
#include <QWidget>
#include <array>

#include "viewlogic/hexgrid/status_texts.h"

namespace ui {

class HexStatusBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 19;

  explicit HexStatusBar(QWidget* parent = nullptr);

  // New value panel texts; repaints.
  void SetValues(const viewlogic::StatusTexts& texts);
  // Text of panel `index` (0..10) as drawn.
  QString PanelText(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<QString, viewlogic::kStatusPanelCount> m_texts;
};

}  // namespace ui
