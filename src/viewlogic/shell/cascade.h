#pragma once
// Where the main window places each new result window.

namespace viewlogic {

struct CascadeState {
  int x = 50;
  int y = 50;
  int count = 0;
};

struct WindowPosition {
  int left = 0;
  int top = 0;
};

// The next window's top-left corner for a screen of the given size; advances `state`.
// A window that would not fit (1000 x 700 from its corner) starts the cascade again.
WindowPosition NextCascadePosition(CascadeState& state, int screenWidth, int screenHeight);

}  // namespace viewlogic
