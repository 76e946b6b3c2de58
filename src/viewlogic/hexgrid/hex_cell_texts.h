#pragma once
// Texts of the hex grid's cells, computed from the data when a cell is drawn.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace viewlogic {

// A leading '0' when the digit count is odd; an even text is left untouched, so large
// data costs no copy.
void MakeHexEven(std::string& hexText);

// Number of whole bytes in (even) hex text.
int64_t HexByteCount(std::string_view hexData);

// Value of byte `index`, or nothing past the data or for a negative index.
std::optional<uint8_t> ByteAt(std::string_view hexData, int64_t index);

// Offset column: (row - 1) * 10 as 8 decimal digits, or (row - 1) * 16 as 8 hex digits.
std::string RowOffsetText(int64_t row, int bytesPerRow);

// Header of byte column `column` (1-based): "00".."09" or "00".."0F"; empty otherwise.
std::string ColumnHeaderText(int column, int bytesPerRow);

// The byte's two hex digits in upper case; empty past the data.
std::string ByteCellText(std::string_view hexData, int64_t index);

// The bytes of a row, each as the character with that code, unfiltered.
std::string CharacterCellText(std::string_view hexData, int64_t row, int bytesPerRow);

// The character column as drawn: control codes (C0, DEL, C1) become '.', so a TAB, CR
// or LF never moves text out of its cell; every other Latin-1 character stays itself.
std::string DrawnCharacterText(std::string text);

// Hex digits of bytes first..last (inclusive), clipped to the data.
std::string RangeHexText(std::string_view hexData, int64_t first, int64_t last);

}  // namespace viewlogic
