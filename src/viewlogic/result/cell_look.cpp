/*
 * Decides how one cell of the result tree is drawn, from the node's element and the row's state.
 * LookOfCell combines the helpers below: every column gets the row background, and only the
 * Parameter column goes on to classify the element, choose a text colour by kind, add a navy
 * backing behind selected text and pick a tree image. Other columns skip the classification and
 * its text-table look-up entirely.
 */
#include "viewlogic/result/cell_look.h"

#include "result/column_texts.h"
#include "result/document_texts.h"
#include "result/node_accessors.h"

namespace viewlogic {

// The order of checks matters: a constructed element is never asked for its value, and an element
// without value text never reaches the more costly additional-information look-up.
ParameterKind ParameterKindOf(const result::ResultDocument& document, result::NodeId id) {
  const pugi::xml_node element = document.Node(id).element;
  if (result::IsConstructed(element)) return ParameterKind::Constructed;
  if (!result::HasValueText(element)) return ParameterKind::Empty;
  // Only leaves with a value look up the text table, so the walk stays rare.
  if (result::AddInfoText(document, id, result::AddInfoMode::Information).empty()) return ParameterKind::Value;
  return ParameterKind::ValueWithInfo;
}

std::optional<RgbColour> RowBackground(bool focused, bool marked) {
  if (focused) return palette::kFocusedRowBackground;
  if (marked) return palette::kMarkedRowBackground;
  return std::nullopt;
}

// Callers outside the Parameter column pass Empty and no selection, so for them the colour depends
// on the column alone.
RgbColour TreeTextColour(int column, ParameterKind kind, bool selectedInFocusedTree) {
  switch (column) {
    case static_cast<int>(result::Column::Parameter):
      // Selection wins over kind: a selected constructed node in the focused tree is white, not
      // maroon.
      if (selectedInFocusedTree) return palette::kWhite;
      if (kind == ParameterKind::Constructed) return palette::kMaroon;
      if (kind == ParameterKind::ValueWithInfo) return palette::kGreen;
      return palette::kNavy;
    case static_cast<int>(result::Column::Pos):
    case static_cast<int>(result::Column::Len):
      return palette::kGrey;
    default:
      return palette::kNavy;
  }
}

// For example, a constructed, expanded node with lenpos gets OpenByte (1); the same node without
// lenpos gets OpenBit (3).
std::optional<TreeImage> TreeImageFor(bool imagesOn, bool constructed, bool expanded, bool hasLenpos) {
  if (!imagesOn || !constructed) return std::nullopt;
  if (hasLenpos) return expanded ? TreeImage::OpenByte : TreeImage::ClosedByte;
  return expanded ? TreeImage::OpenBit : TreeImage::ClosedBit;
}

TreeCellLook LookOfCell(const result::ResultDocument& document, result::NodeId id, int column, const TreeRowState& row,
                        bool imagesOn) {
  const result::ResultNode& node = document.Node(id);
  TreeCellLook look;
  look.background = RowBackground(row.focused, node.marked);
  if (column != static_cast<int>(result::Column::Parameter)) {
    look.text = TreeTextColour(column, ParameterKind::Empty, false);
    return look;
  }
  const ParameterKind kind = ParameterKindOf(document, id);
  // Both conditions are needed: a selected row in an unfocused tree keeps its kind colour and gets
  // no navy backing.
  const bool selectedInFocusedTree = row.selected && row.treeHasFocus;
  look.text = TreeTextColour(column, kind, selectedInFocusedTree);
  if (selectedInFocusedTree) look.textBackground = palette::kSelectedTextBackground;
  look.image = TreeImageFor(imagesOn, kind == ParameterKind::Constructed, row.expanded,
                            static_cast<bool>(node.element.attribute("lenpos")));
  return look;
}

}  // namespace viewlogic
