/*
 * Maps each result view to the command whose button stands for it, and to the window layout it
 * needs. The tree view is both the fallback command and the default layout, and the other two
 * views change only what differs from it.
 */
#include "viewlogic/result/result_views.h"

namespace viewlogic {

ResultCommand ViewCommand(ResultView view) {
  switch (view) {
    case ResultView::XmlText:
      return ResultCommand::XmlText;
    case ResultView::Web:
      return ResultCommand::WebDisplay;
    case ResultView::Tree:
      break;
  }
  return ResultCommand::TreeView;
}

ViewLayout LayoutFor(ResultView view, bool loaded, bool anyFilterDefined) {
  ViewLayout layout;
  switch (view) {
    case ResultView::Tree:
      // While nothing is loaded, the tree leaves enableCommands empty, so the command enabling
      // stays as it was.
      if (loaded) layout.enableCommands = true;
      if (anyFilterDefined) layout.filterBar = FilterBarChange::Show;
      break;
    case ResultView::XmlText:
      layout.enableCommands = false;
      layout.treeVisible = false;
      layout.xmlTextVisible = true;
      layout.dockVisible = false;
      layout.statusBarVisible = false;
      layout.filterBar = FilterBarChange::Hide;
      break;
    case ResultView::Web:
      layout.enableCommands = false;
      layout.dockVisible = false;
      layout.statusBarVisible = false;
      break;
  }
  return layout;
}

}  // namespace viewlogic
