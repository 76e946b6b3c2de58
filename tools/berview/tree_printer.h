#pragma once

#include "result/result_document.h"
#include "type_columns.h"

#include <functional>
#include <string_view>

namespace berview {

// Receives the output in pieces.
using Sink = std::function<void(std::string_view)>;

// Prints every built node of the messages no filter hides, in pre-order, one
// line each, with the columns in the window's display order: No., the
// additional columns that hold data, Parameter, Pos, Len, Value, Description.
// The tab-separated form starts each line with the depth and has no header;
// the listing has a header and indents Parameter by depth. Cell texts are UTF-8; a tab or line break inside
// a cell is printed as a blank so that every node stays on one line. With names, a
// last column, Name, holds the registered name of each object identifier. With type
// columns, four more follow: Field, Type, Named value and Mismatch.
void PrintTree(const result::ResultDocument& document, bool tsv, const Sink& sink, bool names = false,
               TypeColumns* typeColumns = nullptr);

}  // namespace berview
