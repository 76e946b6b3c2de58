#pragma once
// Property types and colours of the bit grid, free of any toolkit.
#include <cstdint>

#include "viewlogic/rgb_colour.h"

namespace viewlogic {

// The set of bit-grid options; each member is one element of the set.
struct BinGridOptions {
  bool boHexCol = false;   // two hex-digit columns per byte after the bit columns
  bool boSelect = false;   // the user may select bits (right button, Shift+arrows)
  bool boDecimal = false;  // row offsets in decimal instead of hex
  bool operator==(const BinGridOptions&) const = default;
};

// Bit numbering: gmByte counts 7..0 from the left, gmStream 0..7.
enum class BinGridMode { gmByte, gmStream };

// Byte order of the selection text.
enum class BinGridSelKind { skLittle, skBig };

using BinGridColor = RgbColour;

// Background and text colour of one cell.
struct BinGridCellColors {
  BinGridColor background;
  BinGridColor text;
  bool operator==(const BinGridCellColors&) const = default;
};

inline constexpr BinGridColor kBinGridCream{0xFF, 0xFB, 0xF0};
inline constexpr BinGridColor kBinGridLightCyan{0xE1, 0xFF, 0xFF};
inline constexpr BinGridColor kBinGridHeaderFace{0xD4, 0xD4, 0xD4};
inline constexpr BinGridColor kBinGridHeaderText{0x60, 0x60, 0x60};
inline constexpr BinGridColor kBinGridLine{0x80, 0x80, 0x80};
inline constexpr BinGridColor kBinGridBlack{0x00, 0x00, 0x00};
inline constexpr BinGridColor kBinGridFocus{0x00, 0x00, 0xFF};
inline constexpr BinGridColor kBinGridLightRed{0xFF, 0xB9, 0xB9};

}  // namespace viewlogic
