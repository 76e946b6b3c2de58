#pragma once
// How a byte cell of the hex grid is painted: background, text colour and whether the
// cursor frame is drawn. The UI maps the colours to its own colour type.
#include <cstdint>

#include "viewlogic/hexgrid/hex_range_state.h"
#include "viewlogic/hexgrid/mouse_range.h"
#include "viewlogic/palette.h"

namespace viewlogic {

// Backgrounds of byte cells.
enum class CellBackground {
  White,
  RangeLightRed,
  RangeGrey,
  RangeWhite,
  RangeOlive,
  IdentifierOctets,
  LengthOctets,
  Cursor,
  MouseRange,
};

// Text colours of byte cells.
enum class CellTextColour { Black, Yellow, White };

// The palette colour of a background or text colour.
RgbColour Colour(CellBackground background);
RgbColour Colour(CellTextColour text);
// The frame around the cursor cell inside a range.
inline constexpr RgbColour kCursorFrame = palette::kNavy;

// The decision for one cell.
struct CellPaint {
  CellBackground background = CellBackground::White;
  CellTextColour text = CellTextColour::Black;
  bool cursorFrame = false;

  bool operator==(const CellPaint&) const = default;
};

// What the decision needs to know about one cell and the grid's options.
struct CellPaintInput {
  int64_t byteIndex = 0;
  bool isCursor = false;
  bool characterColumn = false;
  bool highlight = false;
  bool rangeSelect = false;
};

// The painting rules of a data cell: range (plain or split) or cursor colours, then
// the mouse range on top.
CellPaint DecideCellPaint(const CellPaintInput& cell, const HexRangeState& range, const MouseRange& mouse);

}  // namespace viewlogic
