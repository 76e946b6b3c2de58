#pragma once
// Every colour the workbench paints with, as plain values: the view logic decides with
// them, and the UI turns them into its own colour type with ui::ToQColor.
#include <cstdint>

namespace viewlogic {

// One colour as red, green and blue.
struct RgbColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  bool operator==(const RgbColour&) const = default;
};

namespace palette {

inline constexpr RgbColour kBlack{0x00, 0x00, 0x00};
inline constexpr RgbColour kWhite{0xFF, 0xFF, 0xFF};
inline constexpr RgbColour kNavy{0x00, 0x00, 0x80};
inline constexpr RgbColour kBlue{0x00, 0x00, 0xFF};
inline constexpr RgbColour kMaroon{0x80, 0x00, 0x00};
inline constexpr RgbColour kGreen{0x00, 0x80, 0x00};
inline constexpr RgbColour kTeal{0x00, 0x80, 0x80};
inline constexpr RgbColour kLime{0x00, 0xFF, 0x00};
inline constexpr RgbColour kYellow{0xFF, 0xFF, 0x00};
inline constexpr RgbColour kOrange{0xFF, 0x80, 0x00};
inline constexpr RgbColour kGrey{0x80, 0x80, 0x80};
inline constexpr RgbColour kSilver{0xC0, 0xC0, 0xC0};
inline constexpr RgbColour kButtonFace{0xD4, 0xD0, 0xC8};
inline constexpr RgbColour kSkyBlue{0xA6, 0xCA, 0xF0};
inline constexpr RgbColour kMoneyGreen{0xC0, 0xDC, 0xC0};
// The background of trees, status values and path panels.
inline constexpr RgbColour kCream{0xFF, 0xFB, 0xF0};
inline constexpr RgbColour kLightCyan{0xE1, 0xFF, 0xFF};

// The parts of a highlighted item in the hex grid; the split-view icon shows the same three.
inline constexpr RgbColour kIdentifierOctets = kSkyBlue;
inline constexpr RgbColour kLengthOctets = kMoneyGreen;
inline constexpr RgbColour kLightRed{0xFF, 0xB9, 0xB9};
// Highlights chosen by the item flags: header of a constructed item, and gap between items.
inline constexpr RgbColour kLightGrey{0xE0, 0xE0, 0xE0};
inline constexpr RgbColour kOlive{0xCC, 0xCC, 0x00};

// Behind the Parameter text of the result tree's selected node while the tree has the focus.
inline constexpr RgbColour kSelectedTextBackground = kNavy;
// Row backgrounds of the result tree's focused and marked nodes.
inline constexpr RgbColour kFocusedRowBackground{0xFF, 0xF0, 0xCA};
inline constexpr RgbColour kMarkedRowBackground{0xEA, 0xEA, 0xEA};

// The filter buttons: red and lime borders say defined and applied; an idle button's face.
inline constexpr RgbColour kRed{0xFF, 0x00, 0x00};
inline constexpr RgbColour kIdleFilterFace{0xEE, 0xEA, 0xE8};

// Text areas of the tool windows: the tooltip colour and a light green.
inline constexpr RgbColour kInfoBackground{0xFF, 0xFF, 0xE1};
inline constexpr RgbColour kAddInfoBackground{0xD6, 0xE9, 0xD6};

// The bit grid's header row and offset column.
inline constexpr RgbColour kHeaderFace{0xD4, 0xD4, 0xD4};
inline constexpr RgbColour kHeaderText{0x60, 0x60, 0x60};

}  // namespace palette

}  // namespace viewlogic
