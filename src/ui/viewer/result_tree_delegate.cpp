#include "ui/viewer/result_tree_delegate.h"

namespace ui {

QSize ResultTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_rowHeight);
}

void ResultTreeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
}

}  // namespace ui
