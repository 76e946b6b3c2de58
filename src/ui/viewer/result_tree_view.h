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

 signals:
  // The right button went down at a point of the viewport. The view itself does
  // nothing with it: the focus and the selection stay where they are.
  void RightButtonPressed(QPoint viewportPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
};

}  // namespace ui
