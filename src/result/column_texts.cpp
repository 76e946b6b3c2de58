#include "result/column_texts.h"

#include "result/document_texts.h"
#include "result/node_accessors.h"
#include "ber/hex_text.h"

namespace result {

namespace {

std::string LenText(const ResultNode& node)
{
    // A message not built yet shows no length.
    if (!node.childrenBuilt) return {};
    const std::int64_t datlen = DataLength(node.element);
    if (NodeKind(node.element) == ElementKind::Tlv) return std::to_string(datlen) + ".0";
    // A field element counts bits: whole bytes, a point, the bits left over.
    return std::to_string(datlen / 8) + "." + std::to_string(datlen % 8);
}

} // namespace

std::string ColumnCaption(Column column)
{
    switch (column) {
    case Column::Parameter: return "Parameter";
    case Column::Pos: return "Pos";
    case Column::Len: return "Len";
    case Column::Value: return "Value";
    case Column::No: return "No.";
    case Column::Description: return "Description";
    }
    return {};
}

std::string ColumnText(const ResultDocument& document, NodeId id, int column)
{
    const ResultNode& node = document.Node(id);
    const bool message = document.Tree().IsMessage(id);
    if (column >= kColumnCount) {
        if (!message) return " ";
        return ColumnValue(document, id, static_cast<std::size_t>(column - kColumnCount));
    }
    switch (static_cast<Column>(column)) {
    case Column::Parameter: return DisplayName(node.element);
    case Column::Pos: return std::string(PosText(node.element));
    case Column::Len: return LenText(node);
    case Column::Value: return ValueText(node.element);
    case Column::No: return message ? ber::PadZeros(std::to_string(node.messageNo), 4) : std::string();
    case Column::Description: return DescriptionText(node.element);
    }
    return {};
}

std::vector<int> DisplayColumns(const std::vector<int>& additionalColumns)
{
    std::vector<int> order{static_cast<int>(Column::No)};
    order.insert(order.end(), additionalColumns.begin(), additionalColumns.end());
    for (Column column : {Column::Parameter, Column::Pos, Column::Len, Column::Value, Column::Description})
        order.push_back(static_cast<int>(column));
    return order;
}

std::string ColumnHeader(const ResultDocument& document, int column)
{
    if (column < kColumnCount) return ColumnCaption(static_cast<Column>(column));
    const auto index = static_cast<std::size_t>(column - kColumnCount);
    const std::vector<pugi::xml_node>& defs = document.State().columnDefs;
    if (index >= defs.size()) return {};
    return ColumnTitle(defs[index]);
}

} // namespace result
