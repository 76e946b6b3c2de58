#include "ui/viewer/tree_view_sync.h"

#include <QPointer>

namespace ui {

void ApplyHiddenMessages(QTreeView& view, const ResultTreeModel& model) {
  const result::NodeTree& tree = model.Document().Tree();
  const QModelIndex root;
  for (result::NodeId id = 0; id < tree.MessageCount(); ++id) {
    const int row = static_cast<int>(id);
    const bool hidden = tree.IsHidden(id);
    // Only changes reach the view: each one costs it a relayout.
    if (view.isRowHidden(row, root) != hidden) view.setRowHidden(row, root, hidden);
  }
}

void TrackExpansion(QTreeView& view, ResultTreeModel& model) {
  // Asking the view keeps one record of the state, and covers expandAll and
  // collapseAll, which report no single node.
  model.SetExpandedQuery([tree = QPointer<QTreeView>(&view)](const QModelIndex& index) {
    return tree != nullptr && tree->isExpanded(index);
  });
  const auto redraw = [&model](const QModelIndex& index) { model.RefreshNode(model.NodeFromIndex(index)); };
  QObject::connect(&view, &QTreeView::expanded, &model, redraw);
  QObject::connect(&view, &QTreeView::collapsed, &model, redraw);
}

}  // namespace ui
