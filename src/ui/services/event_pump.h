#pragma once
// Processing pending events in the middle of an operation. Every pump of a window goes
// through its shell's EventPump, so a test can act (close a window, quit) at each one.
#include <QPointer>
#include <functional>

class QObject;
class QWidget;

namespace ui {

// Called after each pump; tests use it to interleave user actions.
using PumpHook = std::function<void()>;

class EventPump {
 public:
  // Processes the pending events once, then runs the hook if one is set.
  void Pump();
  // Pumps events until the window system has exposed the widget's window, for at most
  // maxMs: a window mapped just now is drawn only then, and the caller is about to block.
  void PumpUntilExposed(QWidget* widget, int maxMs);
  // Pumps events until `milliseconds` have passed, sleeping while none arrive.
  void Pause(int milliseconds);
  // Pumps events as they arrive, sleeping in between, until one of them makes `done` true.
  void PumpUntil(const std::function<bool()>& done);
  // Empty clears it.
  void SetHook(PumpHook hook);

 private:
  PumpHook m_hook;
};

// What a pump looks at afterwards: whether its window still exists and, when it has a
// closing state, has not started closing.
class WindowLife {
 public:
  WindowLife(EventPump& pump, const QObject* window, std::function<bool()> closing = {});
  bool Alive() const;
  EventPump& Pump() const { return m_pump; }

 private:
  EventPump& m_pump;
  QPointer<const QObject> m_window;
  std::function<bool()> m_closing;
};

// Processes pending events once; false when the window has gone or begun closing meanwhile.
[[nodiscard]] bool PumpEvents(const WindowLife& life);

// Transitional: pumps once without a window to look at and without a hook, for the
// handlers that have not taken a WindowLife yet.
void PumpEvents();

}  // namespace ui
