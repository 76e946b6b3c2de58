/*
 * Turns scroll, keyboard and mouse actions into grid terms: which rows a refresh makes current,
 * where the cursor lands, and which bit range a mouse selection covers. Bit positions are counted
 * across the whole data, not per row.
 */
#include "viewlogic/bitgrid/bin_grid_navigation.h"

#include <algorithm>
#include <climits>

namespace viewlogic {

BinGridScrollRows RefreshBitsScrollRows(int selPos, int bytesPerRow, int visibleRows, int rowCount) {
  const int lastRow = std::max(rowCount - 1, 1);
  // For example, selPos 8 at 4 bytes per row gives r = 2; with 10 visible rows and 20 rows in all,
  // the result is rows 2 and 11.
  const int r = std::min(std::max(selPos, 0) / std::max(bytesPerRow, 1), lastRow);
  if (r < 1) return {1, 1};
  const long long below = static_cast<long long>(std::max(visibleRows, 0)) + r;
  if (below < rowCount) return {r, static_cast<int>(below - 1)};
  return {r, lastRow};
}

int CursorColumnForClick(const BinGridModel& model, int col) {
  return std::clamp(col, 1, model.LastBitColumn());
}

BinGridCell MoveCursor(const BinGridModel& model, BinGridCell cell, int dx, int dy) {
  const int lastRow = model.RowCount() - 1;
  return {std::clamp(cell.row + dy, 1, lastRow), std::clamp(cell.col + dx, 1, model.LastBitColumn())};
}

std::int64_t StreamBitOfCell(const BinGridModel& model, BinGridCell cell) {
  const int k = (std::clamp(cell.col, 1, model.LastBitColumn()) - 1) % 8;
  const int number = model.Mode() == BinGridMode::gmByte ? 7 - k : k;
  return model.ByteIndexOfCell(std::max(cell.row, 1), std::clamp(cell.col, 1, model.LastBitColumn())) * 8 + number;
}

BinGridBitRange BitRangeBetween(const BinGridModel& model, BinGridCell anchor, BinGridCell cell) {
  const std::int64_t a = StreamBitOfCell(model, anchor);
  const std::int64_t b = StreamBitOfCell(model, cell);
  const std::int64_t low = std::min(a, b);
  // For example, cells at bits 21 and 13 give low 13 and count 9, hence pos 1 and start 5; the
  // count is capped at INT_MAX.
  const std::int64_t count = std::min<std::int64_t>(std::max(a, b) - low + 1, INT_MAX);
  return {static_cast<int>(std::min<std::int64_t>(low / 8, INT_MAX)), static_cast<int>(low % 8),
          static_cast<int>(count)};
}

}  // namespace viewlogic
