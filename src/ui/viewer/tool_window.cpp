/*
 * Wraps a QDockWidget that may only dock at the bottom and reports to an optional ToolWindowOwner.
 * Floating changes come from topLevelChanged, and a single-shot 100 ms timer that the owner starts
 * reports when it fires. Moves of a floating window while the left button is held count as a drag,
 * reported with the cursor position, and the next release ends that drag. An accepted close hides
 * the window and reports. Each notification is skipped while no owner is set.
 */
#include "ui/viewer/tool_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QTimer>

namespace ui {

TToolWindow::TToolWindow(viewlogic::ToolKind kind, const QString& caption, viewlogic::HelpContext help, QWidget* parent)
    : QDockWidget(caption, parent), m_kind(kind), m_help(help) {
  setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
  // Only the bottom dock site of the result window takes tool windows.
  setAllowedAreas(Qt::BottomDockWidgetArea);
  m_dockTimer = new QTimer(this);
  // Single-shot, so calling StartDockTimer again restarts the delay instead of queuing a second
  // firing.
  m_dockTimer->setSingleShot(true);
  m_dockTimer->setInterval(kDockDelayMs);
  connect(m_dockTimer, &QTimer::timeout, this, [this] {
    if (m_owner) m_owner->ToolWindowDockTimer(m_kind);
  });
  connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) {
    if (m_owner) m_owner->ToolWindowFloatingChanged(m_kind, floating);
  });
}

void TToolWindow::StartDockTimer() {
  m_dockTimer->start();
}

void TToolWindow::StopDockTimer() {
  m_dockTimer->stop();
}

bool TToolWindow::DockTimerActive() const {
  return m_dockTimer->isActive();
}

void TToolWindow::moveEvent(QMoveEvent* event) {
  QDockWidget::moveEvent(event);
  // A floating window moves under a held left button only while it is dragged.
  if (!isFloating() || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) return;
  m_dragging = true;
  if (m_owner) m_owner->ToolWindowDragged(m_kind, QCursor::pos());
}

bool TToolWindow::event(QEvent* event) {
  const bool release =
      event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::NonClientAreaMouseButtonRelease;
  // The base class handles the event first, and only then is the end of a drag reported.
  const bool handled = QDockWidget::event(event);
  if (release && m_dragging) {
    m_dragging = false;
    if (m_owner) m_owner->ToolWindowReleased(m_kind);
  }
  return handled;
}

void TToolWindow::closeEvent(QCloseEvent* event) {
  // The hook runs even when the base class later refuses the close.
  Closing();
  QDockWidget::closeEvent(event);
  if (!event->isAccepted()) return;
  // The window is hidden explicitly so the owner already sees it hidden when it is told.
  hide();
  if (m_owner) m_owner->ToolWindowClosed(m_kind);
}

}  // namespace ui
