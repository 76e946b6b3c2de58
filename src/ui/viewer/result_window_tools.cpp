// The result window's three tool windows: their commands, showing and closing, the
// automatic docking, drops onto a docked tool window, and minimising with the window.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QRubberBand>
#include <QTimer>
#include <QToolButton>
#include <QWindowStateChangeEvent>

#include "ui/services/event_pump.h"
#include "ui/viewer/input_data_form.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_scopes.h"
#include "ui/viewer/text_tool_window.h"

namespace ui {

using viewlogic::DockSide;
using viewlogic::ToolKind;

void TDecoderResult_Form::BuildToolWindows() {
  setDockOptions(QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
  // The bottom dock site spans the window's width, under the tree.
  setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
  setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
  m_inputForm = new TInputData_Form(this);
  m_addInfoForm = new TAddInfo_Form(this);
  m_valueForm = new TValue_Form(this);
  for (ToolKind kind : viewlogic::kToolKinds) {
    TToolWindow* window = ToolWindow(kind);
    window->SetOwner(this);
    window->hide();
    // Created floating: a tool window is docked only by a drop or the automatic docking.
    window->setFloating(true);
  }
}

TToolWindow* TDecoderResult_Form::ToolWindow(ToolKind kind) const {
  switch (kind) {
    case ToolKind::InputData:
      return m_inputForm.data();
    case ToolKind::AddInfo:
      return m_addInfoForm.data();
    case ToolKind::Value:
      return m_valueForm.data();
  }
  return nullptr;
}

TInputData_Form* TDecoderResult_Form::InputDataForm() const {
  return m_inputForm.data();
}

TValue_Form* TDecoderResult_Form::ValueForm() const {
  return m_valueForm.data();
}

TAddInfo_Form* TDecoderResult_Form::AddInfoForm() const {
  return m_addInfoForm.data();
}

void TDecoderResult_Form::RunToolCommand(ToolKind kind) {
  const ResultCommand command = viewlogic::ToolCommand(kind);
  const bool down = Button(command)->isChecked();
  MenuEntry(command)->setChecked(down);
  if (!down) {
    CloseToolWindow(kind);
    return;
  }
  if (kind == ToolKind::InputData) {
    ShowInputData();
    return;
  }
  OpenToolWindow(kind);
}

// Runs a command as if its button was pressed or raised; a disabled button (Additional
// Info is never enabled) still runs it.
void TDecoderResult_Form::PressToolButton(ResultCommand command, bool down) {
  Button(command)->setChecked(down);
  RunCommand(command);
}

void TDecoderResult_Form::OpenToolWindow(ToolKind kind) {
  if (m_presenter.Closing()) return;
  auto* window = static_cast<TTextToolWindow*>(ToolWindow(kind));
  if (!window) return;
  window->SetOwner(this);
  const QString name = kind == ToolKind::Value ? QStringLiteral("Value (") : QStringLiteral("AddInfo (");
  window->setWindowTitle(name + QString::number(SlotIndex() + 1) + QLatin1Char(')'));
  ShowToolWindow(window);
  // The window opens on the focused node's text, not empty until the next selection.
  const result::NodeId focused = m_presenter.FocusedNode();
  if (focused == result::kNoNode) return;
  ShowDetails(m_presenter.DetailsOf(focused, false));
}

void TDecoderResult_Form::ShowToolWindow(TToolWindow* window) {
  const ToolKind kind = window->Kind();
  if (m_presenter.Tools().StartAutoDock(kind, m_presenter.Display())) {
    // Docked before it is first shown: a window moved out of sight first would be
    // pulled back on screen by the window manager.
    DockToolWindow(kind, viewlogic::ToolWindowsState::AutoDock(kind, m_presenter.Display()).side, nullptr);
    window->StartDockTimer();
  } else if (!window->isFloating() && !window->isVisible()) {
    OpenDockSite(window);
  }
  window->show();
  m_presenter.Tools().SetOn(kind, true);
  if (window->isFloating()) window->raise();
}

void TDecoderResult_Form::CloseToolWindow(ToolKind kind) {
  TToolWindow* window = ToolWindow(kind);
  if (window && window->isVisible()) window->close();
}

void TDecoderResult_Form::CloseToolWindowsForNoDocument() {
  for (ToolKind kind : viewlogic::kToolKinds) CloseToolWindow(kind);
  m_presenter.Tools().ResetFirstShow();
}

void TDecoderResult_Form::ToolWindowClosed(ToolKind kind) {
  if (m_presenter.Closed()) return;
  m_presenter.Tools().SetOn(kind, false);
  // The button comes up; the menu entry keeps its check mark.
  Button(viewlogic::ToolCommand(kind))->setChecked(false);
}

void TDecoderResult_Form::ToolWindowFloatingChanged(ToolKind kind, bool floating) {
  if (m_presenter.Closed()) return;
  m_presenter.Tools().SetDocked(kind, !floating);
  TToolWindow* window = ToolWindow(kind);
  if (!floating && window && VisibleDockedCount(window) == 0) OpenDockSite(window);
}

void TDecoderResult_Form::ToolWindowDockTimer(ToolKind kind) {
  if (m_presenter.Closing()) return;
  const Frame frame(*this);
  if (TToolWindow* window = ToolWindow(kind)) window->StopDockTimer();
  const viewlogic::AutoDockStep step = viewlogic::ToolWindowsState::AutoDock(kind, m_presenter.Display());
  if (!step.next) return;
  PressToolButton(*step.next, true);
  if (kind == ToolKind::Value && !PumpEvents(Life())) return;
}

void TDecoderResult_Form::ToolWindowModeChosen(ToolKind kind, int mode) {
  if (m_presenter.Closing()) return;
  viewlogic::ToolWindowsState& tools = m_presenter.Tools();
  const bool changed = kind == ToolKind::Value ? tools.ChooseValueMode(static_cast<viewlogic::ValueMode>(mode))
                                               : tools.ChooseAddInfoView(static_cast<viewlogic::AddInfoView>(mode));
  const result::NodeId focused = m_presenter.FocusedNode();
  if (!changed || focused == result::kNoNode) return;
  ShowDetails(m_presenter.DetailsOf(focused, false));
}

void TDecoderResult_Form::StartupDisplay() {
  for (const viewlogic::ToolStep& step : viewlogic::StartupDisplaySteps(m_presenter.Display())) {
    if (m_presenter.Closing()) return;
    PressToolButton(step.command, step.down);
    if (!PumpEvents(Life())) return;
  }
}

int TDecoderResult_Form::VisibleDockedCount(const TToolWindow* except) const {
  int count = 0;
  for (ToolKind kind : viewlogic::kToolKinds) {
    const TToolWindow* window = ToolWindow(kind);
    if (window && window != except && window->DockedAndVisible()) ++count;
  }
  return count;
}

// The dock site opens to a third of the client height when its first window arrives;
// it collapses by itself when the last one leaves.
void TDecoderResult_Form::OpenDockSite(TToolWindow* window) {
  if (VisibleDockedCount(window) > 0) return;
  const int clientHeight = height() - menuBar()->height();
  resizeDocks({window}, {viewlogic::ResizeDockSite(true, 1, clientHeight).height}, Qt::Vertical);
}

void TDecoderResult_Form::DockToolWindow(ToolKind kind, DockSide side, TToolWindow* target) {
  TToolWindow* window = ToolWindow(kind);
  if (!window) return;
  const bool siteWasEmpty = VisibleDockedCount(window) == 0;
  const bool wasVisible = window->isVisible();
  // Out of the layout first: Qt's split and tab operations add the widget again
  // without taking it from its old place.
  removeDockWidget(window);
  TToolWindow* anchor = target;
  if (!anchor) {
    // A side of the whole site: next to its first window for left and top, its last
    // for right and bottom.
    for (ToolKind other : viewlogic::kToolKinds) {
      TToolWindow* candidate = ToolWindow(other);
      if (candidate == window || !candidate || !candidate->DockedAndVisible()) continue;
      if (!anchor || side == DockSide::Right || side == DockSide::Bottom) anchor = candidate;
      if (side == DockSide::Left || side == DockSide::Top) break;
    }
  }
  if (!anchor) {
    addDockWidget(Qt::BottomDockWidgetArea, window);
  } else {
    switch (side) {
      case DockSide::Left:
      case DockSide::Top: {
        // Qt always puts the second widget right of or below the first: place the
        // window after the anchor, then move the anchor after the window.
        const Qt::Orientation orientation = side == DockSide::Left ? Qt::Horizontal : Qt::Vertical;
        splitDockWidget(anchor, window, orientation);
        removeDockWidget(anchor);
        splitDockWidget(window, anchor, orientation);
        anchor->show();
        break;
      }
      case DockSide::Right:
        splitDockWidget(anchor, window, Qt::Horizontal);
        break;
      case DockSide::Bottom:
        splitDockWidget(anchor, window, Qt::Vertical);
        break;
      case DockSide::Fill:
        // A floating widget does not join a tab group: dock it beside the anchor first.
        splitDockWidget(anchor, window, Qt::Horizontal);
        window->setFloating(false);
        removeDockWidget(window);
        tabifyDockWidget(anchor, window);
        break;
      case DockSide::None:
        addDockWidget(Qt::BottomDockWidgetArea, window);
        break;
    }
  }
  if (window->isFloating()) window->setFloating(false);
  m_presenter.Tools().SetDocked(kind, true);
  if (wasVisible) window->show();
  if (siteWasEmpty) OpenDockSite(window);
  // Side by side, the new window takes its own width rather than Qt's minimum.
  if (anchor && (side == DockSide::Left || side == DockSide::Right))
    resizeDocks({window, anchor}, {window->width() > 100 ? window->width() : width() / 2, width() / 2}, Qt::Horizontal);
}

bool TDecoderResult_Form::DropToolWindowOnto(ToolKind dropped, TToolWindow* target, QPoint targetPos) {
  if (!target || target == ToolWindow(dropped) || target->isFloating() || !target->isVisible()) return false;
  if (!m_presenter.Tools().AcceptsDrop(target->Kind(), dropped)) return false;
  const QWidget* client = target->widget();
  const QPoint clientPos = client ? client->mapFrom(target, targetPos) : targetPos;
  const QSize size = client ? client->size() : target->size();
  const viewlogic::DropZone zone = viewlogic::DropZoneAt(clientPos.x(), clientPos.y(), size.width(), size.height());
  DockToolWindow(dropped, zone.side, zone.side == DockSide::None ? nullptr : target);
  return true;
}

void TDecoderResult_Form::ToolWindowDragged(ToolKind kind, QPoint globalPos) {
  if (m_presenter.Closing()) return;
  m_pendingDrop = {};
  for (ToolKind other : viewlogic::kToolKinds) {
    TToolWindow* target = ToolWindow(other);
    if (!target || other == kind || !target->DockedAndVisible()) continue;
    const QPoint local = target->mapFromGlobal(globalPos);
    if (!target->rect().contains(local) || !m_presenter.Tools().AcceptsDrop(other, kind)) continue;
    const QWidget* client = target->widget();
    const QPoint clientPos = client->mapFrom(target, local);
    const viewlogic::DropZone zone =
        viewlogic::DropZoneAt(clientPos.x(), clientPos.y(), client->width(), client->height());
    if (zone.side == DockSide::None) break;
    m_pendingDrop = {target, local};
    // The half (or the centre) the window would take, over Qt's own preview.
    if (!m_dropPreview) m_dropPreview = new QRubberBand(QRubberBand::Rectangle, this);
    const QRect preview(zone.preview.x, zone.preview.y, zone.preview.width, zone.preview.height);
    m_dropPreview->setGeometry(QRect(client->mapTo(this, preview.topLeft()), preview.size()));
    m_dropPreview->show();
    m_dropPreview->raise();
    return;
  }
  if (m_dropPreview) m_dropPreview->hide();
}

void TDecoderResult_Form::ToolWindowReleased(ToolKind kind) {
  if (m_dropPreview) m_dropPreview->hide();
  const PendingDrop drop = m_pendingDrop;
  m_pendingDrop = {};
  if (!drop.target || m_presenter.Closing()) return;
  // After Qt has finished its own drop handling.
  QTimer::singleShot(0, this, [this, kind, drop] {
    if (!m_presenter.Closing() && drop.target) DropToolWindowOnto(kind, drop.target, drop.targetPos);
  });
}

void TDecoderResult_Form::StopDockTimers() {
  for (ToolKind kind : viewlogic::kToolKinds)
    if (TToolWindow* window = ToolWindow(kind)) window->StopDockTimer();
}

void TDecoderResult_Form::DestroyToolWindows() {
  for (ToolKind kind : viewlogic::kToolKinds) {
    TToolWindow* window = ToolWindow(kind);
    if (!window) continue;
    window->SetOwner(nullptr);
    window->close();
    delete window;
    if (!PumpEvents(ClosingLife())) return;
  }
}

void TDecoderResult_Form::HideFloatingToolWindows() {
  for (ToolKind kind : viewlogic::kToolKinds) {
    TToolWindow* window = ToolWindow(kind);
    if (window && window->isVisible() && window->isFloating()) window->hide();
  }
}

void TDecoderResult_Form::RestoreFloatingToolWindows() {
  for (ToolKind kind : viewlogic::kToolKinds) {
    TToolWindow* window = ToolWindow(kind);
    QToolButton* button = Button(viewlogic::ToolCommand(kind));
    if (!window || !window->isFloating() || !button->isChecked()) continue;
    if (kind == ToolKind::AddInfo && !button->isEnabled()) continue;
    window->show();
  }
  for (ToolKind kind : viewlogic::kToolKinds) {
    TToolWindow* window = ToolWindow(kind);
    if (window && window->isVisible() && window->isFloating()) window->raise();
  }
}

void TDecoderResult_Form::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || m_presenter.Closed()) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  const bool wasMinimised = change->oldState() & Qt::WindowMinimized;
  if (isMinimized() && !wasMinimised) HideFloatingToolWindows();
  if (!isMinimized() && wasMinimised) RestoreFloatingToolWindows();
}

viewlogic::HelpContext TDecoderResult_Form::FocusedHelpTopic() const {
  for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
    if (auto* tool = qobject_cast<TToolWindow*>(widget)) return tool->HelpTopic();
    if (widget == this) break;
  }
  return viewlogic::HelpContext::ResultWindow;
}

}  // namespace ui
