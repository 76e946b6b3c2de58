/*
 * Computes where navigation keys move the hex grid's cursor, and where the cursor lands when the
 * layout changes. Every result passes through ClampToByteCells. KeyTarget clamps the current cell,
 * applies the key, then clamps again, so a step past an edge stops at that edge. CellKeepingByte
 * goes through the byte index, so switching between 10 and 16 bytes per row keeps the same byte
 * under the cursor.
 */
#include "viewlogic/hexgrid/cursor_moves.h"

#include <algorithm>

namespace viewlogic {

std::optional<GridCell> ClampToByteCells(const HexGridLayout& layout, GridCell cell) {
  const int64_t lastRow = layout.RowCount() - 1;
  // RowCount includes the header row, so a layout with no bytes has lastRow 0 and yields nothing.
  if (lastRow < 1) return std::nullopt;
  // Clamps to the byte columns even where the data stops short: 25 bytes at 10 per row turns {5,
  // 12} into {3, 10}, a cell past the data.
  return GridCell{std::clamp<int64_t>(cell.row, 1, lastRow), std::clamp(cell.column, 1, layout.BytesPerRow())};
}

std::optional<GridCell> CellKeepingByte(const HexGridLayout& from, GridCell cell, const HexGridLayout& to) {
  const int64_t index = from.IndexAt(cell);
  // Index -1 means a header, offset or character cell, which is clamped where it is.
  if (index < 0) return ClampToByteCells(to, cell);
  // Row 3 column 5 at 10 per row is index 24, which at 16 per row becomes {2, 9}.
  return ClampToByteCells(to, to.CellOf(index));
}

std::optional<GridCell> KeyTarget(const HexGridLayout& layout, GridCell current, GridKey key, int64_t pageRows) {
  const auto start = ClampToByteCells(layout, current);
  if (!start) return std::nullopt;
  GridCell cell = *start;
  const int64_t lastRow = layout.RowCount() - 1;
  const int lastColumn = layout.BytesPerRow();
  // At least one row, so PageUp and PageDown always move.
  const int64_t page = std::max<int64_t>(1, pageRows);
  switch (key) {
    case GridKey::Left:
      if (cell.column > 1) {
        --cell.column;
      } else if (cell.row > 1) {
        --cell.row;
        cell.column = lastColumn;
      }
      break;
    case GridKey::Right:
      if (cell.column < lastColumn) {
        ++cell.column;
      } else if (cell.row < lastRow) {
        ++cell.row;
        cell.column = 1;
      }
      break;
    case GridKey::Up:
      // Up, Down and the page keys may leave the grid; the final clamp brings the row back.
      --cell.row;
      break;
    case GridKey::Down:
      ++cell.row;
      break;
    case GridKey::PageUp:
      cell.row -= page;
      break;
    case GridKey::PageDown:
      cell.row += page;
      break;
    case GridKey::Home:
      cell.column = 1;
      break;
    case GridKey::End:
      cell.column = lastColumn;
      break;
    case GridKey::CtrlHome:
      cell = GridCell{1, 1};
      break;
    case GridKey::CtrlEnd:
      // Goes to the last byte column even when the data ends earlier in that row.
      cell = GridCell{lastRow, lastColumn};
      break;
  }
  return ClampToByteCells(layout, cell);
}

}  // namespace viewlogic
