#include "ui/viewer/filter_button_bar.h"

#include <QHBoxLayout>

#include "ui/controls/color_button.h"

namespace ui {
namespace {

constexpr int kButtonWidth = 30;
constexpr int kButtonHeight = 20;

ColorButton* AddButton(QWidget* bar, QHBoxLayout* row, const QString& name, const QString& caption,
                       const QString& hint) {
  auto* button = new ColorButton(caption, bar);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setFixedSize(kButtonWidth, kButtonHeight);
  button->setFocusPolicy(Qt::NoFocus);
  row->addWidget(button);
  return button;
}

}  // namespace

FilterButtonBar::FilterButtonBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FilterButton_Panel"));
  setFixedHeight(kShownHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(3);
  m_all = AddButton(this, row, QStringLiteral("All_CoBu"), QStringLiteral("*"), QStringLiteral("Filter All"));
  m_result = AddButton(this, row, QStringLiteral("Filter_CoBu"), QStringLiteral("R"), QStringLiteral("Filter Result"));
  for (int i = 0; i < kFilterCount; ++i) {
    m_filters[static_cast<std::size_t>(i)] =
        AddButton(this, row, QStringLiteral("FilterCoBu%1").arg(i),
                  QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), QString());
  }
  row->addStretch(1);
  hide();
}

}  // namespace ui
