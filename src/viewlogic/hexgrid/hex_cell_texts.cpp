/*
 * Derives the text of each hex grid cell straight from the hex digit string, two characters per
 * byte, so byte i starts at character 2·i. Offsets and column headers are written in hex at 16
 * bytes per row and in decimal otherwise. The character column is built raw by CharacterCellText
 * and filtered for drawing by DrawnCharacterText.
 */
#include "viewlogic/hexgrid/hex_cell_texts.h"

#include <algorithm>

#include "ber/hex_text.h"

namespace viewlogic {

namespace {

constexpr char kUpperDigits[] = "0123456789ABCDEF";

// Only 'a'–'f' change; digits and upper-case letters pass through as they are.
char UpperHexDigit(char c) {
  return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Fills a string of '0's from the right, so 160 in base 16 with width 8 becomes "000000A0".
std::string FixedWidth(uint64_t value, int base, int width) {
  std::string text(static_cast<size_t>(width), '0');
  for (int i = width - 1; i >= 0 && value != 0; --i) {
    text[static_cast<size_t>(i)] = kUpperDigits[value % static_cast<uint64_t>(base)];
    value /= static_cast<uint64_t>(base);
  }
  return text;
}

}  // namespace

void MakeHexEven(std::string& hexText) {
  // A leading zero keeps the value: "ABC" becomes "0ABC".
  if (hexText.size() % 2 != 0) hexText.insert(hexText.begin(), '0');
}

int64_t HexByteCount(std::string_view hexData) {
  // A trailing odd digit is not counted as a byte.
  return static_cast<int64_t>(hexData.size() / 2);
}

std::optional<uint8_t> ByteAt(std::string_view hexData, int64_t index) {
  if (index < 0 || index >= HexByteCount(hexData)) return std::nullopt;
  const size_t at = static_cast<size_t>(index) * 2;
  return static_cast<uint8_t>(ber::HexDigitValue(hexData[at]) * 16 + ber::HexDigitValue(hexData[at + 1]));
}

std::string RowOffsetText(int64_t row, int bytesPerRow) {
  // Rows at or above 0 give offset 0. Because the offset is (row - 1) times the base, the text
  // reads as row - 1 followed by a 0 in either base: row 3 gives "00000020".
  const uint64_t offset = static_cast<uint64_t>(std::max<int64_t>(0, row - 1)) * static_cast<uint64_t>(bytesPerRow);
  return bytesPerRow == 16 ? FixedWidth(offset, 16, 8) : FixedWidth(offset, 10, 8);
}

std::string ColumnHeaderText(int column, int bytesPerRow) {
  if (column < 1 || column > bytesPerRow) return {};
  // At 16 per row, column 11 gives "0A".
  return FixedWidth(static_cast<uint64_t>(column - 1), bytesPerRow == 16 ? 16 : 10, 2);
}

std::string ByteCellText(std::string_view hexData, int64_t index) {
  if (index < 0 || index >= HexByteCount(hexData)) return {};
  const size_t at = static_cast<size_t>(index) * 2;
  return {UpperHexDigit(hexData[at]), UpperHexDigit(hexData[at + 1])};
}

std::string CharacterCellText(std::string_view hexData, int64_t row, int bytesPerRow) {
  std::string text;
  if (row < 1) return text;
  // First byte of the row; the end is clipped so the last row may be short.
  const int64_t first = (row - 1) * bytesPerRow;
  const int64_t end = std::min(first + bytesPerRow, HexByteCount(hexData));
  // i stays below the byte count, so ByteAt has a value for every index here.
  for (int64_t i = first; i < end; ++i) text.push_back(static_cast<char>(*ByteAt(hexData, i)));
  return text;
}

std::string DrawnCharacterText(std::string text) {
  for (char& c : text) {
    const auto code = static_cast<unsigned char>(c);
    // Bytes 0x00–0x1F and 0x7F–0x9F become '.'.
    if (code < 0x20 || (code >= 0x7F && code < 0xA0)) c = '.';
  }
  return text;
}

std::string RangeHexText(std::string_view hexData, int64_t first, int64_t last) {
  // Both ends are clipped: with 4 bytes, first -2 and last 9 give all 8 digits.
  first = std::max<int64_t>(0, first);
  last = std::min(last, HexByteCount(hexData) - 1);
  if (last < first) return {};
  return std::string(hexData.substr(static_cast<size_t>(first) * 2, static_cast<size_t>(last - first + 1) * 2));
}

}  // namespace viewlogic
