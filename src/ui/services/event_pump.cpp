#include "ui/services/event_pump.h"

#include <QCoreApplication>
#include <utility>

namespace ui {
namespace {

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

void SetPumpHook(PumpHook hook) {
  Hook() = std::move(hook);
}

}  // namespace ui
