#pragma once
// Keeps a QTreeView and a ResultTreeModel in step where the view holds the state:
// expanded nodes.
#include <QTreeView>

#include "ui/viewer/result_tree_model.h"

namespace ui {

// Lets the model's images ask the view which nodes are expanded, and redraws a
// node's row when the view expands or collapses it.
void TrackExpansion(QTreeView& view, ResultTreeModel& model);

// Collapses every node with one relayout. QTreeView::collapseAll reports each expanded
// node to the row redraw first, and the view looks every one of them up among its
// laid-out rows: on a fully expanded tree of many thousands of rows that is quadratic.
void CollapseAllAtOnce(QTreeView& view);

}  // namespace ui
