/*
 * Creates the result window's input data, additional info and value tool windows, and runs their
 * commands, docking and teardown in the window's QMainWindow dock area. RunToolCommand acts on the
 * check state of the tool buttons. The windows report back through SetOwner: closing, floating
 * changes, drags and releases, mode choices and dock timer ticks. The presenter's ToolWindowsState
 * decides the dock side, the automatic docking steps and which drops are accepted; this side
 * carries them out with Qt's split, tab and resize calls. DestroyToolWindows and the destructor
 * clear each window's owner first, so no report arrives here once this object is going.
 */
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenuBar>
#include <QRubberBand>
#include <QTimer>
#include <QToolButton>

#include "ui/viewer/result_tool_windows.h"

#include "ui/hexview/hex_grid_frame.h"
#include "ui/services/event_pump.h"
#include "ui/viewer/input_data_form.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_work.h"
#include "ui/viewer/text_tool_window.h"

namespace ui {

using viewlogic::DockSide;
using viewlogic::ToolKind;

ResultToolWindows::ResultToolWindows(TDecoderResult_Form& owner, ResultWindowWork& work,
                                     viewlogic::ResultWindowPresenter& presenter, ResultCommandBar& commands)
    : m_window(owner), m_work(work), m_presenter(presenter), m_commands(commands) {
  // Nested docks allow the splits DockToolWindow makes; tabbed docks allow the tab groups of the
  // Fill side.
  m_window.setDockOptions(QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
  // The bottom dock site spans the window's width, under the tree.
  m_window.setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
  m_window.setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
  // Parented to the window, so Qt frees them with it; the QPointers then turn null, and ToolWindow
  // passes that null on.
  m_inputForm = new TInputData_Form(&m_window);
  m_addInfoForm = new TAddInfo_Form(&m_window);
  m_valueForm = new TValue_Form(&m_window);
  for (ToolKind kind : viewlogic::kToolKinds) {
    TToolWindow* window = ToolWindow(kind);
    window->SetOwner(this);
    window->hide();
    // Created floating: a tool window is docked only by a drop or the automatic docking.
    window->setFloating(true);
  }
}

ResultToolWindows::~ResultToolWindows() {
  // A window outliving this object (freed with its parent) reports to no one.
  for (ToolKind kind : viewlogic::kToolKinds)
    if (TToolWindow* window = ToolWindow(kind)) window->SetOwner(nullptr);
}

TToolWindow* ResultToolWindows::ToolWindow(ToolKind kind) const {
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

TInputData_Form* ResultToolWindows::InputDataForm() const {
  return m_inputForm.data();
}

TValue_Form* ResultToolWindows::ValueForm() const {
  return m_valueForm.data();
}

TAddInfo_Form* ResultToolWindows::AddInfoForm() const {
  return m_addInfoForm.data();
}

void ResultToolWindows::RunToolCommand(ToolKind kind) {
  const ResultCommand command = viewlogic::ToolCommand(kind);
  // The button's new check state decides what happens, and the menu entry is set to agree with it.
  const bool down = m_commands.Button(command)->isChecked();
  m_commands.MenuEntry(command)->setChecked(down);
  if (!down) {
    CloseToolWindow(kind);
    return;
  }
  // Input data is shown by the window itself instead of through OpenToolWindow.
  if (kind == ToolKind::InputData) {
    m_window.ShowInputData();
    return;
  }
  OpenToolWindow(kind);
}

// Runs a command as if its button was pressed or raised; a disabled button (Additional
// Info is never enabled) still runs it.
void ResultToolWindows::PressToolButton(ResultCommand command, bool down) {
  m_commands.Button(command)->setChecked(down);
  m_window.RunCommand(command);
}

void ResultToolWindows::OpenToolWindow(ToolKind kind) {
  if (m_presenter.Closing()) return;
  // Its only caller here, RunToolCommand, sends InputData elsewhere, so kind is Value or AddInfo.
  auto* window = static_cast<TTextToolWindow*>(ToolWindow(kind));
  if (!window) return;
  window->SetOwner(this);
  // Example: the Value window of slot index 0 gets the title "Value (1)".
  const QString name = kind == ToolKind::Value ? QStringLiteral("Value (") : QStringLiteral("AddInfo (");
  window->setWindowTitle(name + QString::number(m_presenter.Setup().slotIndex + 1) + QLatin1Char(')'));
  ShowToolWindow(window);
  // The window opens on the focused node's text, not empty until the next selection.
  const result::NodeId focused = m_presenter.FocusedNode();
  if (focused == result::kNoNode) return;
  ShowDetails(m_presenter.DetailsOf(focused, false));
}

void ResultToolWindows::ShowToolWindow(TToolWindow* window) {
  const ToolKind kind = window->Kind();
  // From the display settings, StartAutoDock decides whether this show docks automatically; the
  // dock timer then moves on to the next tool window.
  if (m_presenter.Tools().StartAutoDock(kind, m_presenter.Display())) {
    // Docked before it is first shown: a window moved out of sight first would be
    // pulled back on screen by the window manager.
    DockToolWindow(kind, viewlogic::ToolWindowsState::AutoDock(kind, m_presenter.Display()).side, nullptr);
    window->StartDockTimer();
  } else if (!window->isFloating() && !window->isVisible()) {
    OpenDockSite(window);
  }
  window->show();
  // The presenter's tool state marks the window on only after it is shown.
  m_presenter.Tools().SetOn(kind, true);
  if (window->isFloating()) window->raise();
}

void ResultToolWindows::CloseToolWindow(ToolKind kind) {
  TToolWindow* window = ToolWindow(kind);
  // Hidden windows are left alone, so closing twice does nothing.
  if (window && window->isVisible()) window->close();
}

void ResultToolWindows::CloseToolWindowsForNoDocument() {
  for (ToolKind kind : viewlogic::kToolKinds) CloseToolWindow(kind);
  m_presenter.Tools().ResetFirstShow();
}

void ResultToolWindows::ToolWindowClosed(ToolKind kind) {
  if (m_presenter.Closed()) return;
  m_presenter.Tools().SetOn(kind, false);
  // The button comes up; the menu entry keeps its check mark.
  m_commands.Button(viewlogic::ToolCommand(kind))->setChecked(false);
}

void ResultToolWindows::ToolWindowFloatingChanged(ToolKind kind, bool floating) {
  if (m_presenter.Closed()) return;
  m_presenter.Tools().SetDocked(kind, !floating);
  TToolWindow* window = ToolWindow(kind);
  // A window docked onto an empty site opens the site to its starting height.
  if (!floating && window && VisibleDockedCount(window) == 0) OpenDockSite(window);
}

void ResultToolWindows::ToolWindowDockTimer(ToolKind kind) {
  if (m_presenter.Closing()) return;
  const ResultWindowWork::Frame frame(m_work);
  if (TToolWindow* window = ToolWindow(kind)) window->StopDockTimer();
  const viewlogic::AutoDockStep step = viewlogic::ToolWindowsState::AutoDock(kind, m_presenter.Display());
  // A step without a next command ends the automatic docking chain.
  if (!step.next) return;
  PressToolButton(*step.next, true);
  if (kind == ToolKind::Value && !PumpEvents(m_work.Life())) return;
}

void ResultToolWindows::ToolWindowModeChosen(ToolKind kind, int mode) {
  if (m_presenter.Closing()) return;
  viewlogic::ToolWindowsState& tools = m_presenter.Tools();
  // The int mode is cast to the enum that matches the window's kind; only a mode that changed
  // refreshes the text.
  const bool changed = kind == ToolKind::Value ? tools.ChooseValueMode(static_cast<viewlogic::ValueMode>(mode))
                                               : tools.ChooseAddInfoView(static_cast<viewlogic::AddInfoView>(mode));
  const result::NodeId focused = m_presenter.FocusedNode();
  if (!changed || focused == result::kNoNode) return;
  ShowDetails(m_presenter.DetailsOf(focused, false));
}

void ResultToolWindows::StartupDisplay() {
  for (const viewlogic::ToolStep& step : viewlogic::StartupDisplaySteps(m_presenter.Display())) {
    if (m_presenter.Closing()) return;
    // Events run between steps, so each press takes effect before the next; a failed pump or a
    // closing window stops the rest.
    PressToolButton(step.command, step.down);
    if (!PumpEvents(m_work.Life())) return;
  }
}

int ResultToolWindows::VisibleDockedCount(const TToolWindow* except) const {
  int count = 0;
  for (ToolKind kind : viewlogic::kToolKinds) {
    const TToolWindow* window = ToolWindow(kind);
    if (window && window != except && window->DockedAndVisible()) ++count;
  }
  return count;
}

// The dock site opens to a third of the client height when its first window arrives;
// it collapses by itself when the last one leaves.
void ResultToolWindows::OpenDockSite(TToolWindow* window) {
  // Only the first visible docked window sizes the site; later ones join it at its current size.
  if (VisibleDockedCount(window) > 0) return;
  // Example: a window 600 high with a 20 px menu bar gives a client height of 580, from which
  // ResizeDockSite derives the site height.
  const int clientHeight = m_window.height() - m_window.menuBar()->height();
  m_window.resizeDocks({window}, {viewlogic::ResizeDockSite(true, 1, clientHeight).height}, Qt::Vertical);
}

void ResultToolWindows::DockToolWindow(ToolKind kind, DockSide side, TToolWindow* target) {
  TToolWindow* window = ToolWindow(kind);
  if (!window) return;
  // Taken before the window is moved, because the move changes what counts as docked.
  const bool siteWasEmpty = VisibleDockedCount(window) == 0;
  // removeDockWidget hides the widget, so its visibility is noted here and restored later.
  const bool wasVisible = window->isVisible();
  // Out of the layout first: Qt's split and tab operations add the widget again
  // without taking it from its old place.
  m_window.removeDockWidget(window);
  TToolWindow* anchor = target;
  if (!anchor) {
    // A side of the whole site: next to its first window for left and top, its last
    // for right and bottom.
    for (ToolKind other : viewlogic::kToolKinds) {
      TToolWindow* candidate = ToolWindow(other);
      if (candidate == window || !candidate || !candidate->DockedAndVisible()) continue;
      // Example: with docked windows A then B, Left or Top takes A and stops, while Right or
      // Bottom keeps overwriting and ends on B.
      if (!anchor || side == DockSide::Right || side == DockSide::Bottom) anchor = candidate;
      if (side == DockSide::Left || side == DockSide::Top) break;
    }
  }
  if (!anchor) {
    // No other docked window is visible, so the window starts the bottom area.
    m_window.addDockWidget(Qt::BottomDockWidgetArea, window);
  } else {
    switch (side) {
      case DockSide::Left:
      case DockSide::Top: {
        // Qt always puts the second widget right of or below the first: place the
        // window after the anchor, then move the anchor after the window.
        const Qt::Orientation orientation = side == DockSide::Left ? Qt::Horizontal : Qt::Vertical;
        m_window.splitDockWidget(anchor, window, orientation);
        m_window.removeDockWidget(anchor);
        m_window.splitDockWidget(window, anchor, orientation);
        // The anchor was hidden by removeDockWidget and is shown again.
        anchor->show();
        break;
      }
      case DockSide::Right:
        m_window.splitDockWidget(anchor, window, Qt::Horizontal);
        break;
      case DockSide::Bottom:
        m_window.splitDockWidget(anchor, window, Qt::Vertical);
        break;
      case DockSide::Fill:
        // A floating widget does not join a tab group: dock it beside the anchor first.
        m_window.splitDockWidget(anchor, window, Qt::Horizontal);
        window->setFloating(false);
        m_window.removeDockWidget(window);
        m_window.tabifyDockWidget(anchor, window);
        break;
      case DockSide::None:
        m_window.addDockWidget(Qt::BottomDockWidgetArea, window);
        break;
    }
  }
  // Whatever path ran above, the window ends docked and is recorded as docked.
  if (window->isFloating()) window->setFloating(false);
  m_presenter.Tools().SetDocked(kind, true);
  if (wasVisible) window->show();
  if (siteWasEmpty) OpenDockSite(window);
  // Side by side, the new window takes its own width rather than Qt's minimum.
  if (anchor && (side == DockSide::Left || side == DockSide::Right))
    m_window.resizeDocks({window, anchor},
                         {window->width() > 100 ? window->width() : m_window.width() / 2, m_window.width() / 2},
                         Qt::Horizontal);
}

bool ResultToolWindows::DropToolWindowOnto(ToolKind dropped, TToolWindow* target, QPoint targetPos) {
  // A drop onto itself, onto a floating or hidden target, or one the presenter refuses, is
  // declined with false.
  if (!target || target == ToolWindow(dropped) || target->isFloating() || !target->isVisible()) return false;
  if (!m_presenter.Tools().AcceptsDrop(target->Kind(), dropped)) return false;
  const QWidget* client = target->widget();
  // Positions are measured in the client widget when there is one, so the zones match the area
  // inside the frame.
  const QPoint clientPos = client ? client->mapFrom(target, targetPos) : targetPos;
  const QSize size = client ? client->size() : target->size();
  const viewlogic::DropZone zone = viewlogic::DropZoneAt(clientPos.x(), clientPos.y(), size.width(), size.height());
  // The None zone docks without an anchor, so DockToolWindow picks an edge window of the site or
  // the bottom area.
  DockToolWindow(dropped, zone.side, zone.side == DockSide::None ? nullptr : target);
  return true;
}

void ResultToolWindows::ToolWindowDragged(ToolKind kind, QPoint globalPos) {
  if (m_presenter.Closing()) return;
  // Cleared on every move, so only the target under the last move counts at release.
  m_pendingDrop = {};
  for (ToolKind other : viewlogic::kToolKinds) {
    TToolWindow* target = ToolWindow(other);
    // Only docked, visible windows of other kinds can be targets.
    if (!target || other == kind || !target->DockedAndVisible()) continue;
    const QPoint local = target->mapFromGlobal(globalPos);
    if (!target->rect().contains(local) || !m_presenter.Tools().AcceptsDrop(other, kind)) continue;
    const QWidget* client = target->widget();
    const QPoint clientPos = client->mapFrom(target, local);
    const viewlogic::DropZone zone =
        viewlogic::DropZoneAt(clientPos.x(), clientPos.y(), client->width(), client->height());
    // A None zone ends the search with no pending drop, and the preview is hidden below.
    if (zone.side == DockSide::None) break;
    m_pendingDrop = {target, local};
    // The half (or the centre) the window would take, over Qt's own preview.
    if (!m_dropPreview) m_dropPreview = new QRubberBand(QRubberBand::Rectangle, &m_window);
    const QRect preview(zone.preview.x, zone.preview.y, zone.preview.width, zone.preview.height);
    // The zone's preview is in client coordinates and is mapped into the window's.
    m_dropPreview->setGeometry(QRect(client->mapTo(&m_window, preview.topLeft()), preview.size()));
    m_dropPreview->show();
    m_dropPreview->raise();
    return;
  }
  if (m_dropPreview) m_dropPreview->hide();
}

void ResultToolWindows::ToolWindowReleased(ToolKind kind) {
  if (m_dropPreview) m_dropPreview->hide();
  // Copied and cleared first, so a later release cannot reuse the same drop.
  const PendingDrop drop = m_pendingDrop;
  m_pendingDrop = {};
  if (!drop.target || m_presenter.Closing()) return;
  // After Qt has finished its own drop handling.
  QTimer::singleShot(0, &m_window, [this, kind, drop] {
    // Closing is checked again, since the window can start closing before the zero-delay timer
    // fires.
    if (!m_presenter.Closing() && drop.target) DropToolWindowOnto(kind, drop.target, drop.targetPos);
  });
}

void ResultToolWindows::StopDockTimers() {
  for (ToolKind kind : viewlogic::kToolKinds)
    if (TToolWindow* window = ToolWindow(kind)) window->StopDockTimer();
}

void ResultToolWindows::DestroyToolWindows() {
  for (ToolKind kind : viewlogic::kToolKinds) {
    TToolWindow* window = ToolWindow(kind);
    if (!window) continue;
    // The owner is cleared before close, so the window's reports during its close reach no one.
    window->SetOwner(nullptr);
    window->close();
    delete window;
    // Events run after each deletion; when the pump fails, the remaining windows are freed by Qt
    // with their parent.
    if (!PumpEvents(m_work.ClosingLife())) return;
  }
}

void ResultToolWindows::HideFloatingToolWindows() {
  for (ToolKind kind : viewlogic::kToolKinds) {
    TToolWindow* window = ToolWindow(kind);
    if (window && window->isVisible() && window->isFloating()) window->hide();
  }
}

void ResultToolWindows::RestoreFloatingToolWindows() {
  for (ToolKind kind : viewlogic::kToolKinds) {
    TToolWindow* window = ToolWindow(kind);
    QToolButton* button = m_commands.Button(viewlogic::ToolCommand(kind));
    // A floating window comes back only while its button is still down.
    if (!window || !window->isFloating() || !button->isChecked()) continue;
    // Additional Info also needs its button enabled.
    if (kind == ToolKind::AddInfo && !button->isEnabled()) continue;
    window->show();
  }
  // A second pass raises them only after all are shown.
  for (ToolKind kind : viewlogic::kToolKinds) {
    TToolWindow* window = ToolWindow(kind);
    if (window && window->isVisible() && window->isFloating()) window->raise();
  }
}

viewlogic::HelpContext ResultToolWindows::FocusedHelpTopic() const {
  // Walks up from the focused widget; the first tool window found gives the topic, and reaching
  // the result window ends the walk with the window's own topic.
  for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
    if (auto* tool = qobject_cast<TToolWindow*>(widget)) return tool->HelpTopic();
    if (widget == &m_window) break;
  }
  return viewlogic::HelpContext::ResultWindow;
}

void ResultToolWindows::ShowDetails(const viewlogic::NodeDetails& details) {
  // Each text is optional; a window keeps its current text when the details carry none.
  if (m_addInfoForm && details.addInfoText) m_addInfoForm->SetText(QString::fromStdString(*details.addInfoText));
  if (m_valueForm && details.valueText) m_valueForm->SetText(QString::fromStdString(*details.valueText));
  if (details.highlight) SendHighlight(*details.highlight);
  if (m_presenter.Display().inputFront && m_inputForm && m_inputForm->isVisible() && m_inputForm->isFloating())
    m_inputForm->raise();
}

void ResultToolWindows::SendHighlight(const viewlogic::GridHighlight& highlight) {
  if (!m_inputForm) return;
  const QPointer<TInputData_Form> input(m_inputForm);
  input->Grid()->GoTo(highlight.goTo.byteIndex, highlight.goTo.move);
  // GoTo asks for the split and lets events run: the window may have gone.
  if (!input || m_presenter.Closing()) return;
  input->Grid()->SetRange(highlight.range);
}

std::string ResultToolWindows::InputHex() const {
  // Empty when the input window is gone.
  return m_inputForm ? m_inputForm->Grid()->Data() : std::string();
}

void ResultToolWindows::ShowDockedToolWindows(bool shown) {
  for (viewlogic::ToolKind kind : viewlogic::kToolKinds) {
    TToolWindow* window = ToolWindow(kind);
    // Floating windows are skipped whether hiding or showing.
    if (!window || window->isFloating()) continue;
    if (!shown) {
      window->hide();
    } else if (m_commands.Button(viewlogic::ToolCommand(kind))->isChecked()) {
      window->show();
    }
  }
}

}  // namespace ui
