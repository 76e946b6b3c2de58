#pragma once
// Draws the result tree's cells without the style's focus rectangle (the row
// colours mark focus and marks) in rows of the tree's node height. A cell with a
// text background gets a rectangle of that colour behind its text alone.
#include <QStyledItemDelegate>

namespace ui {

class ResultTreeDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The default node height: 14 pixels with the small font, 18 without.
  void SetRowHeight(int pixels) { m_rowHeight = pixels; }
  int RowHeight() const { return m_rowHeight; }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  int m_rowHeight = 18;
};

}  // namespace ui
