/*
 * Models the bit grid's content and look without a widget. Value, held as hex digits, is laid out
 * in rows of BinGridBytes bytes; each byte is shown as 8 bit columns and, with boHexCol, 2 hex
 * columns, after an offset column. A selection of BinGridSelCount bits, starting at bit
 * BinGridSelStart of byte BinGridSelPos, becomes one mask per byte. These masks drive both the
 * selection colours of cells and SelectionText. Every cell query first classifies its column
 * through ColumnKind.
 */
#include "viewlogic/bitgrid/bin_grid_model.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

#include "ber/hex_text.h"

namespace viewlogic {

namespace {

constexpr int kWideOffsetDigits = 65538;

char UpperDigit(char c) {
  return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Bits(unsigned value, int width) {
  return width > 0 ? ber::ToBinary(value, width) : std::string();
}

}  // namespace

// If cleaning leaves nothing, the value falls back to "00", so Value is never empty and DataRows
// is at least 1.
void BinGridModel::SetValue(std::string_view hexText) {
  m_value = ber::CleanHex(hexText, false);
  if (m_value.empty()) m_value = "00";
}

void BinGridModel::SetBinGridBytes(int bytes) {
  m_bytes = std::clamp(bytes, 1, 4);
}

void BinGridModel::SetBinGridSelPos(int pos) {
  m_selPos = std::max(pos, 0);
}

void BinGridModel::SetBinGridSelStart(int start) {
  // The start is clamped against the current bytes per row, so BinGridBytes must be set first;
  // narrowing the rows later keeps the old start.
  m_selStart = std::clamp(start, 0, BitsPerRow() - 1);
}

void BinGridModel::SetBinGridSelCount(int count) {
  m_selCount = std::max(count, 0);
}

// For example, 5 hex digits at 2 bytes per row give 4 digits per row and (5 + 3) / 4 = 2 rows; the
// 64-bit arithmetic keeps the rounding from overflowing.
int BinGridModel::DataRows() const {
  const std::int64_t rowDigits = 2 * m_bytes;
  return static_cast<int>((static_cast<std::int64_t>(m_value.size()) + rowDigits - 1) / rowDigits);
}

int BinGridModel::RowCount() const {
  return std::max(1 + DataRows(), 2);
}

BinGridColumnKind BinGridModel::ColumnKind(int col) const {
  if (col == 0) return BinGridColumnKind::Offset;
  if (col >= 1 && col <= LastBitColumn()) return BinGridColumnKind::Bit;
  if (col >= FirstHexColumn() && col < ColumnCount()) return BinGridColumnKind::Hex;
  return BinGridColumnKind::Outside;
}

int BinGridModel::OffsetDigits() const {
  return m_value.size() >= static_cast<std::size_t>(kWideOffsetDigits) ? 8 : 4;
}

// For example, start 6 with count 4 spans bits 6 to 9, so there are (10 + 7) / 8 = 2 mask bytes.
int BinGridModel::MaskByteCount() const {
  if (m_selCount < 1) return 0;
  const std::int64_t bits = static_cast<std::int64_t>(m_selStart) + m_selCount;
  return static_cast<int>((bits + 7) / 8);
}

// All mask bytes start as FF. The first is cut at the start bit, the last at the end
// bit e = (start + count) mod 8, a single one at both. Shifts are kept to 8 bits, so
// a start of 8 or more leaves the first byte empty.
std::uint8_t BinGridModel::MaskByte(int k) const {
  // For example, gmByte with start 2 and count 3: fromStart gives FC, toEnd(3) gives 1F, and the
  // result is 1C, bits 2 to 4. In gmStream the same range gives 3F & F8 = 38, the bits read by
  // columns 2 to 4.
  const int count = MaskByteCount();
  if (k < 0 || k >= count) return 0;
  const unsigned s = static_cast<unsigned>(m_selStart);
  const unsigned c = static_cast<unsigned>(m_selCount);
  const unsigned e = static_cast<unsigned>((static_cast<std::int64_t>(s) + c) % 8);
  const bool byteMode = m_mode == BinGridMode::gmByte;
  // Keeps the bits from the start towards the end of the range.
  auto fromStart = [byteMode](unsigned n) { return byteMode ? (0xFFu << n) & 0xFFu : 0xFFu >> n; };
  // Keeps the bits up to the end of the range.
  auto toEnd = [byteMode](unsigned n) { return byteMode ? 0xFFu >> n : (0xFFu << n) & 0xFFu; };
  unsigned mask = 0xFF;
  if (k == 0) mask = fromStart(s);
  // Here the range ends inside the first byte, so both cuts fall on one byte; the mask count is
  // then 1, so only k 0 reaches this line.
  if (s < 8 && c <= 8 - s) return static_cast<std::uint8_t>(mask & toEnd(8 - s - c));
  // For example, gmByte with start 6 and count 4: byte 0 keeps C0, and e = 2 cuts the last byte to
  // 03, two bits in each.
  if (k == count - 1 && e != 0) mask &= toEnd(8 - e);
  return static_cast<std::uint8_t>(mask);
}

// Maps a data byte to its place in the mask; bytes before BinGridSelPos or past the mask get 0,
// and so does the -1 of a non-data cell.
std::uint8_t BinGridModel::MaskOfByte(std::int64_t byteIndex) const {
  const std::int64_t k = byteIndex - m_selPos;
  if (k < 0 || k >= MaskByteCount()) return 0;
  return MaskByte(static_cast<int>(k));
}

std::string BinGridModel::HeaderText(int col) const {
  if (ColumnKind(col) != BinGridColumnKind::Bit) return {};
  const int k = (col - 1) % 8;
  // In gmByte the first column of each byte shows "07", in gmStream "00"; the numbering repeats
  // for every byte of the row.
  const int number = m_mode == BinGridMode::gmByte ? 7 - k : k;
  char text[4];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

std::string BinGridModel::OffsetText(int row) const {
  if (row < 1) return {};
  // For example, row 3 at 4 bytes per row starts at byte 8, shown as "0008" in both hex and
  // decimal.
  const long long offset = static_cast<long long>(row - 1) * m_bytes;
  char text[24];
  std::snprintf(text, sizeof text, m_options.boDecimal ? "%0*lld" : "%0*llX", OffsetDigits(), offset);
  return text;
}

char BinGridModel::RowDigit(int row, int d) const {
  // Row 1 starts at digit 0; the header row and digits past Value's end read as '0', which pads a
  // short last row.
  const std::int64_t index = static_cast<std::int64_t>(row - 1) * 2 * m_bytes + d;
  if (row < 1 || index >= static_cast<std::int64_t>(m_value.size())) return '0';
  return UpperDigit(m_value[static_cast<std::size_t>(index)]);
}

int BinGridModel::BitValue(int row, int col) const {
  if (ColumnKind(col) != BinGridColumnKind::Bit) return 0;
  const int bit = col - 1;
  // Bits run most significant first through each digit: column 6 is bit 5, which is digit 1
  // shifted right by 2.
  const unsigned digit = ber::HexDigitValue(RowDigit(row, bit / 4));
  return static_cast<int>((digit >> (3 - bit % 4)) & 1u);
}

char BinGridModel::HexDigit(int row, int col) const {
  if (ColumnKind(col) != BinGridColumnKind::Hex) return '\0';
  return RowDigit(row, col - FirstHexColumn());
}

std::string BinGridModel::CellText(int row, int col) const {
  // Row 0 holds only bit numbers, so its offset and hex cells stay empty.
  if (row == 0) return HeaderText(col);
  switch (ColumnKind(col)) {
    case BinGridColumnKind::Offset:
      return OffsetText(row);
    case BinGridColumnKind::Bit:
      return BitValue(row, col) ? "1" : "0";
    case BinGridColumnKind::Hex:
      return std::string(1, HexDigit(row, col));
    case BinGridColumnKind::Outside:
      break;
  }
  return {};
}

std::int64_t BinGridModel::ByteIndexOfCell(int row, int col) const {
  // For example, row 2 at 2 bytes per row starts at byte 2. Bit column 9 adds 1, and hex column 19
  // (the first hex column is 17) also adds 1.
  const std::int64_t rowStart = static_cast<std::int64_t>(row - 1) * m_bytes;
  switch (ColumnKind(col)) {
    case BinGridColumnKind::Bit:
      return rowStart + (col - 1) / 8;
    case BinGridColumnKind::Hex:
      return rowStart + (col - FirstHexColumn()) / 2;
    default:
      return -1;
  }
}

bool BinGridModel::IsBitSelected(int row, int col) const {
  if (row < 1 || ColumnKind(col) != BinGridColumnKind::Bit) return false;
  const int k = (col - 1) % 8;
  return (MaskOfByte(ByteIndexOfCell(row, col)) >> (7 - k)) & 1u;
}

bool BinGridModel::IsHexDigitSelected(int row, int col) const {
  if (row < 1 || ColumnKind(col) != BinGridColumnKind::Hex) return false;
  const std::uint8_t mask = MaskOfByte(ByteIndexOfCell(row, col));
  // A byte's even hex column holds its high digit, so mask 1C lights both of its digits and mask
  // 0C only the low one.
  const bool highHalf = (col - FirstHexColumn()) % 2 == 0;
  return (highHalf ? mask & 0xF0u : mask & 0x0Fu) != 0;
}

BinGridCellColors BinGridModel::CellColors(int row, int col) const {
  const BinGridColumnKind kind = ColumnKind(col);
  if (row == 0 || kind == BinGridColumnKind::Offset) return {palette::kHeaderFace, palette::kHeaderText};
  // The selection colour overrides the striping, but not the header row or the offset column.
  if (IsBitSelected(row, col) || IsHexDigitSelected(row, col)) return {m_selColor, m_selFontColor};
  // Bit cells alternate by groups of four, hex cells one by one; both start cream.
  const int group = kind == BinGridColumnKind::Bit ? (col - 1) / 4 : col - FirstHexColumn();
  return {group % 2 == 0 ? palette::kCream : palette::kLightCyan, palette::kBlack};
}

bool BinGridModel::HasByteLineLeft(int col) const {
  const BinGridColumnKind kind = ColumnKind(col);
  if (kind == BinGridColumnKind::Bit) return col > 1 && (col - 1) % 8 == 0;
  if (kind == BinGridColumnKind::Hex) return col > FirstHexColumn() && (col - FirstHexColumn()) % 2 == 0;
  return false;
}

bool BinGridModel::HasHexDividerLeft(int col) const {
  return HexColumns() > 0 && col == FirstHexColumn();
}

std::uint8_t BinGridModel::DataByte(std::int64_t index) const {
  // The caller keeps the index below ByteCount; an odd last digit gets a low half of 0, so "A"
  // reads as A0.
  const auto at = static_cast<std::size_t>(2 * index);
  const unsigned high = ber::HexDigitValue(m_value[at]);
  const unsigned low = at + 1 < m_value.size() ? ber::HexDigitValue(m_value[at + 1]) : 0;
  return static_cast<std::uint8_t>(high << 4 | low);
}

// Each part holds a byte's selected bits moved down to bit 0, most significant first;
// skLittle puts every following part in front, so the last byte reads first.
std::string BinGridModel::SelectionText() const {
  // Each hex digit holds 4 bits, so with "A5" (8 bits) a count of 9 gives empty text.
  if (m_selCount == 0 || static_cast<std::int64_t>(m_selCount) > 4 * static_cast<std::int64_t>(m_value.size()))
    return {};
  const int count = MaskByteCount();
  std::vector<std::string> parts;
  for (int k = 0; k < count; ++k) {
    const std::int64_t index = static_cast<std::int64_t>(m_selPos) + k;
    // A mask that runs past the data stops at the last byte, so the text can hold fewer bits than
    // the count.
    if (index >= ByteCount()) break;
    const unsigned v = DataByte(index);
    const unsigned mask = MaskByte(k);
    // Middle mask bytes are always FF, so those bytes go in whole.
    const bool middle = k > 0 && k < count - 1;
    if (middle) {
      parts.push_back(Bits(v, 8));
    } else {
      // The selected bits of an end byte are moved down to bit 0 and written in exactly popcount
      // digits, so byte B5 with mask 1C gives "101". A zero mask adds nothing.
      parts.push_back(mask ? Bits((v & mask) >> std::countr_zero(mask), std::popcount(mask)) : std::string());
    }
  }
  // For example, parts "01" then "1100" read "110001" with skLittle and "011100" with skBig.
  if (m_selKind == BinGridSelKind::skLittle) std::reverse(parts.begin(), parts.end());
  std::string text;
  for (const std::string& part : parts) text += part;
  return text;
}

}  // namespace viewlogic
