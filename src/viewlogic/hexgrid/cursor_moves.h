#pragma once
// Where the hex grid's cursor goes for a navigation key. Only byte cells can be
// selected; the character column never.
#include <cstdint>
#include <optional>

#include "viewlogic/hexgrid/hex_grid_layout.h"

namespace viewlogic {

enum class GridKey { Left, Right, Up, Down, PageUp, PageDown, Home, End, CtrlHome, CtrlEnd };

// The cell the key moves the cursor to, or nothing when the grid has no data rows.
// `pageRows` is the number of data rows that fit in the view (at least 1 is used).
// Right on the last byte column wraps to the next row's first column, left on the first
// byte column to the previous row's last byte column, except at the grid's ends.
std::optional<GridCell> KeyTarget(const HexGridLayout& layout, GridCell current, GridKey key, int64_t pageRows);

// The cell of the byte under `cell` of layout `from` in layout `to`, clamped into the
// byte cells of `to`; nothing when `to` has no data rows.
std::optional<GridCell> CellKeepingByte(const HexGridLayout& from, GridCell cell, const HexGridLayout& to);

// The cell clamped into the byte columns of the data rows; nothing without data rows.
std::optional<GridCell> ClampToByteCells(const HexGridLayout& layout, GridCell cell);

}  // namespace viewlogic
