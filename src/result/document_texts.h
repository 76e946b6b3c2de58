#pragma once

#include "result/result_document.h"

#include <cstddef>
#include <string>
#include <string_view>

// Node texts that need more than the node's own element: the name-path list,
// the additional columns and the text table.
namespace result {

// The two views of the additional-information window.
enum class AddInfoMode { Information, Description };

// The node's name path without a trailing "_###"; empty when the list is empty.
std::string NamePath(const ResultDocument& document, NodeId id);

// Title of an additional column: the definition element's name.
std::string ColumnTitle(pugi::xml_node columnDef);

// Width in characters of an additional column: the first attribute whose name
// contains WIDTH, when decimal; 0 otherwise.
int ColumnWidthChars(pugi::xml_node columnDef);

// Pixel width of an additional column: widthChars letters of letterWidth plus
// 10; when that is below 50, the title's width plus 20.
int AdditionalColumnWidth(int widthChars, int letterWidth, int titleWidth);

// A message node's value for additional column i; a single blank when it has none.
std::string ColumnValue(const ResultDocument& document, NodeId message, std::size_t column);

// ColumnValue as a view into the document, for comparisons that copy nothing.
std::string_view ColumnValueView(const ResultDocument& document, NodeId message, std::size_t column);

// For each additional column, whether any message has a value in it; the
// window hides the others.
std::vector<bool> ColumnsWithData(const ResultDocument& document);

// Text for the additional-information window, with every backslash-n turned into CR LF.
std::string AddInfoText(const ResultDocument& document, NodeId id, AddInfoMode mode);

}  // namespace result
