#pragma once
// The bit grid without a widget: properties, layout, selection mask, cell texts
// and colours. Rows count from 0 (the header row), columns from 0 (the offset column).
#include <cstdint>
#include <string>
#include <string_view>

#include "viewlogic/bitgrid/bin_grid_types.h"

namespace viewlogic {

// What a grid column shows.
enum class BinGridColumnKind { Offset, Bit, Hex, Outside };

class BinGridModel {
 public:
  // Hex text: cleaned without making it even; empty becomes "00".
  void SetValue(std::string_view hexText);
  const std::string& Value() const { return m_value; }

  // Bytes per row, clamped to 1..4.
  void SetBinGridBytes(int bytes);
  int BinGridBytes() const { return m_bytes; }

  void SetBinGridOptions(BinGridOptions options) { m_options = options; }
  BinGridOptions Options() const { return m_options; }

  void SetBinGridMode(BinGridMode mode) { m_mode = mode; }
  BinGridMode Mode() const { return m_mode; }

  // Byte index of the first selected byte; negative becomes 0.
  void SetBinGridSelPos(int pos);
  int BinGridSelPos() const { return m_selPos; }

  // First selected bit in the mode's numbering, clamped to 0..bits per row - 1.
  void SetBinGridSelStart(int start);
  int BinGridSelStart() const { return m_selStart; }

  // Number of selected bits; negative becomes 0, 0 means no selection.
  void SetBinGridSelCount(int count);
  int BinGridSelCount() const { return m_selCount; }

  void SetBinGridSelKind(BinGridSelKind kind) { m_selKind = kind; }
  BinGridSelKind SelKind() const { return m_selKind; }

  void SetBinGridSelColor(BinGridColor color) { m_selColor = color; }
  BinGridColor SelColor() const { return m_selColor; }
  void SetBinGridSelFontColor(BinGridColor color) { m_selFontColor = color; }
  BinGridColor SelFontColor() const { return m_selFontColor; }

  // 8 x bytes per row.
  int BitsPerRow() const { return 8 * m_bytes; }
  // 2 x bytes per row with boHexCol, else 0.
  int HexColumns() const { return m_options.boHexCol ? 2 * m_bytes : 0; }
  // Offset column, bit columns and hex columns.
  int ColumnCount() const { return 1 + BitsPerRow() + HexColumns(); }
  // Hex digits divided by the digits of a row, rounded up.
  int DataRows() const;
  // Header row plus data rows, at least 2.
  int RowCount() const;
  int LastBitColumn() const { return BitsPerRow(); }
  int FirstHexColumn() const { return BitsPerRow() + 1; }
  BinGridColumnKind ColumnKind(int col) const;
  // 8 when Value holds 65538 hex digits or more, else 4.
  int OffsetDigits() const;

  // Number of mask bytes, 0 without a selection.
  int MaskByteCount() const;
  // Mask byte k, for data byte BinGridSelPos + k; 0 outside the mask.
  std::uint8_t MaskByte(int k) const;

  // Column header: the bit number in the mode's numbering, 2 digits; empty elsewhere.
  std::string HeaderText(int col) const;
  // Byte offset of the row's first byte, padded to OffsetDigits.
  std::string OffsetText(int row) const;
  // Bit shown in a bit cell: the row's digits (padded with 0) as one big-endian number.
  int BitValue(int row, int col) const;
  // Upper-case hex digit shown in a hex cell; '0' past the end of the data.
  char HexDigit(int row, int col) const;
  // The text of any cell, empty where nothing is written.
  std::string CellText(int row, int col) const;

  // Column k of a byte tests mask bit 7 - k.
  bool IsBitSelected(int row, int col) const;
  // High half of the mask byte for a byte's first digit, low half for its second.
  bool IsHexDigitSelected(int row, int col) const;
  // Background and text colour of a cell as painted (selection included).
  BinGridCellColors CellColors(int row, int col) const;

  // A 2-pixel grey line on the column's left edge: byte boundaries inside the bit
  // area and between hex digits of successive bytes.
  bool HasByteLineLeft(int col) const;
  // A 1-pixel black line on the left edge of the first hex column.
  bool HasHexDividerLeft(int col) const;

  // The selected bits as 0 and 1, ordered by BinGridSelKind; empty without a
  // selection or when the count exceeds the bits of Value.
  std::string SelectionText() const;

  // Data byte index shown in a bit or hex cell.
  std::int64_t ByteIndexOfCell(int row, int col) const;

 private:
  std::int64_t ByteCount() const { return (static_cast<std::int64_t>(m_value.size()) + 1) / 2; }
  // Byte i of Value; a lone last digit is the high half.
  std::uint8_t DataByte(std::int64_t index) const;
  // Hex digit d (from 0) of a row; '0' past the end.
  char RowDigit(int row, int d) const;
  std::uint8_t MaskOfByte(std::int64_t byteIndex) const;

  std::string m_value = "00";
  int m_bytes = 1;
  BinGridOptions m_options;
  BinGridMode m_mode = BinGridMode::gmByte;
  int m_selPos = 0;
  int m_selStart = 0;
  int m_selCount = 0;
  BinGridSelKind m_selKind = BinGridSelKind::skLittle;
  BinGridColor m_selColor = palette::kLightRed;
  BinGridColor m_selFontColor = palette::kBlack;
};

}  // namespace viewlogic
