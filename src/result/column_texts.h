#pragma once

#include "result/result_document.h"

#include <string>
#include <vector>

namespace result {

// The tree's fixed columns by index; additional column i has index kColumnCount + i.
enum class Column { Parameter = 0, Pos = 1, Len = 2, Value = 3, No = 4, Description = 5 };

// Number of fixed columns.
inline constexpr int kColumnCount = 6;

// Header caption of a fixed column.
std::string ColumnCaption(Column column);

// Text of a node's cell in column index (fixed or additional); what the window shows.
std::string ColumnText(const ResultDocument& document, NodeId id, int column);

// ColumnText appended to out, for printers that fill one buffer.
void AppendColumnText(const ResultDocument& document, NodeId id, int column, std::string& out);

// Column indices in display order: No., the given additional columns, Parameter,
// Pos, Len, Value, Description.
std::vector<int> DisplayColumns(const std::vector<int>& additionalColumns);

// Caption of any column index: fixed captions, or the additional column's title.
std::string ColumnHeader(const ResultDocument& document, int column);

}  // namespace result
