// Selection handling, the counts of the status bar and the tree's input events.
#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QTreeView>

#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"

namespace ui {

using result::kNoNode;
using result::NodeId;

NodeId TDecoderResult_Form::FocusedNode() const {
  if (!m_model || m_closing) return kNoNode;
  return m_model->NodeFromIndex(m_tree->currentIndex());
}

NodeId TDecoderResult_Form::TopMessageOf(NodeId id) const {
  if (!m_document || id == kNoNode || id >= m_document->Tree().Size()) return kNoNode;
  return m_document->Tree().TopMessageOf(id);
}

bool TDecoderResult_Form::IsMessageVisible(NodeId id) const {
  if (!m_document || id == kNoNode || id >= m_document->Tree().Size()) return true;
  return m_document->Tree().IsMessageVisible(id);
}

void TDecoderResult_Form::FocusNode(NodeId id) {
  const QModelIndex index = m_model->IndexFromNode(id);
  if (!index.isValid()) return;
  m_tree->setCurrentIndex(index);
  m_model->SetSelectedNode(id);
}

void TDecoderResult_Form::RefreshCounts() {
  if (m_loaded && m_document) {
    m_messageCount = static_cast<int32_t>(m_document->Tree().MessageCount());
    const NodeId focused = FocusedNode();
    m_focusedChildCount = focused == kNoNode ? 0 : static_cast<int32_t>(m_document->Tree().ChildCount(focused));
  }
  viewlogic::MessageCounts counts;
  counts.loaded = m_loaded;
  counts.currentMessageNo = m_currentMessageNo;
  counts.visibleMessageCount = m_visibleMessageCount;
  counts.messageCount = m_messageCount;
  counts.focusedChildCount = m_focusedChildCount;
  const uint64_t fileSize = m_document ? m_document->State().resultFileSize : 0;
  m_statusBar->ShowValues(counts, fileSize, m_markCount);
}

void TDecoderResult_Form::BuildMessageOnSelection(NodeId focused) {
  if (m_document->Node(focused).childrenBuilt) return;
  BeginBusy();
  ShowProgressOver(4);
  m_model->BuildMessage(focused);
  EndBusy();
  CloseProgress();
  raise();
  activateWindow();
}

void TDecoderResult_Form::SelectionChanged() {
  if (m_closing || !m_model) return;
  m_selectionFromTree = true;
  NodeId focused = FocusedNode();
  const bool ownInput = m_mode == platform::ModeFile || m_mode == platform::ModeViewer;
  if (ownInput && focused != kNoNode) {
    BuildMessageOnSelection(focused);
    // Events processed while building may have closed the window.
    if (m_closing || !m_model) return;
    focused = FocusedNode();
    const ResultCommand input = ResultCommand::InputData;
    if (focused != kNoNode && static_cast<int32_t>(m_document->Node(focused).messageNo) != m_currentMessageNo &&
        Button(input)->isChecked()) {
      // The Input Data window takes this message's bytes once it exists.
      m_currentNode = focused;
      m_currentMessageNo = static_cast<int32_t>(m_document->Node(focused).messageNo);
      m_tree->setFocus();
      Button(input)->setChecked(true);
    }
  }
  if (focused != kNoNode) {
    m_currentNode = focused;
    m_model->SetFocusedNode(focused);
    m_model->SetSelectedNode(focused);
    m_currentMessageNo = static_cast<int32_t>(m_document->Node(focused).messageNo);
  }
  if (m_tree->isVisible()) m_tree->setFocus();
  m_selectionFromTree = false;
  RefreshCounts();
}

bool TDecoderResult_Form::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_tree && m_model) {
    switch (event->type()) {
      case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) SelectionChanged();
        break;
      }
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
