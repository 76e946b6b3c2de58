#pragma once
// The result tree's font and row height, chosen by the SmallFont setting.
#include <string_view>

namespace viewlogic {

// Font family, size and row height of the tree.
struct TreeFontSpec {
  std::string_view family;
  int pointSize;
  int rowHeight;  // pixels

  bool operator==(const TreeFontSpec&) const = default;
};

// 8 points in 14-pixel rows with SmallFont, 10 points in 18-pixel rows without.
constexpr TreeFontSpec TreeFontFor(bool smallFont) {
  return smallFont ? TreeFontSpec{"Courier New", 8, 14} : TreeFontSpec{"Courier New", 10, 18};
}

}  // namespace viewlogic
