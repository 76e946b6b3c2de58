// Loading the document on the first show, building message subtrees under the
// progress window, and the loader's messages.
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>

#include "ui/app/process_flags.h"
#include "ui/services/services.h"
#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"

namespace ui {
namespace {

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
  if (m_closing) return;
  resize(1000, 700);
  LayOutColumns();
  LoadResult();
  if (!m_accepted) m_closeTimer->start();
}

void TDecoderResult_Form::LoadResult() {
  m_markCount = 0;
  m_currentMessageNo = 0;
  m_currentNode = result::kNoNode;
  m_xmlMemo->hide();
  m_tree->show();
  Button(ResultCommand::TreeView)->setChecked(true);
  MenuEntry(ResultCommand::TreeView)->setChecked(true);
  QCoreApplication::processEvents();
  ApplyColumnVisibility();
  const bool viewer = m_mode == platform::ModeViewer;
  Button(ResultCommand::Open)->setVisible(viewer);
  MenuEntry(ResultCommand::Open)->setVisible(viewer);
  Button(ResultCommand::Save)->setVisible(!viewer);
  MenuEntry(ResultCommand::Save)->setVisible(!viewer);
  setWindowTitle(QStringLiteral("Decoder Result (%1) - %2").arg(m_slotIndex + 1).arg(FileNameOf(m_resultFile)));
  // The viewer opens its documents with the Open command.
  if (viewer || m_closing) return;

  BeginBusy();
  ShowProgressOver(2);
  m_document->SetSettings({m_display.root, m_display.iniTree, m_display.iniThreshold});
  m_loaded = false;
  // The rows are swapped while hidden, so no paint meets a half-built model.
  m_tree->hide();
  const result::LoadStatus status = m_model->LoadResult(m_resultFile);
  m_tree->show();
  EndBusy();
  // Message boxes never stand under the progress window.
  CloseProgress();
  LoadFinished(status);
}

void TDecoderResult_Form::LoadFinished(result::LoadStatus status) {
  const result::DocumentState& state = m_document->State();
  m_accepted = state.accepted;
  if (status == result::LoadStatus::NotDecoderResult) {
    ReportLoadStatus(status);
    SetDocumentState(false);
    // Out of the way until the close timer closes it.
    if (const QScreen* desk = screen()) move(desk->geometry().width(), y());
    return;
  }
  if (status != result::LoadStatus::Ok) {
    ReportLoadStatus(status);
    SetDocumentState(false);
    m_closeTimer->start();
    return;
  }
  SetDocumentState(true);
  m_visibleMessageCount = static_cast<int32_t>(m_document->VisibleMessageCount());
  LayOutColumns();
  CreateAdditionalColumns();
  RefreshCounts();
  EnableCommands(true);
}

void TDecoderResult_Form::ReportLoadStatus(result::LoadStatus status) {
  const result::UserMessage message = result::MessageFor(status);
  if (message.text.empty()) return;
  Services::Messages().Show(this, QString::fromStdString(message.text), QString::fromStdString(message.caption),
                            ToMessageIcon(message.icon), MessageButtons::Ok);
}

void TDecoderResult_Form::MessageBuildFailed() {
  ReportLoadStatus(result::LoadStatus::InitializationFailed);
  m_closeTimer->start();
}

void TDecoderResult_Form::ExpandAll() {
  if (!m_loaded || !m_model) return;
  AppFlags().dialogActive = true;
  // Every visible message is built under the progress window, with the tree hidden.
  m_tree->hide();
  BeginBusy();
  ShowProgressOver(4);
  const result::LoadStatus status = m_model->BuildAllMessages();
  EndBusy();
  raise();
  CloseProgress();
  m_tree->show();
  AppFlags().dialogActive = false;
  if (status != result::LoadStatus::Ok) {
    MessageBuildFailed();
    return;
  }
  m_tree->expandAll();
  result::NodeId node = FocusedNode();
  if (node == result::kNoNode) node = m_document->Tree().Child(result::kNoNode, 0);
  if (node == result::kNoNode) return;
  FocusNode(node);
  m_tree->scrollTo(m_model->IndexFromNode(node), QAbstractItemView::PositionAtCenter);
  SelectionChanged();
}

}  // namespace ui
