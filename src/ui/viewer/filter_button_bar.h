#pragma once
// `FilterButton_Panel`: the "*" and "R" buttons and the ten filter buttons
// "01" ... "10" above the result tree. Hidden until the user shows it.
#include <QWidget>
#include <array>
#include <string>

#include "viewlogic/result/filter_bar_state.h"

namespace ui {

class ColorButton;

class FilterButtonBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFilterCount = 10;
  // Height while shown; hidden it takes no room.
  static constexpr int kShownHeight = 24;

  explicit FilterButtonBar(QWidget* parent = nullptr);

  // Borders, faces and the filter buttons' hints.
  void Show(const viewlogic::FilterBarState& state, const std::array<std::string, kFilterCount>& hints);

  ColorButton* AllButton() const { return m_all; }
  ColorButton* ResultButton() const { return m_result; }
  ColorButton* FilterButton(int index) const { return m_filters[static_cast<std::size_t>(index)]; }

 signals:
  void FilterClicked(int n);
  // The right button was released over filter button n.
  void FilterRightReleased(int n);
  void AllClicked();
  void ResultClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ColorButton* m_all = nullptr;
  ColorButton* m_result = nullptr;
  std::array<ColorButton*, kFilterCount> m_filters{};
};

}  // namespace ui
