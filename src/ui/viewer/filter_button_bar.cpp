/*
 * Builds the filter button bar: a fixed-height row with the "*" and "R" buttons followed by one
 * button per filter, all the same size and none taking focus. Clicks are re-emitted as the bar's
 * own signals, and the bar's event filter catches right-button releases over a filter button. Show
 * recolours borders and faces from a FilterBarState and sets the filter hints. The constructor
 * applies the default state once and leaves the bar hidden.
 */
#include "ui/viewer/filter_button_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>

#include "ui/controls/color_button.h"

namespace ui {
namespace {

constexpr int kButtonWidth = 30;
constexpr int kButtonHeight = 20;

// Creates a fixed-size button owned by the bar, names it for lookup and appends it to the row;
// NoFocus leaves keyboard focus where it was when a button is clicked.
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
  // Index i gets the object name "FilterCoBu<i>" and the caption i + 1 padded to two digits: i = 0
  // gives "01" and i = 9 gives "10".
  for (int i = 0; i < kFilterCount; ++i) {
    m_filters[static_cast<std::size_t>(i)] =
        AddButton(this, row, QStringLiteral("FilterCoBu%1").arg(i),
                  QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), QString());
  }
  row->addStretch(1);
  connect(m_all, &ColorButton::clicked, this, &FilterButtonBar::AllClicked);
  connect(m_result, &ColorButton::clicked, this, &FilterButtonBar::ResultClicked);
  for (int i = 0; i < kFilterCount; ++i) {
    ColorButton* button = m_filters[static_cast<std::size_t>(i)];
    // The lambda captures i by value, so each button reports its own zero-based index.
    connect(button, &ColorButton::clicked, this, [this, i] { emit FilterClicked(i); });
    // The bar watches each filter button so that eventFilter sees its right-button releases, which
    // the clicked signal does not report.
    button->installEventFilter(this);
  }
  // Paints the default state with empty hints before the first real Show; the bar stays hidden
  // until it is shown.
  Show(viewlogic::FilterBarState{}, {});
  hide();
}

void FilterButtonBar::Show(const viewlogic::FilterBarState& state, const std::array<std::string, kFilterCount>& hints) {
  using viewlogic::BorderColour;
  m_all->SetBorderColor(ToQColor(BorderColour(state.all)));
  m_all->SetFaceColor(ToQColor(viewlogic::palette::kInfoBackground));
  m_result->SetBorderColor(ToQColor(BorderColour(state.result)));
  m_result->SetFaceColor(ToQColor(viewlogic::ResultButtonFace(state.result)));
  // Filter buttons keep the idle face; only their borders carry the state.
  for (std::size_t i = 0; i < m_filters.size(); ++i) {
    m_filters[i]->SetBorderColor(ToQColor(BorderColour(state.filters[i])));
    m_filters[i]->SetFaceColor(ToQColor(viewlogic::palette::kIdleFilterFace));
    m_filters[i]->setToolTip(QString::fromStdString(hints[i]));
  }
}

bool FilterButtonBar::eventFilter(QObject* watched, QEvent* event) {
  // Only a right-button release is taken, and only over one of the filter buttons; the loop finds
  // that button's index.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    for (std::size_t i = 0; i < m_filters.size(); ++i) {
      if (watched != m_filters[i]) continue;
      emit FilterRightReleased(static_cast<int>(i));
      // Returning true consumes the release, so the button itself never sees it.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ui
