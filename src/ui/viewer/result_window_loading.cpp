// Loading the document on the first show, building message subtrees under the
// progress window, and the loader's messages.
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>

#include "ui/services/event_pump.h"
#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_columns.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_dialog_targets.h"
#include "ui/viewer/result_filter_controls.h"
#include "ui/viewer/result_tool_windows.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/result_window_scopes.h"

namespace ui {
namespace {

// Longest wait for the window system to show the window before the load blocks.
constexpr int kExposeWaitMs = 300;

MessageIcon ToMessageIcon(result::MessageIcon icon) {
  switch (icon) {
    case result::MessageIcon::Error:
      return MessageIcon::Error;
    case result::MessageIcon::Warning:
      return MessageIcon::Warning;
    case result::MessageIcon::Information:
      return MessageIcon::Information;
    case result::MessageIcon::None:
      break;
  }
  return MessageIcon::None;
}

QString FileNameOf(const std::string& path) {
  return QString::fromStdString(std::filesystem::path(path).filename().string());
}

}  // namespace

void TDecoderResult_Form::ShowResult() {
  resize(kShownWidth, kShownHeight);
  m_columns->LayOutColumns();
  // The parse blocks: the window is drawn once before it.
  m_shell.Pump().PumpUntilExposed(this, kExposeWaitMs);
  if (m_presenter.Closing()) return;
  LoadResult();
  if (!m_presenter.Closing() && !m_presenter.Accepted()) m_closeTimer->start();
}

void TDecoderResult_Form::LoadResult() {
  m_presenter.LoadStarting();
  ShowTreeView();
  if (!PumpEvents(Life())) return;
  m_columns->ApplyColumnVisibility();
  const bool viewer = m_presenter.ViewerMode();
  m_commands->ShowCommand(ResultCommand::Open, viewer);
  m_commands->ShowCommand(ResultCommand::Save, !viewer);
  setWindowTitle(QStringLiteral("Decoder Result (%1) - %2")
                     .arg(m_presenter.Setup().slotIndex + 1)
                     .arg(FileNameOf(m_presenter.Setup().resultFile)));
  // The viewer opens its documents with the Open command.
  if (viewer) return;

  result::LoadStatus status = result::LoadStatus::Cancelled;
  {
    BusyScope busy(*this);
    ProgressScope progress(*this, viewlogic::ProgressMode::Load);
    if (m_presenter.Closing()) return;
    // The rows are swapped while hidden, so no paint meets a half-built model.
    m_tree->hide();
    status = m_presenter.LoadResultFile();
    if (m_presenter.Closing()) return;
    m_tree->show();
    busy.End();
    // Message boxes never stand under the progress window.
    progress.Close();
  }
  if (m_presenter.Closing()) return;
  LoadFinished(status);
}

void TDecoderResult_Form::LoadFinished(result::LoadStatus status) {
  const viewlogic::LoadOutcome outcome = m_presenter.LoadFinished(status);
  if (!outcome.message.text.empty()) {
    ReportLoadStatus(status);
    if (m_presenter.Closing()) return;
  }
  if (!outcome.documentState) {
    SetDocumentState(false);
    // Out of the way until the close timer closes it.
    if (outcome.moveOutOfSight) {
      if (const QScreen* desk = screen()) move(desk->geometry().width(), y());
    }
    if (outcome.startCloseTimer) m_closeTimer->start();
    return;
  }
  SetDocumentState(true);
  // A load that built every message brings the name paths the long-names tree shows.
  m_host.LongNamesOutdated();
  m_columns->LayOutColumns();
  m_dialogs->SearchAdditionalColumns();
  m_columns->CreateAdditionalColumns();
  // Filters get their column criteria and are reset; then the start-up filters load,
  // so that their buttons and hints show what they hold.
  m_filters->FiltersForNewDocument();
  m_filters->LoadStartupFilters();
  if (m_presenter.Closing()) return;
  RefreshCounts();
  EnableCommands(true);
  if (m_presenter.Display().iniDisp) m_tools->StartupDisplay();
}

void TDecoderResult_Form::ReportLoadStatus(result::LoadStatus status) {
  const result::UserMessage message = result::MessageFor(status);
  if (message.text.empty()) return;
  m_shell.Messages().Show(this, QString::fromStdString(message.text), QString::fromStdString(message.caption),
                          ToMessageIcon(message.icon), MessageButtons::Ok);
}

void TDecoderResult_Form::MessageBuildFailed() {
  if (m_presenter.Closing()) return;
  ReportLoadStatus(result::LoadStatus::InitializationFailed);
  if (!m_presenter.Closing()) m_closeTimer->start();
}

void TDecoderResult_Form::ExpandAll() {
  if (!m_presenter.Loaded() || !m_model) return;
  result::LoadStatus status = result::LoadStatus::Cancelled;
  {
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    // Every visible message is built under the progress window, with the tree hidden.
    m_tree->hide();
    BusyScope busy(*this);
    ProgressScope progress(*this, viewlogic::ProgressMode::InitializeNode);
    if (m_presenter.Closing()) return;
    status = m_presenter.Rows().BuildAllMessages();
    // The long-names tree is built again from the paths the messages brought.
    m_host.LongNamesOutdated();
    if (m_presenter.Closing()) return;
    busy.End();
    if (m_presenter.Closing()) return;
    raise();
    progress.Close();
    if (m_presenter.Closing()) return;
    m_tree->show();
  }
  if (status == result::LoadStatus::Cancelled) return;
  if (status != result::LoadStatus::Ok) {
    MessageBuildFailed();
    return;
  }
  m_tree->expandAll();
  result::NodeId node = m_presenter.FocusedNode();
  if (node == result::kNoNode) node = m_model->NodeFromIndex(m_model->index(0, 0));
  if (node == result::kNoNode) return;
  FocusNode(node);
  m_tree->scrollTo(m_model->IndexFromNode(node), QAbstractItemView::PositionAtCenter);
  SelectionChanged();
}

}  // namespace ui
