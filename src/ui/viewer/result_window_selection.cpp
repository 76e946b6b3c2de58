// Selection handling, the counts of the status bar and the tree's input events.
#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QTreeView>

#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_scopes.h"

namespace ui {

using result::kNoNode;
using result::NodeId;

NodeId TDecoderResult_Form::FocusedNode() const {
  if (!m_model || m_presenter.Closing()) return kNoNode;
  return m_model->NodeFromIndex(m_tree->currentIndex());
}

void TDecoderResult_Form::FocusNode(NodeId id) {
  const QModelIndex index = m_model->IndexFromNode(id);
  if (!index.isValid()) return;
  m_tree->setCurrentIndex(index);
  m_model->SetSelectedNode(id);
}

void TDecoderResult_Form::RefreshCounts() {
  m_presenter.RefreshCounts(FocusedNode());
  m_statusBar->ShowValues(m_presenter.Counts(), m_presenter.ResultFileSize(), m_presenter.MarkCount());
}

void TDecoderResult_Form::BuildMessageOnSelection(NodeId focused) {
  {
    BusyScope busy(*this);
    ProgressScope progress(*this, viewlogic::ProgressMode::InitializeNode);
    if (m_presenter.Closing()) return;
    m_model->BuildMessage(focused);
    if (m_presenter.Closing()) return;
    busy.End();
  }
  if (m_presenter.Closing()) return;
  raise();
  activateWindow();
}

void TDecoderResult_Form::CurrentIndexChanged() {
  if (m_presenter.Closing() || !m_model) return;
  m_model->SetFocusedNode(FocusedNode());
  // Commands that move the focus run the selection handling themselves, once.
  if (m_quietFocus) return;
  SelectionChanged();
}

void TDecoderResult_Form::SelectionChanged() {
  if (m_presenter.Closing() || !m_model) return;
  const Frame frame(*this);
  m_presenter.SetSelectionFromTree(true);
  NodeId focused = FocusedNode();
  if (m_presenter.PlanSelection(focused).buildMessage) {
    BuildMessageOnSelection(focused);
    // Events processed while building may have closed the window.
    if (m_presenter.Closing()) return;
    focused = FocusedNode();
  }
  QToolButton* input = Button(ResultCommand::InputData);
  if (!m_presenter.ApplyingGridClick() && m_presenter.TakesMessageInput(focused, input->isChecked())) {
    // Each message has input data of its own: the grid takes this message's bytes.
    m_presenter.SelectNode(focused);
    ShowInputData();
    if (m_presenter.Closing()) return;
    m_tree->setFocus();
    input->setChecked(true);
  }
  if (focused != kNoNode) {
    if (!m_presenter.ApplyingGridClick()) ShowNodeDetails(focused);
    if (m_presenter.Closing()) return;
    m_presenter.SelectNode(focused);
    m_model->SetFocusedNode(focused);
    m_model->SetSelectedNode(focused);
  }
  if (m_tree->isVisible()) m_tree->setFocus();
  m_presenter.SetSelectionFromTree(false);
  RefreshCounts();
  UpdateNodeCommands();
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
