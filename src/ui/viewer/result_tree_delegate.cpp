/*
 * Draws the result tree's cells. sizeHint keeps the style's width but uses the row height set
 * through SetRowHeight. initStyleOption removes the focus, selected and hover states, so the style
 * draws none of them. paint hands any cell without kTextBackgroundRole to the base class. For a
 * cell with that role, it draws the item with its text removed, then paints the elided text itself
 * over a brush rectangle that is only as wide as the text.
 */
#include "ui/viewer/result_tree_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "ui/viewer/result_tree_model.h"

namespace ui {
namespace {

// Room left and right of the text inside its rectangle.
constexpr int kTextMargin = 2;

}  // namespace

QSize ResultTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_rowHeight);
}

void ResultTreeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // paint calls this on its own copy, so the custom path also draws without focus or selection
  // highlight.
  option->state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
}

void ResultTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QVariant textBackground = index.data(kTextBackgroundRole);
  if (!textBackground.isValid()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QWidget* widget = cell.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  const QString text = cell.text;
  // Background and image as usual, the text by hand over its own rectangle.
  cell.text.clear();
  // The text is cleared so the style paints only the background and the image, then it is put back
  // so that subElementRect measures the text rectangle with the text present.
  style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
  cell.text = text;
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget);
  const QString shown = cell.fontMetrics.elidedText(text, cell.textElideMode, textRect.width() - 2 * kTextMargin);
  QRect ground = textRect;
  // For example, in a 100-pixel text rectangle the text is elided to fit 96 pixels; if it then
  // measures 40, the ground is min(100, 44) = 44 pixels wide, so the colour stops just past the
  // text.
  ground.setWidth(std::min(textRect.width(), cell.fontMetrics.horizontalAdvance(shown) + 2 * kTextMargin));
  painter->save();
  painter->fillRect(ground, textBackground.value<QBrush>());
  painter->setFont(cell.font);
  painter->setPen(cell.palette.color(QPalette::Text));
  painter->drawText(ground.adjusted(kTextMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, shown);
  painter->restore();
}

}  // namespace ui
