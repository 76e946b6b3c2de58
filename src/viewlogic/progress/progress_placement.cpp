#include "viewlogic/progress/progress_placement.h"

namespace viewlogic {

int HalfToEven(int value) {
  const bool odd = value % 2 != 0;
  // Floor division, so negative odd values round the same way as positive ones.
  int half = value / 2;
  if (odd && value < 0) --half;
  if (odd && half % 2 != 0) ++half;
  return half;
}

ProgressPlacement PlaceProgressBox(int ownerLeft, int ownerTop, int ownerHeight, int ownerWidth) {
  return {ownerLeft + HalfToEven(ownerWidth - kProgressBoxWidth),
          ownerTop + HalfToEven(ownerHeight - kProgressBoxHeight)};
}

ProgressModeLook ProgressModeLookFor(ProgressMode mode) {
  switch (mode) {
    case ProgressMode::Close:
      return {true, "Close"};
    case ProgressMode::Load:
      return {true, ""};
    case ProgressMode::InitializeNode:
      // The loader shows the label or the bar itself once it knows the message count.
      return {false, "Initialize Node"};
    case ProgressMode::Filter:
      return {true, "Filtering"};
    default:
      return {false, std::nullopt};
  }
}

}  // namespace viewlogic
