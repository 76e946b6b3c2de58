// The hex grid frame on small and large data: showing and first painting, and a jump
// to the last row. The grid paints only its visible rows, so 2,000,000 bytes should
// cost about what 1,000 do.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <map>
#include <string>

#include "ui/hexview/hex_grid_frame.h"

namespace {

const std::string& HexData(int64_t bytes) {
  static std::map<int64_t, std::string> cache;
  std::string& hex = cache[bytes];
  if (hex.empty()) {
    static const char digits[] = "0123456789ABCDEF";
    hex.reserve(static_cast<size_t>(bytes) * 2);
    for (int64_t i = 0; i < bytes; ++i) {
      const auto value = static_cast<unsigned>((i * 7 + 3) & 0xFF);
      hex += digits[value >> 4];
      hex += digits[value & 15];
    }
  }
  return hex;
}

// A frame set up as the result window's input-data window sets it up.
void PrepareFrame(ui::THexGrid_Frame& frame) {
  frame.resize(640, 420);
  frame.SetBytesPerRow(16);
  frame.SetShowCharacters(true);
  frame.SetHighlight(true);
  frame.SetRangeSelect(true);
  frame.show();
}

void Paint(ui::THexGrid_Frame& frame, QImage& image) {
  QPainter painter(&image);
  frame.render(&painter);
}

void BM_ShowGridAndFirstPaint(benchmark::State& state) {
  const std::string& hex = HexData(state.range(0));
  ui::THexGrid_Frame frame;
  PrepareFrame(frame);
  QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    frame.SetData(hex);
    frame.ShowGrid();
    Paint(frame, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetLabel(std::to_string(frame.Layout().RowCount()) + " rows");
}

void BM_JumpToLastRowAndPaint(benchmark::State& state) {
  const std::string& hex = HexData(state.range(0));
  ui::THexGrid_Frame frame;
  PrepareFrame(frame);
  frame.SetData(hex);
  frame.ShowGrid();
  QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
  const auto last = static_cast<int32_t>(state.range(0) - 1);
  for (auto _ : state) {
    frame.GoTo(0, true);
    frame.GoTo(last, true);
    frame.SetRange({0, 0, 1});
    Paint(frame, image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(BM_ShowGridAndFirstPaint)->Arg(1000)->Arg(2000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JumpToLastRowAndPaint)->Arg(1000)->Arg(2000000)->Unit(benchmark::kMicrosecond);

}  // namespace
