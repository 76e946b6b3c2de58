#pragma once
// How a cell of the result tree looks: row background, text colour and the image
// of the Parameter column, decided from the node and the row's state.
#include <optional>

#include "result/result_document.h"
#include "viewlogic/palette.h"

namespace viewlogic {

// What the look of a row depends on besides its node; the window knows it.
struct TreeRowState {
  bool focused = false;       // the tree's focused node
  bool selected = false;      // part of the tree's selection
  bool treeHasFocus = false;  // the tree has the input focus
  bool expanded = false;      // the node's children are shown
};

// The Parameter column's kinds of element, which choose its text colour.
enum class ParameterKind {
  Constructed,    // children, the first of them an element
  Empty,          // no children at all
  ValueWithInfo,  // first child is text, and there is additional information
  Value,          // first child is text, no additional information
};

// The four tree images, by index in the image list.
enum class TreeImage { ClosedByte = 0, OpenByte = 1, ClosedBit = 2, OpenBit = 3 };

// Everything that is drawn differently in one cell.
struct TreeCellLook {
  std::optional<RgbColour> background;  // none: the tree's own background
  RgbColour text = palette::kNavy;
  std::optional<TreeImage> image;
  // A rectangle behind the text alone: white text needs a dark ground to stay readable.
  std::optional<RgbColour> textBackground = std::nullopt;

  bool operator==(const TreeCellLook&) const = default;
};

// The kind of the node's element for the Parameter column.
ParameterKind ParameterKindOf(const result::ResultDocument& document, result::NodeId id);

// Focused beats marked; any other row keeps the tree's background.
std::optional<RgbColour> RowBackground(bool focused, bool marked);

// Text colour of a column: the Parameter colour by kind (white on a selected row
// of the focused tree), grey Pos and Len, navy Value and No., the tree's colour elsewhere.
RgbColour TreeTextColour(int column, ParameterKind kind, bool selectedInFocusedTree);

// Image of a constructed element when images are on: open or closed by the
// expanded state, byte-oriented with lenpos, bit-oriented without.
std::optional<TreeImage> TreeImageFor(bool imagesOn, bool constructed, bool expanded, bool hasLenpos);

// The whole look of the node's cell in column (fixed or additional).
TreeCellLook LookOfCell(const result::ResultDocument& document, result::NodeId id, int column, const TreeRowState& row,
                        bool imagesOn);

}  // namespace viewlogic
