#pragma once
// The texts of the Value and Additional Info windows for a node.
#include <string>

#include "result/result_document.h"
#include "viewlogic/result/tool_windows.h"

namespace viewlogic {

// The Value window's text: the value in the mode chosen, a string that is valid UTF-8
// as its characters in the Text mode, and the registered name of an identifier on a
// line of its own.
std::string ValueWindowText(const result::ResultDocument& document, result::NodeId node, ValueMode mode);

// The Additional Info window's text in the view chosen.
std::string AddInfoWindowText(const result::ResultDocument& document, result::NodeId node, AddInfoView view);

// The tip of the node's Value and Description cells: an identifier's registered name or
// a string's text; empty when there is nothing to add to what the cells show.
std::string NodeNameTip(const result::ResultDocument& document, result::NodeId node);

}  // namespace viewlogic
