#include "ui/viewer/result_loading.h"

#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <filesystem>

#include "ui/services/event_pump.h"
#include "ui/services/message_service.h"
#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_columns.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_dialog_targets.h"
#include "ui/viewer/result_filter_controls.h"
#include "ui/viewer/result_tool_windows.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_tree_navigation.h"
#include "ui/viewer/result_views.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/result_window_pieces.h"
#include "ui/viewer/result_window_work.h"

namespace ui {
namespace {

// Longest wait for the window system to show the window before the load blocks.
constexpr int kExposeWaitMs = 300;
// Delay of the close timer that closes a window whose document was not accepted.
constexpr int kCloseTimerMs = 100;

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

ResultLoading::ResultLoading(TDecoderResult_Form& window, ResultWindowWork& work,
                             viewlogic::ResultWindowPresenter& presenter, ResultWindowHost& host,
                             const ResultWindowPieces& parts)
    : m_window(window),
      m_work(work),
      m_presenter(presenter),
      m_host(host),
      m_shell(host.Shell()),
      m_pieces(parts),
      m_closeTimer(new QTimer(&window)) {
  m_closeTimer->setSingleShot(true);
  m_closeTimer->setInterval(kCloseTimerMs);
  QObject::connect(m_closeTimer, &QTimer::timeout, &window, [this] { CloseTimerFired(); });
}

void ResultLoading::StopCloseTimer() {
  m_closeTimer->stop();
}

void ResultLoading::CloseTimerFired() {
  m_closeTimer->stop();
  if (m_presenter.Closing()) return;
  const ResultWindowWork::Frame frame(m_work);
  // Exit: the window closes and is freed, whether or not the main window still lists it.
  m_window.CloseResultForm();
  m_window.DisposeWhenIdle();
}

void ResultLoading::ShowResult() {
  m_window.resize(kShownWidth, kShownHeight);
  m_pieces.columns->LayOutColumns();
  // The parse blocks: the window is drawn once before it.
  m_shell.Pump().PumpUntilExposed(&m_window, kExposeWaitMs);
  if (m_presenter.Closing()) return;
  LoadResult();
  if (!m_presenter.Closing() && !m_presenter.Accepted()) m_closeTimer->start();
}

void ResultLoading::LoadResult() {
  m_presenter.LoadStarting();
  m_pieces.views->ShowTreeView();
  if (!PumpEvents(m_work.Life())) return;
  m_pieces.columns->ApplyColumnVisibility();
  const bool viewer = m_presenter.ViewerMode();
  m_pieces.commands->ShowCommand(ResultCommand::Open, viewer);
  m_pieces.commands->ShowCommand(ResultCommand::Save, !viewer);
  m_window.setWindowTitle(QStringLiteral("Decoder Result (%1) - %2")
                              .arg(m_presenter.Setup().slotIndex + 1)
                              .arg(FileNameOf(m_presenter.Setup().resultFile)));
  // The viewer opens its documents with the Open command.
  if (viewer) return;

  result::LoadStatus status = result::LoadStatus::Cancelled;
  {
    ResultWindowWork::BusyScope busy(m_work);
    ResultWindowWork::ProgressScope progress(m_work, viewlogic::ProgressMode::Load);
    if (m_presenter.Closing()) return;
    // The rows are swapped while hidden, so no paint meets a half-built model.
    m_window.Tree()->hide();
    status = m_presenter.LoadResultFile();
    if (m_presenter.Closing()) return;
    m_window.Tree()->show();
    busy.End();
    // Message boxes never stand under the progress window.
    progress.Close();
  }
  if (m_presenter.Closing()) return;
  LoadFinished(status);
}

void ResultLoading::LoadFinished(result::LoadStatus status) {
  const viewlogic::LoadOutcome outcome = m_presenter.LoadFinished(status);
  if (!outcome.message.text.empty()) {
    ReportLoadStatus(status);
    if (m_presenter.Closing()) return;
  }
  if (!outcome.documentState) {
    m_window.SetDocumentState(false);
    // Out of the way until the close timer closes it.
    if (outcome.moveOutOfSight) {
      if (const QScreen* desk = m_window.screen()) m_window.move(desk->geometry().width(), m_window.y());
    }
    if (outcome.startCloseTimer) m_closeTimer->start();
    return;
  }
  m_window.SetDocumentState(true);
  // A load that built every message brings the name paths the long-names tree shows.
  m_host.LongNamesOutdated();
  m_pieces.columns->LayOutColumns();
  m_pieces.dialogs->SearchAdditionalColumns();
  m_pieces.columns->CreateAdditionalColumns();
  // Filters get their column criteria and are reset; then the start-up filters load,
  // so that their buttons and hints show what they hold.
  m_pieces.filters->FiltersForNewDocument();
  m_pieces.filters->LoadStartupFilters();
  if (m_presenter.Closing()) return;
  m_window.RefreshCounts();
  m_window.EnableCommands(true);
  if (m_presenter.Display().iniDisp) m_pieces.tools->StartupDisplay();
}

void ResultLoading::ReportLoadStatus(result::LoadStatus status) {
  const result::UserMessage message = result::MessageFor(status);
  if (message.text.empty()) return;
  m_shell.Messages().Show(&m_window, QString::fromStdString(message.text), QString::fromStdString(message.caption),
                          ToMessageIcon(message.icon), MessageButtons::Ok);
}

void ResultLoading::MessageBuildFailed() {
  if (m_presenter.Closing()) return;
  ReportLoadStatus(result::LoadStatus::InitializationFailed);
  if (!m_presenter.Closing()) m_closeTimer->start();
}

void ResultLoading::ExpandAll() {
  if (!m_presenter.Loaded() || !m_work.Model()) return;
  result::LoadStatus status = result::LoadStatus::Cancelled;
  {
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    // Every visible message is built under the progress window, with the tree hidden.
    m_window.Tree()->hide();
    ResultWindowWork::BusyScope busy(m_work);
    ResultWindowWork::ProgressScope progress(m_work, viewlogic::ProgressMode::InitializeNode);
    if (m_presenter.Closing()) return;
    status = m_presenter.Rows().BuildAllMessages();
    // The long-names tree is built again from the paths the messages brought.
    m_host.LongNamesOutdated();
    if (m_presenter.Closing()) return;
    busy.End();
    if (m_presenter.Closing()) return;
    m_window.raise();
    progress.Close();
    if (m_presenter.Closing()) return;
    m_window.Tree()->show();
  }
  if (status == result::LoadStatus::Cancelled) return;
  if (status != result::LoadStatus::Ok) {
    MessageBuildFailed();
    return;
  }
  m_window.Tree()->expandAll();
  result::NodeId node = m_presenter.FocusedNode();
  const ResultTreeModel* model = m_work.Model();
  if (node == result::kNoNode) node = model->NodeFromIndex(model->index(0, 0));
  if (node == result::kNoNode) return;
  m_pieces.navigation->FocusNode(node);
  m_window.Tree()->scrollTo(model->IndexFromNode(node), QAbstractItemView::PositionAtCenter);
  m_window.SelectionChanged();
}

}  // namespace ui
