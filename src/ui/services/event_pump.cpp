#include "ui/services/event_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace ui {
namespace {

// Longest sleep while waiting for an expose, so the clock is looked at often enough.
constexpr int kExposeSliceMs = 5;

PumpHook& Hook() {
  static PumpHook hook;
  return hook;
}

}  // namespace

void PumpEvents() {
  QCoreApplication::processEvents();
  if (!Hook()) return;
  // The hook may pump events itself; it does not see its own pumps.
  PumpHook running = std::exchange(Hook(), PumpHook());
  running();
  if (!Hook()) Hook() = std::move(running);
}

void PumpUntilExposed(QWidget* widget, int maxMs) {
  const QPointer<QWidget> guard(widget);
  QElapsedTimer clock;
  clock.start();
  QTimer wake;
  wake.setSingleShot(true);
  while (guard && guard->windowHandle() && !guard->windowHandle()->isExposed() && clock.elapsed() < maxMs) {
    wake.start(kExposeSliceMs);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PumpEvents();
  }
  if (guard) guard->repaint();
}

void SetPumpHook(PumpHook hook) {
  Hook() = std::move(hook);
}

}  // namespace ui
