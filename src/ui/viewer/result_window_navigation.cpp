// Moving through the tree: by message, by node kind, to a message number and from
// mark to mark; the marks themselves.
#include <QScrollBar>
#include <QTreeView>
#include <optional>
#include <vector>

#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/result_window_scopes.h"

namespace ui {

using result::kNoNode;
using result::NodeId;
using result::WalkDirection;
using viewlogic::SelectionSource;

namespace {

// Lines the view moves on in the direction of travel, so the user sees what follows.
constexpr int kLinesAhead = 2;

}  // namespace

void TDecoderResult_Form::BringIntoView(NodeId id, bool centre) {
  const QModelIndex index = m_model->IndexFromNode(id);
  if (!index.isValid()) return;
  std::vector<QModelIndex> ancestors;
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) ancestors.push_back(up);
  for (auto up = ancestors.rbegin(); up != ancestors.rend(); ++up)
    if (!m_tree->isExpanded(*up)) m_tree->expand(*up);
  if (!centre) {
    m_tree->scrollTo(index, QAbstractItemView::EnsureVisible);
    return;
  }
  // A node already in sight stays where it is.
  const QRect rect = m_tree->visualRect(index);
  const bool inSight = rect.isValid() && rect.top() >= 0 && rect.bottom() < m_tree->viewport()->height();
  if (!inSight) m_tree->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TDecoderResult_Form::ScrollLines(int lines) {
  QScrollBar* bar = m_tree->verticalScrollBar();
  int step = 1;
  if (m_tree->verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
    step = std::max(1, m_tree->visualRect(m_tree->currentIndex()).height());
  bar->setValue(bar->value() + lines * step);
}

// Focus and selection move to the node, which is shown centred with two lines of
// what follows it in the direction of travel.
void TDecoderResult_Form::ShowStepTarget(NodeId id, WalkDirection direction) {
  BringIntoView(id, true);
  FocusNode(id);
  ScrollLines(direction == WalkDirection::Forward ? kLinesAhead : -kLinesAhead);
  m_tree->scrollTo(m_model->IndexFromNode(id), QAbstractItemView::EnsureVisible);
  SelectNode(SelectionSource::Step, id);
}

void TDecoderResult_Form::StepMessage(WalkDirection direction) {
  if (!m_model) return;
  const NodeId target = m_presenter.MessageStepTarget(m_presenter.FocusedNode(), direction);
  if (target == kNoNode) return;
  ShowStepTarget(target, direction);
}

void TDecoderResult_Form::StepSameKind(WalkDirection direction) {
  if (!m_model) return;
  const NodeId focused = m_presenter.FocusedNode();
  if (focused == kNoNode) return;
  NodeId target = kNoNode;
  {
    // Messages the walk enters are built on the way, under the progress window.
    BusyScope busy(*this);
    std::optional<ProgressScope> progress;
    if (m_presenter.HasUnbuiltMessages()) progress.emplace(*this, viewlogic::ProgressMode::InitializeNode);
    MessageBuilder builder(*this);
    target = m_presenter.SameKindTarget(focused, direction, &builder);
    if (m_presenter.Closing()) return;
    busy.End();
    if (m_presenter.Closing()) return;
  }
  if (target == kNoNode) return;
  ShowStepTarget(target, direction);
}

void TDecoderResult_Form::ApplyMarkCommands() {
  m_commands->ApplyEnabling(m_presenter.MarkCommandSteps());
}

void TDecoderResult_Form::ToggleMarkAt(QPoint viewportPos) {
  if (!m_model) return;
  const NodeId id = m_model->NodeFromIndex(m_tree->indexAt(viewportPos));
  if (id != kNoNode) {
    m_presenter.ToggleMark(id);
    ApplyMarkCommands();
  }
  RefreshCounts();
}

void TDecoderResult_Form::ClearMarks() {
  if (!m_model) return;
  m_presenter.ClearMarks();
  ApplyMarkCommands();
  RefreshCounts();
}

void TDecoderResult_Form::NextMark() {
  if (!m_model || !m_presenter.Loaded() || m_presenter.MarkCount() <= 0) return;
  const Frame frame(*this);
  m_presenter.Flags().dialogActive = true;
  m_presenter.BeginBusy();
  const viewlogic::SelectionChange change = m_presenter.SelectNextMark();
  m_presenter.EndBusy();
  if (change.focus == kNoNode) return;
  BringIntoView(change.focus, true);
  FocusNode(change.focus);
  // A marked message not built yet is built first, as any selection of it is.
  if (change.buildMessage) {
    SelectNode(SelectionSource::Mark, change.focus);
    return;
  }
  ShowSelection(change);
}

void TDecoderResult_Form::GoToMessage(int32_t number) {
  if (!m_model) return;
  const result::GoToTarget target = m_presenter.GoToTarget(number);
  if (target.message == kNoNode || target.hidden) return;
  const Frame frame(*this);
  BringIntoView(target.message, false);
  FocusNode(target.message);
  SelectNode(SelectionSource::GoTo, target.message);
}

}  // namespace ui
