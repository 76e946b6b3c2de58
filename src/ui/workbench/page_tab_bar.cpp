/*
 * Gives page tabs a fixed 160 by 20 size and paints each one as a push-button bevel. The current
 * tab is sunken with a cream face, and every caption is bold navy. Asn1PageControl installs this
 * bar on its tab widget.
 */
#include "ui/workbench/page_tab_bar.h"

#include <QPainter>
#include <QStyleOptionButton>

#include "ui/controls/colours.h"

namespace ui {

namespace {
constexpr int kTabWidth = 160;
constexpr int kTabHeight = 20;
const QColor kActiveTab = ToQColor(viewlogic::palette::kCream);  // cream: F0FBFF as blue-green-red
const QColor kCaption = ToQColor(viewlogic::palette::kNavy);
}  // namespace

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent) {
  QFont font("Verdana");
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  setFont(font);
  setDrawBase(false);
  setExpanding(false);
}

QSize PageTabBar::tabSizeHint(int) const {
  return {kTabWidth, kTabHeight};
}
// Returns the same size as the normal hint, so tabs are never given less than 160 by 20.
QSize PageTabBar::minimumTabSizeHint(int index) const {
  return tabSizeHint(index);
}

void PageTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int i = 0; i < count(); ++i) {
    const QRect rect = tabRect(i);
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = rect;
    button.state |= i == currentIndex() ? QStyle::State_Sunken : QStyle::State_Raised;
    if (i == currentIndex()) button.palette.setColor(QPalette::Button, kActiveTab);
    style()->drawControl(QStyle::CE_PushButtonBevel, &button, &painter, this);
    // Filling the inset after the bevel keeps the face cream even where the style ignores the
    // palette's Button colour.
    if (i == currentIndex()) painter.fillRect(rect.adjusted(2, 2, -2, -2), kActiveTab);
    painter.setPen(kCaption);
    painter.setFont(font());
    // The caption sits 3 pixels below the tab's top edge, centred across the tab.
    painter.drawText(rect.adjusted(0, 3, 0, 0), Qt::AlignHCenter | Qt::AlignTop, tabText(i));
  }
}

Asn1PageControl::Asn1PageControl(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new PageTabBar(this));
}

}  // namespace ui
