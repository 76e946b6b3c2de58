// The result window's life: the busy bracket, closing, and freeing the window only
// once none of its own handlers is running any more.
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWindowStateChangeEvent>
#include <exception>

#include "ui/controls/large_text_view.h"
#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_columns.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_dialog_targets.h"
#include "ui/viewer/result_filter_controls.h"
#include "ui/viewer/result_info_commands.h"
#include "ui/viewer/result_loading.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tool_windows.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_views.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/save_dialog_form.h"
#include "ui/viewer/search_form.h"
#include "ui/viewer/statistic_form.h"

namespace ui {
namespace {

constexpr int kEndBusyPauseMs = 200;

}  // namespace

void TDecoderResult_Form::EnterFrame() {
  m_presenter.EnterFrame();
}

void TDecoderResult_Form::BeginBusy() {
  m_presenter.BeginBusy();
  setEnabled(false);
}

void TDecoderResult_Form::EndBusy() {
  if (!m_presenter.EndBusy()) return;
  setEnabled(true);
  m_shell.Pump().Pause(kEndBusyPauseMs);
}

void TDecoderResult_Form::EndBusyWithoutPause() {
  if (m_presenter.EndBusy()) setEnabled(true);
}

void TDecoderResult_Form::closeEvent(QCloseEvent* event) {
  if (m_presenter.Closed()) {
    event->accept();
    return;
  }
  // The close box asks the main window, which closes and frees this window.
  event->ignore();
  if (m_presenter.Closing()) return;
  const Frame frame(*this);
  m_presenter.CloseAsked();
  m_host.HandleShellMessage(ShellMessageId::CloseRequest, kCloseRequestCode, m_presenter.Setup().slotIndex);
}

void TDecoderResult_Form::CloseResultForm() {
  if (m_presenter.Closed()) return;
  m_presenter.RequestClose();
  if (m_presenter.FrameDepth() > 0) {
    // A handler of this window is still on the stack: it stops at its next look at
    // the closing state, and the close steps run once it has returned.
    m_pieces.tools->HideFloatingToolWindows();
    // A modal dialog of the window ends, so its handler can return.
    if (TFilter_Form* filterForm = m_pieces.filters->FilterForm(); filterForm && filterForm->isVisible())
      filterForm->reject();
    if (TSaveDialog_Form* saveDialog = m_pieces.views->SaveDialog(); saveDialog && saveDialog->isVisible())
      saveDialog->reject();
    if (TSearch_Form* searchForm = m_pieces.dialogs->SearchForm(); searchForm && searchForm->isVisible())
      searchForm->hide();
    hide();
    return;
  }
  FinishWhenIdle();
}

void TDecoderResult_Form::DisposeWhenIdle() {
  m_presenter.RequestDispose();
  if (m_presenter.FrameDepth() == 0) FinishWhenIdle();
}

void TDecoderResult_Form::LeaveFrame() {
  if (!m_presenter.LeaveFrame()) return;
  if (std::uncaught_exceptions() > 0) {
    // No events are processed while a failure unwinds: finish from the event loop.
    QTimer::singleShot(0, this, [this] {
      if (m_presenter.FrameDepth() == 0) FinishWhenIdle();
    });
    return;
  }
  FinishWhenIdle();
}

void TDecoderResult_Form::FinishWhenIdle() {
  if (m_presenter.CloseDue()) {
    const Frame frame(*this);
    RunCloseSteps();
    // The frame's end comes back here for the disposal.
    return;
  }
  if (m_presenter.DisposeDue()) {
    m_presenter.DisposeScheduled();
    deleteLater();
  }
}

void TDecoderResult_Form::RunCloseSteps() {
  m_presenter.CloseDone();
  BusyScope busy(*this);
  ProgressScope progress(*this, viewlogic::ProgressMode::Close);
  // The view forgets the rows before the nodes go.
  m_tree->hide();
  m_tree->setModel(nullptr);
  m_model.reset();
  if (!PumpEvents(ClosingLife())) return;
  m_pieces.loading->StopCloseTimer();
  m_pieces.tools->StopDockTimers();
  if (!PumpEvents(ClosingLife())) return;
  m_host.ResultWindowClosing(*this);
  if (TFilter_Form* filterForm = m_pieces.filters->FilterForm()) {
    filterForm->close();
    if (!PumpEvents(ClosingLife())) return;
    m_pieces.filters->ReleaseFilterForm();
  }
  if (const QPointer<TSearch_Form> searchForm = m_pieces.dialogs->SearchForm()) {
    // Closing writes the search history.
    searchForm->CloseForWindow();
    if (!PumpEvents(ClosingLife())) return;
    delete searchForm.data();
  }
  if (m_pieces.info->ReleaseStatisticForm() && !PumpEvents(ClosingLife())) return;
  m_pieces.tools->DestroyToolWindows();
  // The DOM with its name paths and column definitions.
  m_presenter.ReleaseDocument();
  m_pieces.columns->ClearHeaderMenu();
  if (m_presenter.Setup().mode != platform::InputMode::Info)
    m_host.ReleaseResultSlot(m_presenter.Setup().slotIndex, this);
  busy.End();
  progress.Close();
  hide();
}

void TDecoderResult_Form::ExitClicked() {
  CloseResultForm();
  DisposeWhenIdle();
}

void TDecoderResult_Form::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || m_presenter.Closed()) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  const bool wasMinimised = change->oldState() & Qt::WindowMinimized;
  if (isMinimized() && !wasMinimised) m_pieces.tools->HideFloatingToolWindows();
  if (!isMinimized() && wasMinimised) m_pieces.tools->RestoreFloatingToolWindows();
}

}  // namespace ui
