/*
 * Computes the hex grid's rows, columns, cell-to-byte mapping and pixel widths from the byte
 * count, row width and character-column choice. Row 0 is the header and column 0 the offsets, so
 * byte i sits at row i / bpr + 1 and column i % bpr + 1, and IndexAt reverses that. Only the
 * character column's width depends on the font, through widthOfW.
 */
#include "viewlogic/hexgrid/hex_grid_layout.h"

#include <algorithm>

namespace viewlogic {

int NormalisedBytesPerRow(int requested) {
  // Any value other than 16, zero and negative values included, becomes 10.
  return requested == 16 ? 16 : 10;
}

HexGridLayout::HexGridLayout(int64_t byteCount, int bytesPerRow, bool showCharacters)
    : m_byteCount(std::max<int64_t>(0, byteCount)),
      m_bytesPerRow(NormalisedBytesPerRow(bytesPerRow)),
      m_showCharacters(showCharacters) {}

int HexGridLayout::ColumnCount() const {
  return m_bytesPerRow + 1 + (m_showCharacters ? 1 : 0);
}

int64_t HexGridLayout::RowCount() const {
  // Rounds up and adds the header: 25 bytes at 10 per row give 1 + 34 / 10 = 4 rows; no bytes give
  // 1.
  return 1 + (m_byteCount + m_bytesPerRow - 1) / m_bytesPerRow;
}

int HexGridLayout::CharacterColumn() const {
  return m_showCharacters ? m_bytesPerRow + 1 : -1;
}

bool HexGridLayout::IsByteColumn(int column) const {
  return column >= 1 && column <= m_bytesPerRow;
}

bool HexGridLayout::IsByteCellPosition(GridCell cell) const {
  return IsByteColumn(cell.column) && cell.row >= 1 && cell.row < RowCount();
}

int64_t HexGridLayout::IndexAt(GridCell cell) const {
  if (!IsByteCellPosition(cell)) return -1;
  // {3, 5} at 10 per row gives 24.
  return (cell.row - 1) * m_bytesPerRow + cell.column - 1;
}

bool HexGridLayout::HoldsByte(GridCell cell) const {
  const int64_t index = IndexAt(cell);
  // IndexAt accepts cells past the data on the last row, so the index is also checked against the
  // byte count.
  return index >= 0 && index < m_byteCount;
}

GridCell HexGridLayout::CellOf(int64_t byteIndex) const {
  return GridCell{byteIndex / m_bytesPerRow + 1, static_cast<int>(byteIndex % m_bytesPerRow) + 1};
}

int HexGridLayout::ColumnWidth(int column, int widthOfW) const {
  if (column == 0) return kOffsetColumnWidth;
  if (IsByteColumn(column)) return kByteColumnWidth;
  // A W width of 8 at 16 per row gives 8 · 16 + 12 = 140.
  if (column == CharacterColumn()) return widthOfW * m_bytesPerRow + kCharColumnPadding;
  return 0;
}

int HexGridLayout::ColumnLeft(int column, int widthOfW) const {
  int left = 0;
  // Sums the widths of the columns to the left; at 10 per row, column 3 starts at 67 + 26 + 26 =
  // 119.
  for (int c = 0; c < column && c < ColumnCount(); ++c) left += ColumnWidth(c, widthOfW);
  return left;
}

int HexGridLayout::TotalWidth(int widthOfW) const {
  return ColumnLeft(ColumnCount(), widthOfW);
}

}  // namespace viewlogic
