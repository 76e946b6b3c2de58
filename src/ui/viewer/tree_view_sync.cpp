#include "ui/viewer/tree_view_sync.h"

#include <QPointer>
#include <QSignalBlocker>

namespace ui {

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

void CollapseAllAtOnce(QTreeView& view) {
  {
    // With its signals blocked the view skips the per-node reports; the relayout that
    // follows repaints every row with its closed image.
    const QSignalBlocker quiet(view);
    view.collapseAll();
  }
  view.viewport()->update();
}

}  // namespace ui
