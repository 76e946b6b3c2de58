#include "ui/viewer/tree_view_sync.h"

namespace ui {

void ApplyHiddenMessages(QTreeView& view, const ResultTreeModel& model) {
  const result::NodeTree& tree = model.Document().Tree();
  const QModelIndex root;
  for (result::NodeId id = 0; id < tree.MessageCount(); ++id) {
    const int row = static_cast<int>(id);
    const bool hidden = tree.IsHidden(id);
    // Only changes reach the view: each one costs it a relayout later.
    if (view.isRowHidden(row, root) != hidden) view.setRowHidden(row, root, hidden);
  }
}

void TrackExpansion(QTreeView& view, ResultTreeModel& model) {
  QObject::connect(&view, &QTreeView::expanded, &model,
                   [&model](const QModelIndex& index) { model.SetExpanded(model.NodeFromIndex(index), true); });
  QObject::connect(&view, &QTreeView::collapsed, &model,
                   [&model](const QModelIndex& index) { model.SetExpanded(model.NodeFromIndex(index), false); });
}

}  // namespace ui
