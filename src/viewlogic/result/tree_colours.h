#pragma once
// The colours of the result tree as plain values; the UI turns them into its own type.
#include "viewlogic/rgb_colour.h"

namespace viewlogic {

// The tree's own background and text colour.
inline constexpr RgbColour kTreeCream{255, 251, 240};
inline constexpr RgbColour kTreeNavy{0, 0, 128};

// Text colours of the cells.
inline constexpr RgbColour kTreeMaroon{128, 0, 0};
inline constexpr RgbColour kTreeGreen{0, 128, 0};
inline constexpr RgbColour kTreeGrey{128, 128, 128};
inline constexpr RgbColour kTreeWhite{255, 255, 255};

// Behind the Parameter text of the selected node while the tree has the focus.
inline constexpr RgbColour kSelectedTextBackground{0, 0, 128};

// Row backgrounds of the focused and of a marked node.
inline constexpr RgbColour kFocusedRowBackground{255, 240, 202};
inline constexpr RgbColour kMarkedRowBackground{234, 234, 234};

}  // namespace viewlogic
