#pragma once
// Keeps a QTreeView and a ResultTreeModel in step where the view holds the state:
// hidden messages and expanded nodes.
#include <QTreeView>

#include "ui/viewer/result_tree_model.h"

namespace ui {

// Hides the rows of the messages the node tree marks hidden and shows the others.
void ApplyHiddenMessages(QTreeView& view, const ResultTreeModel& model);

// Tells the model whenever the view expands or collapses a node, for the images.
void TrackExpansion(QTreeView& view, ResultTreeModel& model);

}  // namespace ui
