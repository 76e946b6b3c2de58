#include "ui/services/event_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/tick_count.h"

namespace ui {
namespace {

// Longest sleep while waiting for an expose, so the clock is looked at often enough.
constexpr int kExposeSliceMs = 5;
// Longest single wait of a pause, for the same reason.
constexpr uint32_t kPauseSliceMs = 20;

}  // namespace

void EventPump::Pump() {
  QCoreApplication::processEvents();
  if (!m_hook) return;
  // The hook may pump events itself; it does not see its own pumps.
  PumpHook running = std::exchange(m_hook, PumpHook());
  running();
  if (!m_hook) m_hook = std::move(running);
}

void EventPump::PumpUntilExposed(QWidget* widget, int maxMs) {
  const QPointer<QWidget> guard(widget);
  QElapsedTimer clock;
  clock.start();
  QTimer wake;
  wake.setSingleShot(true);
  while (guard && guard->windowHandle() && !guard->windowHandle()->isExposed() && clock.elapsed() < maxMs) {
    wake.start(kExposeSliceMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Pump();
  }
  if (guard) guard->repaint();
}

void EventPump::Pause(int milliseconds) {
  const uint32_t wanted = milliseconds > 0 ? static_cast<uint32_t>(milliseconds) : 0;
  const uint32_t start = platform::TickCount();
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  for (;;) {
    Pump();
    const uint32_t elapsed = platform::TickCount() - start;
    if (elapsed >= wanted) return;
    // Sleep until an event arrives or the next look at the clock is due.
    wake.start(static_cast<int>(std::min(wanted - elapsed, kPauseSliceMs)));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void EventPump::PumpUntil(const std::function<bool()>& done) {
  while (!done()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Pump();
  }
}

void EventPump::SetHook(PumpHook hook) {
  m_hook = std::move(hook);
}

WindowLife::WindowLife(EventPump& pump, const QObject* window, std::function<bool()> closing)
    : m_pump(pump), m_window(window), m_closing(std::move(closing)) {}

bool WindowLife::Alive() const {
  return m_window && !(m_closing && m_closing());
}

bool PumpEvents(const WindowLife& life) {
  life.Pump().Pump();
  return life.Alive();
}

void PumpEvents() {
  QCoreApplication::processEvents();
}

}  // namespace ui
