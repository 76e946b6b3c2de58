#pragma once
// A recording owner for the hex grid frame and helpers to drive its grid like a user.
#include <QImage>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/hexview/hex_grid_frame.h"
#include "ui/hexview/hex_grid_owner.h"
#include "ui/hexview/hex_grid_view.h"

namespace hexgridtest {

using Notification = std::pair<uint32_t, int64_t>;

class RecordingOwner : public ui::HexGridOwner {
 public:
  void HexGridNotify(viewlogic::HexGridCode code, int64_t value) override {
    const auto number = static_cast<uint32_t>(code);
    calls.emplace_back(number, value);
    if (answer) answer(number, value);
  }

  std::vector<Notification> calls;
  std::function<void(uint32_t, int64_t)> answer;
};

// Hex text of `count` bytes whose values are their index mod 256.
inline std::string CountingBytes(int count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (int i = 0; i < count; ++i) {
    hex += digits[(i >> 4) & 15];
    hex += digits[i & 15];
  }
  return hex;
}

// A shown frame with data, the options of the result window's tool window and an owner.
struct ShownFrame {
  explicit ShownFrame(const std::string& hex, int bytesPerRow = 10, bool notify = true) {
    frame.resize(640, 420);
    frame.SetData(hex);
    frame.SetBytesPerRow(bytesPerRow);
    frame.SetNotifyOwner(notify);
    frame.SetHighlight(true);
    frame.SetRangeSelect(true);
    frame.SetOwner(&owner);
    frame.show();
    frame.ShowGrid();
    owner.calls.clear();
  }

  ui::HexGridView& Grid() { return *frame.Grid(); }

  QPoint CellCentre(viewlogic::GridCell cell) { return Grid().CellRect(cell).center(); }

  void Click(viewlogic::GridCell cell, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(Grid().viewport(), button, Qt::NoModifier, CellCentre(cell));
  }

  // Background colour of a byte cell as painted, away from its text and frame.
  QColor PaintedBackground(viewlogic::GridCell cell) {
    const QImage image = Grid().viewport()->grab().toImage();
    const QRect rect = Grid().CellRect(cell);
    return image.pixelColor(rect.left() + 3, rect.bottom() - 2);
  }

  RecordingOwner owner;
  ui::THexGrid_Frame frame;
};

}  // namespace hexgridtest
