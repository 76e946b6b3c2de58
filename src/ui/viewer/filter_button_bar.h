#pragma once
// `FilterButton_Panel`: the "*" and "R" buttons and the ten filter buttons
// "01" ... "10" above the result tree. Hidden until the user shows it.
#include <QWidget>
#include <array>

namespace ui {

class ColorButton;

class FilterButtonBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kFilterCount = 10;
  // Height while shown; hidden it takes no room.
  static constexpr int kShownHeight = 24;

  explicit FilterButtonBar(QWidget* parent = nullptr);

  ColorButton* AllButton() const { return m_all; }
  ColorButton* ResultButton() const { return m_result; }
  ColorButton* FilterButton(int index) const { return m_filters[static_cast<std::size_t>(index)]; }

 private:
  ColorButton* m_all = nullptr;
  ColorButton* m_result = nullptr;
  std::array<ColorButton*, kFilterCount> m_filters{};
};

}  // namespace ui
