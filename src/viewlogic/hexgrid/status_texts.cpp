/*
 * Lays out the status bar's eleven panels and formats the cursor byte for the value panels. Label
 * and value panels alternate, so each value panel follows its label at the index given in
 * StatusValue.
 */
#include "viewlogic/hexgrid/status_texts.h"

#include <algorithm>

#include "ber/hex_text.h"

namespace viewlogic {

const std::array<StatusPanel, kStatusPanelCount> kStatusPanels = {{
    {" Hex", 30, false},
    {nullptr, 30, true},
    {" Dec", 33, false},
    {nullptr, 35, true},
    {" Bin", 28, false},
    {nullptr, 65, true},
    {" ASCII", 45, false},
    {nullptr, 20, true},
    {" Len", 30, false},
    {nullptr, 50, true},
    {nullptr, 50, false},
}};

StatusTexts MakeStatusTexts(std::optional<uint8_t> byte, int64_t lengthShown) {
  if (!byte) return {};
  constexpr char kDigits[] = "0123456789ABCDEF";
  const uint8_t value = *byte;
  StatusTexts texts;
  // High nibble, then low nibble: 0xA7 gives " A7".
  texts.hex = {' ', kDigits[value >> 4], kDigits[value & 0xF]};
  texts.dec = " " + ber::PadZeros(std::to_string(value), 3);
  texts.bin = " " + ber::GroupRight(ber::ToBinary(value, 8), 4, '.');
  // The raw byte, not filtered as in DrawnCharacterText.
  texts.character = {' ', static_cast<char>(value)};
  // A negative length is raised to 0 before formatting.
  texts.len = " " + ber::PadZeros(std::to_string(std::max<int64_t>(0, lengthShown)), 5);
  return texts;
}

}  // namespace viewlogic
