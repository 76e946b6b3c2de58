/*
 * Produces the text of each cell of the result tree. Fixed columns come from the node's element
 * through accessor functions. Additional columns come from the document's column values, which
 * only message nodes show. ColumnText and AppendColumnText share one path, so printers can fill a
 * single buffer; DisplayColumns and ColumnHeader give the column order and the captions.
 */
#include "result/column_texts.h"

#include "ber/hex_text.h"
#include "result/document_texts.h"
#include "result/node_accessors.h"

#include <charconv>

namespace result {

namespace {

void AppendNumber(std::string& out, std::int64_t value) {
  char digits[24];
  // 24 characters hold any int64_t, which needs at most 20 including the sign, and no allocation
  // is made.
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

void AppendLenText(const ResultNode& node, std::string& out) {
  // An unbuilt message shows no length.
  if (!node.childrenBuilt) return;
  const std::int64_t datlen = DataLength(node.element);
  // A Tlv element's data length is in bytes and shows as "n.0", so 12 shows "12.0".
  if (NodeKind(node.element) == ElementKind::Tlv) {
    AppendNumber(out, datlen);
    out += ".0";
    return;
  }
  // A field element counts bits: whole bytes, a point, the bits left over.
  AppendNumber(out, datlen / 8);
  out.push_back('.');
  AppendNumber(out, datlen % 8);
}

}  // namespace

std::string ColumnCaption(Column column) {
  switch (column) {
    case Column::Parameter:
      return "Parameter";
    case Column::Pos:
      return "Pos";
    case Column::Len:
      return "Len";
    case Column::Value:
      return "Value";
    case Column::No:
      return "No.";
    case Column::Description:
      return "Description";
  }
  // A value outside the enumerators falls through the switch and gets an empty caption.
  return {};
}

std::string ColumnText(const ResultDocument& document, NodeId id, int column) {
  std::string text;
  AppendColumnText(document, id, column, text);
  return text;
}

void AppendColumnText(const ResultDocument& document, NodeId id, int column, std::string& out) {
  const ResultNode& node = document.Node(id);
  const bool message = document.Tree().IsMessage(id);
  // Index kColumnCount + i is additional column i; a non-message node shows a single space there.
  if (column >= kColumnCount) {
    if (!message) {
      out.push_back(' ');
      return;
    }
    out += ColumnValue(document, id, static_cast<std::size_t>(column - kColumnCount));
    return;
  }
  switch (static_cast<Column>(column)) {
    case Column::Parameter:
      out += DisplayName(node.element);
      return;
    case Column::Pos:
      out += PosText(node.element);
      return;
    case Column::Len:
      AppendLenText(node, out);
      return;
    case Column::Value:
      out += ValueText(node.element);
      return;
    case Column::No:
      // Only message nodes get a number, padded by PadZeros to width 4; other nodes leave the cell
      // empty.
      if (message) out += ber::PadZeros(std::to_string(node.messageNo), 4);
      return;
    case Column::Description:
      // Without a "dr" attribute the cell gets a single space instead of staying empty.
      if (const pugi::xml_attribute dr = node.element.attribute("dr")) {
        AppendDecodedReferences(dr.value(), out);
      } else {
        out.push_back(' ');
      }
      return;
  }
}

// Additional columns {6, 7} give the order {4, 6, 7, 0, 1, 2, 3, 5}.
std::vector<int> DisplayColumns(const std::vector<int>& additionalColumns) {
  std::vector<int> order{static_cast<int>(Column::No)};
  order.insert(order.end(), additionalColumns.begin(), additionalColumns.end());
  for (Column column : {Column::Parameter, Column::Pos, Column::Len, Column::Value, Column::Description})
    order.push_back(static_cast<int>(column));
  return order;
}

std::string ColumnHeader(const ResultDocument& document, int column) {
  if (column < kColumnCount) return ColumnCaption(static_cast<Column>(column));
  const auto index = static_cast<std::size_t>(column - kColumnCount);
  const std::vector<pugi::xml_node>& defs = document.State().columnDefs;
  // An index past the defined additional columns gets an empty caption.
  if (index >= defs.size()) return {};
  return ColumnTitle(defs[index]);
}

}  // namespace result
