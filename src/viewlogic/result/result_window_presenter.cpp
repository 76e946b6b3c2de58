#include "viewlogic/result/result_window_presenter.h"

namespace viewlogic {

using result::kNoNode;
using result::LoadStatus;
using result::NodeId;

ResultWindowPresenter::ResultWindowPresenter(platform::ProcessFlags& flags)
    : m_flags(flags), m_document(std::make_unique<result::ResultDocument>()) {}

void ResultWindowPresenter::ReleaseDocument() {
  m_document.reset();
  m_loaded = false;
}

void ResultWindowPresenter::LoadStarting() {
  m_markCount = 0;
  m_currentMessageNo = 0;
  m_currentNode = kNoNode;
}

result::LoaderSettings ResultWindowPresenter::LoaderSettingsForLoad() const {
  return {m_setup.display.root, m_setup.display.iniTree, m_setup.display.iniThreshold};
}

LoadOutcome ResultWindowPresenter::LoadFinished(LoadStatus status) {
  m_accepted = m_document && m_document->State().accepted;
  if (m_accepted) m_flags.documentAccepted = true;
  LoadOutcome outcome;
  // A window that is closing reports nothing: its user has moved on.
  if (status == LoadStatus::Cancelled || m_closing) return outcome;
  outcome.message = result::MessageFor(status);
  switch (status) {
    case LoadStatus::Ok:
      outcome.documentState = true;
      m_visibleMessageCount = static_cast<int32_t>(m_document->VisibleMessageCount());
      return outcome;
    case LoadStatus::NotDecoderResult:
      // The close timer the first show starts closes it.
      outcome.moveOutOfSight = true;
      return outcome;
    default:
      outcome.startCloseTimer = true;
      return outcome;
  }
}

std::vector<ControlEnabling> ResultWindowPresenter::SetDocumentState(bool on) {
  m_loaded = on;
  return DocumentStateSteps(on, m_markCount, m_messageCount);
}

std::vector<ControlEnabling> ResultWindowPresenter::EnableCommands(bool on) const {
  return EnableCommandsSteps(on, m_markCount, m_messageCount);
}

ColumnVisibility ResultWindowPresenter::Columns() const {
  const platform::WindowDisplaySettings& display = m_setup.display;
  return DecideColumnVisibility({display.pos, display.len, display.no, display.description}, m_flags.documentAccepted);
}

void ResultWindowPresenter::RefreshCounts(NodeId focused) {
  if (!m_loaded || !m_document) return;
  const result::NodeTree& tree = m_document->Tree();
  m_messageCount = static_cast<int32_t>(tree.MessageCount());
  m_focusedChildCount = Known(focused) ? static_cast<int32_t>(tree.ChildCount(focused)) : 0;
}

MessageCounts ResultWindowPresenter::Counts() const {
  MessageCounts counts;
  counts.loaded = m_loaded;
  counts.currentMessageNo = m_currentMessageNo;
  counts.visibleMessageCount = m_visibleMessageCount;
  counts.messageCount = m_messageCount;
  counts.focusedChildCount = m_focusedChildCount;
  return counts;
}

std::uint64_t ResultWindowPresenter::ResultFileSize() const {
  return m_document ? m_document->State().resultFileSize : 0;
}

SelectionPlan ResultWindowPresenter::PlanSelection(NodeId focused) const {
  SelectionPlan plan;
  const bool ownInput = m_setup.mode == platform::InputMode::File || m_setup.mode == platform::InputMode::Viewer;
  if (!ownInput || !Known(focused)) return plan;
  plan.buildMessage = !m_document->Node(focused).childrenBuilt;
  return plan;
}

bool ResultWindowPresenter::TakesMessageInput(NodeId focused, bool inputDataOn) const {
  const bool ownInput = m_setup.mode == platform::InputMode::File || m_setup.mode == platform::InputMode::Viewer;
  if (!ownInput || !inputDataOn || !Known(focused)) return false;
  return static_cast<int32_t>(m_document->Node(focused).messageNo) != m_currentMessageNo;
}

void ResultWindowPresenter::SelectNode(NodeId focused) {
  if (!Known(focused)) return;
  m_currentNode = focused;
  m_currentMessageNo = static_cast<int32_t>(m_document->Node(focused).messageNo);
}

NodeId ResultWindowPresenter::TopMessageOf(NodeId id) const {
  if (!Known(id)) return kNoNode;
  return m_document->Tree().TopMessageOf(id);
}

bool ResultWindowPresenter::IsMessageVisible(NodeId id) const {
  if (!Known(id)) return true;
  return m_document->Tree().IsMessageVisible(id);
}

bool ResultWindowPresenter::Known(NodeId id) const {
  return m_document && id != kNoNode && id < m_document->Tree().Size();
}

void ResultWindowPresenter::BeginBusy() {
  ++m_busyDepth;
  m_flags.resultBusy = true;
}

bool ResultWindowPresenter::EndBusy() {
  if (m_busyDepth == 0) return false;
  if (--m_busyDepth > 0) return false;
  m_flags.resultBusy = false;
  return true;
}

bool ResultWindowPresenter::LeaveFrame() {
  if (m_frameDepth > 0) --m_frameDepth;
  return CloseDue() || DisposeDue();
}

void ResultWindowPresenter::RollUp(int clientHeight) {
  if (m_rolledUp) return;
  m_rolledUp = true;
  m_rolledHeight = clientHeight;
}

int ResultWindowPresenter::Unroll() {
  m_rolledUp = false;
  return m_rolledHeight;
}

}  // namespace viewlogic
