#include "viewlogic/shell/cascade.h"

namespace viewlogic {

namespace {
constexpr int kStep = 30;
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 700;
constexpr int kStart = 50;
}  // namespace

WindowPosition NextCascadePosition(CascadeState& state, int screenWidth, int screenHeight) {
  WindowPosition position{state.x + state.count * kStep, state.y + state.count * kStep};
  if (screenWidth < position.left + kWindowWidth || screenHeight < position.top + kWindowHeight) {
    position = {kStart, kStart};
    state = {kStart, kStart, 1};
  }
  // After a restart the counter is already 1, so the next window comes at 110, not 80.
  ++state.count;
  return position;
}

}  // namespace viewlogic
