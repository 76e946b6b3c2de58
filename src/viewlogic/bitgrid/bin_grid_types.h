#pragma once
// Property types of the bit grid, free of any toolkit.
#include <cstdint>

#include "viewlogic/palette.h"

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

}  // namespace viewlogic
