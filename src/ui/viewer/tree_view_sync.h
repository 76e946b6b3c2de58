#pragma once
// Keeps a QTreeView and a ResultTreeModel in step where the view holds the state:
// hidden messages and expanded nodes.
#include <QTreeView>

#include "ui/viewer/result_tree_model.h"

namespace ui {

// Shows at the top level only the messages the node tree does not hide, with one
// model reset; the view's expanded rows close.
void ApplyHiddenMessages(ResultTreeModel& model);

// Lets the model's images ask the view which nodes are expanded, and redraws a
// node's row when the view expands or collapses it.
void TrackExpansion(QTreeView& view, ResultTreeModel& model);

// Collapses every node with one relayout. QTreeView::collapseAll reports each expanded
// node to the row redraw first, and the view looks every one of them up among its
// laid-out rows: on a fully expanded tree of many thousands of rows that is quadratic.
void CollapseAllAtOnce(QTreeView& view);

}  // namespace ui
