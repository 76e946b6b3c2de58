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

ProgressModeLook ProgressModeLookFor(int mode) {
  switch (mode) {
    case 1:
      return {true, "Close"};
    case 2:
      return {true, ""};
    case 4:
      // The loader shows the label or the bar itself once it knows the message count.
      return {false, "Initialize Node"};
    case 5:
      return {true, "Filtering"};
    default:
      return {false, std::nullopt};
  }
}

}  // namespace viewlogic
