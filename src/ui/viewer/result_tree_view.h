#pragma once
// `VST`: the result tree's view. Draws the dotted tree lines and the +/- boxes itself,
// whatever the style, and no focus frame or hover tint of its own: the row colours
// mark the focused and the marked nodes.
#include <QTreeView>

namespace ui {

class ResultTreeView : public QTreeView {
  Q_OBJECT

 public:
  explicit ResultTreeView(QWidget* parent = nullptr);

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
};

}  // namespace ui
