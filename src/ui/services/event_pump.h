#pragma once
// Processing pending events in the middle of an operation. Every place that does so
// goes through PumpEvents, so a test can act (close a window, quit) at each pump.
#include <functional>

class QWidget;

namespace ui {

// Processes the pending events once, then runs the pump hook if one is set.
void PumpEvents();

// Pumps events until the window system has exposed the widget's window, for at most
// maxMs: a window mapped just now is drawn only then, and the caller is about to block.
void PumpUntilExposed(QWidget* widget, int maxMs);

// Called after each pump; tests use it to interleave user actions. Empty clears it.
using PumpHook = std::function<void()>;
void SetPumpHook(PumpHook hook);

}  // namespace ui
