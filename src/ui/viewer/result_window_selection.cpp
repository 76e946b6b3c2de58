// Selection handling, the counts of the status bar and the tree's input events. The
// presenter owns the focused, selected and current nodes; the window moves the tree's
// current row after it and shows what a selection changed.
#include <QEvent>
#include <QKeyEvent>
#include <QTreeView>

#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_node_commands.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tool_windows.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_tree_navigation.h"
#include "ui/viewer/result_window.h"

namespace ui {

using result::kNoNode;
using result::NodeId;
using viewlogic::SelectionSource;

void TDecoderResult_Form::RefreshCounts() {
  m_presenter.RefreshCounts(m_presenter.FocusedNode());
  m_pieces.statusBar->ShowValues(m_presenter.Counts(), m_presenter.ResultFileSize(), m_presenter.MarkCount());
}

void TDecoderResult_Form::CurrentIndexChanged() {
  if (!m_model) return;
  const NodeId node = m_model->NodeFromIndex(m_tree->currentIndex());
  // The window moved the row itself and told the presenter first.
  if (node == m_presenter.FocusedNode()) return;
  SelectNode(SelectionSource::Tree, node);
}

void TDecoderResult_Form::SelectionChanged() {
  SelectNode(SelectionSource::Command, m_presenter.FocusedNode());
}

void TDecoderResult_Form::SelectNode(SelectionSource source, NodeId id) {
  if (m_presenter.Closing() || !m_model) return;
  const Frame frame(*this);
  viewlogic::SelectionChange change = m_presenter.Select(source, id);
  if (change.buildMessage) {
    {
      BusyScope busy(*this);
      ProgressScope progress(*this, viewlogic::ProgressMode::InitializeNode);
      if (m_presenter.Closing()) return;
      m_presenter.Rows().BuildMessage(change.focus);
      if (m_presenter.Closing()) return;
      busy.End();
    }
    // Events processed while building may have closed the window or moved the focus.
    if (m_presenter.Closing()) return;
    raise();
    activateWindow();
    change = m_presenter.Select(source, m_presenter.FocusedNode());
  }
  ShowSelection(change);
}

void TDecoderResult_Form::ShowSelection(const viewlogic::SelectionChange& change) {
  if (change.takeMessageInput) {
    // Each message has input data of its own: the grid takes this message's bytes.
    ShowInputData();
    if (m_presenter.Closing()) return;
    m_tree->setFocus();
  }
  if (change.focus != kNoNode) {
    m_pieces.tools->ShowDetails(change.details);
    if (m_presenter.Closing()) return;
  }
  if (m_tree->isVisible()) m_tree->setFocus();
  RefreshCounts();
  m_pieces.nodeCommands->UpdateNodeCommands();
}

bool TDecoderResult_Form::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_tree && m_model) {
    switch (event->type()) {
      case QEvent::FocusIn:
        m_model->SetTreeHasFocus(true);
        break;
      case QEvent::FocusOut:
        m_model->SetTreeHasFocus(false);
        break;
      default:
        break;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace ui
