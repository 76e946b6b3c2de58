#pragma once
// A colour as plain values; the UI turns it into its own type.
#include <cstdint>

namespace viewlogic {

// One colour as red, green and blue.
struct RgbColour {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;

  bool operator==(const RgbColour&) const = default;
};

}  // namespace viewlogic
