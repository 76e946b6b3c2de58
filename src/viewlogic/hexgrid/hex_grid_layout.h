#pragma once
// Geometry of the hex grid: one fixed header row, one fixed offset column, the byte
// columns and an optional character column.
#include <cstdint>

namespace viewlogic {

// A grid cell; row 0 is the header row and column 0 the offset column.
struct GridCell {
  int64_t row = 0;
  int column = 0;

  bool operator==(const GridCell&) const = default;
};

// Pixel sizes of the grid that do not depend on the font.
inline constexpr int kOffsetColumnWidth = 67;
inline constexpr int kByteColumnWidth = 26;
inline constexpr int kHexRowHeight = 18;
inline constexpr int kCharColumnPadding = 12;

// 10 or 16; any other request counts as 10.
int NormalisedBytesPerRow(int requested);

// Rows, columns and cells of one data length, row width and character-column choice.
class HexGridLayout {
 public:
  HexGridLayout() = default;
  // `byteCount` bytes (negative counts as none), `bytesPerRow` normalised.
  HexGridLayout(int64_t byteCount, int bytesPerRow, bool showCharacters);

  // The settings the layout was made from.
  int64_t ByteCount() const { return m_byteCount; }
  int BytesPerRow() const { return m_bytesPerRow; }
  bool ShowCharacters() const { return m_showCharacters; }

  // Offset column, byte columns and the character column when shown.
  int ColumnCount() const;
  // Header row plus one row per started run of bytes-per-row bytes.
  int64_t RowCount() const;
  // Rows below the header.
  int64_t DataRowCount() const { return RowCount() - 1; }
  // Index of the character column, or -1 when it is hidden.
  int CharacterColumn() const;

  // Columns 1 .. bytes per row.
  bool IsByteColumn(int column) const;
  // Byte columns on data rows, whether or not the data reaches them.
  bool IsByteCellPosition(GridCell cell) const;
  // Byte index the cell stands for ((row - 1) * bytes per row + column - 1), or -1 when
  // the cell is not a byte-column cell of a data row. The index may lie past the data.
  int64_t IndexAt(GridCell cell) const;
  // True when the cell holds a data byte.
  bool HoldsByte(GridCell cell) const;
  // Cell of a byte index (index div bytes per row + 1, index mod bytes per row + 1).
  GridCell CellOf(int64_t byteIndex) const;

  // Width of a column; the character column is W width * bytes per row + 12.
  int ColumnWidth(int column, int widthOfW) const;
  // Left edge of a column, counting from the grid's left edge (no grid lines).
  int ColumnLeft(int column, int widthOfW) const;
  // Sum of all column widths.
  int TotalWidth(int widthOfW) const;

 private:
  int64_t m_byteCount = 0;
  int m_bytesPerRow = 10;
  bool m_showCharacters = false;
};

}  // namespace viewlogic
