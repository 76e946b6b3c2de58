#include "ui/viewer/result_tree_navigation.h"

#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/shell_settings.h"
#include "ui/services/event_pump.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_work.h"
#include "ui/viewer/tree_view_sync.h"
#include "viewlogic/result/result_window_presenter.h"

namespace ui {

using result::kNoNode;
using result::NodeId;
using result::WalkDirection;
using viewlogic::SelectionSource;

namespace {

// Lines the view moves on in the direction of travel, so the user sees what follows.
constexpr int kLinesAhead = 2;

}  // namespace

ResultTreeNavigation::ResultTreeNavigation(TDecoderResult_Form& window, ResultWindowWork& work, QTreeView& tree,
                                           viewlogic::ResultWindowPresenter& presenter, ResultCommandBar& commands)
    : m_window(window), m_work(work), m_tree(tree), m_presenter(presenter), m_commands(commands) {}

void ResultTreeNavigation::FocusNode(NodeId id) {
  const QModelIndex index = m_work.Model()->IndexFromNode(id);
  if (!index.isValid()) return;
  // The presenter knows first: the view's report of the move is no new selection.
  m_presenter.FocusRow(id);
  m_tree.setCurrentIndex(index);
}

void ResultTreeNavigation::BringIntoView(NodeId id, bool centre) {
  const QModelIndex index = m_work.Model()->IndexFromNode(id);
  if (!index.isValid()) return;
  std::vector<QModelIndex> ancestors;
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) ancestors.push_back(up);
  for (auto up = ancestors.rbegin(); up != ancestors.rend(); ++up)
    if (!m_tree.isExpanded(*up)) m_tree.expand(*up);
  if (!centre) {
    m_tree.scrollTo(index, QAbstractItemView::EnsureVisible);
    return;
  }
  // A node already in sight stays where it is.
  const QRect rect = m_tree.visualRect(index);
  const bool inSight = rect.isValid() && rect.top() >= 0 && rect.bottom() < m_tree.viewport()->height();
  if (!inSight) m_tree.scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void ResultTreeNavigation::ScrollLines(int lines) {
  QScrollBar* bar = m_tree.verticalScrollBar();
  int step = 1;
  if (m_tree.verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
    step = std::max(1, m_tree.visualRect(m_tree.currentIndex()).height());
  bar->setValue(bar->value() + lines * step);
}

// Focus and selection move to the node, which is shown centred with two lines of
// what follows it in the direction of travel.
void ResultTreeNavigation::ShowStepTarget(NodeId id, WalkDirection direction) {
  BringIntoView(id, true);
  FocusNode(id);
  ScrollLines(direction == WalkDirection::Forward ? kLinesAhead : -kLinesAhead);
  m_tree.scrollTo(m_work.Model()->IndexFromNode(id), QAbstractItemView::EnsureVisible);
  m_window.SelectNode(SelectionSource::Step, id);
}

void ResultTreeNavigation::StepMessage(WalkDirection direction) {
  if (!m_work.Model()) return;
  const NodeId target = m_presenter.MessageStepTarget(m_presenter.FocusedNode(), direction);
  if (target == kNoNode) return;
  ShowStepTarget(target, direction);
}

void ResultTreeNavigation::StepSameKind(WalkDirection direction) {
  if (!m_work.Model()) return;
  const NodeId focused = m_presenter.FocusedNode();
  if (focused == kNoNode) return;
  NodeId target = kNoNode;
  {
    // Messages the walk enters are built on the way, under the progress window.
    ResultWindowWork::BusyScope busy(m_work);
    std::optional<ResultWindowWork::ProgressScope> progress;
    if (m_presenter.HasUnbuiltMessages()) progress.emplace(m_work, viewlogic::ProgressMode::InitializeNode);
    ResultWindowWork::MessageBuilder builder(m_work, m_presenter);
    target = m_presenter.SameKindTarget(focused, direction, &builder);
    if (m_presenter.Closing()) return;
    busy.End();
    if (m_presenter.Closing()) return;
  }
  if (target == kNoNode) return;
  ShowStepTarget(target, direction);
}

void ResultTreeNavigation::ApplyMarkCommands() {
  m_commands.ApplyEnabling(m_presenter.MarkCommandSteps());
}

void ResultTreeNavigation::ToggleMarkAt(QPoint viewportPos) {
  if (!m_work.Model()) return;
  const NodeId id = m_work.Model()->NodeFromIndex(m_tree.indexAt(viewportPos));
  if (id != kNoNode) {
    m_presenter.ToggleMark(id);
    ApplyMarkCommands();
  }
  m_window.RefreshCounts();
}

void ResultTreeNavigation::ClearMarks() {
  if (!m_work.Model()) return;
  m_presenter.ClearMarks();
  ApplyMarkCommands();
  m_window.RefreshCounts();
}

void ResultTreeNavigation::NextMark() {
  if (!m_work.Model() || !m_presenter.Loaded() || m_presenter.MarkCount() <= 0) return;
  const ResultWindowWork::Frame frame(m_work);
  // Set, not scoped: the flag stays up after the walk, until the main window
  // is activated again and clears it.
  m_presenter.Flags().dialogActive = true;
  m_presenter.BeginBusy();
  const viewlogic::SelectionChange change = m_presenter.SelectNextMark();
  m_presenter.EndBusy();
  if (change.focus == kNoNode) return;
  BringIntoView(change.focus, true);
  FocusNode(change.focus);
  // A marked message not built yet is built first, as any selection of it is.
  if (change.buildMessage) {
    m_window.SelectNode(SelectionSource::Mark, change.focus);
    return;
  }
  m_window.ShowSelection(change);
}

void ResultTreeNavigation::GoToMessage(int32_t number) {
  if (!m_work.Model()) return;
  const result::GoToTarget target = m_presenter.GoToTarget(number);
  if (target.message == kNoNode || target.hidden) return;
  const ResultWindowWork::Frame frame(m_work);
  BringIntoView(target.message, false);
  FocusNode(target.message);
  m_window.SelectNode(SelectionSource::GoTo, target.message);
}

void ResultTreeNavigation::CollapseAll() {
  const ResultTreeModel* model = m_work.Model();
  if (!model) return;
  {
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    CollapseAllAtOnce(m_tree);
    if (!PumpEvents(m_work.Life())) return;
  }
  // The first row shown: messages a filter hides have none.
  model = m_work.Model();
  const NodeId first = model->NodeFromIndex(model->index(0, 0));
  if (first == kNoNode) return;
  FocusNode(first);
  m_window.SelectionChanged();
}

void ResultTreeNavigation::ExpandMessage() {
  ResultTreeModel* model = m_work.Model();
  if (!model) return;
  const NodeId message = m_presenter.TopMessageOf(m_presenter.FocusedNode());
  if (message == kNoNode) return;
  // Rows of an unbuilt message are built on the way, as any expand does.
  m_tree.expandRecursively(model->IndexFromNode(message));
}

void ResultTreeNavigation::CollapseMessage() {
  ResultTreeModel* model = m_work.Model();
  if (!model) return;
  const NodeId message = m_presenter.TopMessageOf(m_presenter.FocusedNode());
  if (message == kNoNode) return;
  const QModelIndex index = model->IndexFromNode(message);
  // Collapsing the message alone would keep its descendants open for the next expand.
  std::vector<QModelIndex> pending{index};
  while (!pending.empty()) {
    const QModelIndex next = pending.back();
    pending.pop_back();
    if (!m_tree.isExpanded(next)) continue;
    m_tree.collapse(next);
    for (int row = 0; row < model->rowCount(next); ++row) pending.push_back(model->index(row, 0, next));
  }
  FocusNode(message);
  m_window.SelectionChanged();
}

}  // namespace ui
