#pragma once
// Cursor, scroll and mouse-selection rules of the bit grid.
#include "viewlogic/bitgrid/bin_grid_model.h"

namespace viewlogic {

// A grid cell; row 0 is the header row, column 0 the offset column.
struct BinGridCell {
  int row = 1;
  int col = 1;
  bool operator==(const BinGridCell&) const = default;
};

// The rows that RefreshBits makes current, one after the other.
struct BinGridScrollRows {
  int first = 1;
  int last = 1;
  bool operator==(const BinGridScrollRows&) const = default;
};

// A selection in property terms.
struct BinGridBitRange {
  int pos = 0;
  int start = 0;
  int count = 0;
  bool operator==(const BinGridBitRange&) const = default;
};

// Row r = selPos div bytes per row, made current and then followed by the row that
// brings a screenful after it into view (or the last row).
BinGridScrollRows RefreshBitsScrollRows(int selPos, int bytesPerRow, int visibleRows, int rowCount);

// The cursor column for a click: at or right of the last bit column it is the last
// bit column, the offset column gives the first bit column.
int CursorColumnForClick(const BinGridModel& model, int col);

// The cursor cell after an arrow key (dx, dy of -1, 0 or 1), kept to data rows
// and bit columns.
BinGridCell MoveCursor(const BinGridModel& model, BinGridCell cell, int dx, int dy);

// Bit position of a bit cell in the mode's numbering: byte index x 8 + bit number.
std::int64_t StreamBitOfCell(const BinGridModel& model, BinGridCell cell);

// The selection from one bit cell to another, in either direction.
BinGridBitRange BitRangeBetween(const BinGridModel& model, BinGridCell anchor, BinGridCell cell);

}  // namespace viewlogic
