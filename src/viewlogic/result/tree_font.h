#pragma once
// The result tree's font size and row height, chosen by the SmallFont setting; the
// face is the workbench's fixed-pitch font (ui::TreeFont).

namespace viewlogic {

struct TreeFontSize {
  int pointSize;
  int rowHeight;  // pixels

  bool operator==(const TreeFontSize&) const = default;
};

// 8 points in 14-pixel rows with SmallFont, 10 points in 18-pixel rows without.
constexpr TreeFontSize TreeFontFor(bool smallFont) {
  return smallFont ? TreeFontSize{8, 14} : TreeFontSize{10, 18};
}

}  // namespace viewlogic
