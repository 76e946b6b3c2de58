#pragma once
// Where the "please wait" box goes and what its status label shows per mode.
#include <optional>
#include <string_view>

namespace viewlogic {

// The box's size in pixels; its shadow has the same size.
inline constexpr int kProgressBoxWidth = 291;
inline constexpr int kProgressBoxHeight = 65;
// How far the shadow lies to the right of and below the box.
inline constexpr int kProgressShadowOffset = 5;

// Top-left corner of the box, in the owner's coordinate system.
struct ProgressPlacement {
  int left = 0;
  int top = 0;

  bool operator==(const ProgressPlacement&) const = default;
};

// Half of value, with halves rounded to the even neighbour (709 -> 354, 635 -> 318).
int HalfToEven(int value);

// The box centred over the owner's rectangle.
ProgressPlacement PlaceProgressBox(int ownerLeft, int ownerTop, int ownerHeight, int ownerWidth);

// What the window is busy with while the box shows; the values are the ones the box
// has always been opened with, and any other value is an unknown mode.
enum class ProgressMode : int {
  Plain = 0,
  Close = 1,
  Load = 2,
  InitializeNode = 4,
  Filter = 5,
};

// What the status label does when the box opens in a mode.
struct ProgressModeLook {
  bool labelVisible = false;
  std::optional<std::string_view> labelText;  // kept as it was when empty

  bool operator==(const ProgressModeLook&) const = default;
};

// The status label for a mode; unknown modes hide it and keep its text.
ProgressModeLook ProgressModeLookFor(ProgressMode mode);

}  // namespace viewlogic
