#pragma once
// `Result_StatusBar`: the seven panels of the result window's status bar, navy text
// three pixels from each panel's left edge.
#include <QStatusBar>
#include <array>
#include <string>

#include "viewlogic/result/status_bar_texts.h"

class QLabel;

namespace ui {

class ResultStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit ResultStatusBar(QWidget* parent = nullptr);

  // Redraws the three value panels.
  void ShowValues(const viewlogic::MessageCounts& counts, uint64_t resultFileSize, int32_t markCount);

  QString PanelText(int panel) const;
  QLabel* Panel(int panel) const { return m_panels[static_cast<std::size_t>(panel)]; }

 signals:
  // A double click on the bar; the window rolls itself up or down.
  void DoubleClicked();

 protected:
  bool event(QEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void FitHeight();
  // Widens a panel whose text does not fit; panels never shrink, so the bar stays still
  // while counts change.
  void FitWidth(QLabel* panel);
  void SetPanel(viewlogic::ResultStatusValue panel, const std::string& text);

  std::array<QLabel*, viewlogic::kResultStatusPanelCount> m_panels{};
};

}  // namespace ui
