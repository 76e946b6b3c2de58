#pragma once
// What the hex grid shows: the data, its layout, the owner's range, the user's mouse
// range and the options that change the painting. The frame owns it; the view reads it.
#include <string>

#include "viewlogic/hexgrid/hex_grid_layout.h"
#include "viewlogic/hexgrid/hex_range_state.h"
#include "viewlogic/hexgrid/mouse_range.h"

namespace ui {

struct HexGridContent {
  std::string data;  // hex text, even digit count once shown
  viewlogic::HexGridLayout layout;
  viewlogic::HexRangeState range;
  viewlogic::MouseRange mouse;
  bool highlight = false;
  bool rangeSelect = false;
};

}  // namespace ui
