/*
 * Keeps, for each message of the result document, whether the view has been told about its child
 * rows, plus an optional index of the messages the filters leave at the top level. Load, Reset,
 * the build methods and SyncHiddenMessages change this state, each between a pair of listener
 * calls. The queries translate node ids into rows from this state and the document's node tree.
 */
#include "viewlogic/result/result_tree_rows.h"

#include <algorithm>

namespace viewlogic {

using result::kNoNode;
using result::LoadStatus;
using result::NodeId;

ResultTreeRows::ResultTreeRows(result::ResultDocument& document) : m_document(document) {
  TakeDocumentState();
}

// Drops the filter index too, so after a reload the top level shows every message until
// SyncHiddenMessages runs again.
void ResultTreeRows::TakeDocumentState() {
  m_rows.clear();
  m_filtered = false;
  m_topMessages.clear();
  m_topRowOf.clear();
  // Messages built at load time show their rows from the start.
  const result::NodeTree& tree = m_document.Tree();
  m_rows.reserve(tree.MessageCount());
  // Message ids are taken as 0 to MessageCount-1, here and in every lookup of m_rows.
  for (NodeId id = 0; id < tree.MessageCount(); ++id)
    m_rows.push_back(tree.Node(id).childrenBuilt ? Rows::Shown : Rows::Hidden);
}

LoadStatus ResultTreeRows::Load(const std::filesystem::path& file) {
  // The reset pair brackets the load. The view drops its rows before the document changes and sees
  // the new state only after TakeDocumentState.
  if (m_listener) m_listener->RowsAboutToReset();
  const LoadStatus status = m_document.LoadResult(file);
  TakeDocumentState();
  if (m_listener) m_listener->RowsReset();
  return status;
}

void ResultTreeRows::Reset() {
  if (m_listener) m_listener->RowsAboutToReset();
  TakeDocumentState();
  if (m_listener) m_listener->RowsReset();
}

LoadStatus ResultTreeRows::BuildMessage(NodeId message) {
  // Non-messages, and messages already Shown or Failed, return Ok without building, so a Failed
  // message reports Ok on later calls.
  if (!m_document.Tree().IsMessage(message) || RowsOf(message) != Rows::Hidden) return LoadStatus::Ok;
  const LoadStatus status = m_document.InitialiseMessage(message, false);
  if (status != LoadStatus::Ok) {
    // Not tried again: the view would ask on every expand.
    m_rows[message] = Rows::Failed;
    if (m_listener) m_listener->BuildFailed(m_document.Node(message).messageNo);
    return status;
  }
  const std::uint32_t count = m_document.Tree().ChildCount(message);
  // A message a filter hides has no row to insert below: its rows show when it does.
  if (count == 0 || TopRow(message) < 0 || !m_listener) {
    m_rows[message] = Rows::Shown;
    return status;
  }
  // The state changes between the pair, so ChildRowCount answers 0 before it and count after it,
  // matching an insert of count rows.
  m_listener->ChildRowsAboutToShow(message, count);
  m_rows[message] = Rows::Shown;
  m_listener->ChildRowsShown();
  return status;
}

LoadStatus ResultTreeRows::BuildAllMessages() {
  // The rows of whatever got built are announced even when the document's status is not Ok.
  const LoadStatus status = m_document.InitialiseAllMessages();
  ShowBuiltMessages();
  return status;
}

void ResultTreeRows::ShowBuiltMessages() {
  // The min guards against a document whose message count changed since TakeDocumentState; ids
  // past m_rows read as Failed anyway.
  const NodeId count = std::min<NodeId>(static_cast<NodeId>(m_rows.size()), m_document.Tree().MessageCount());
  std::vector<NodeId> built;
  for (NodeId id = 0; id < count; ++id)
    if (m_rows[id] == Rows::Hidden && m_document.Node(id).childrenBuilt) built.push_back(id);
  if (built.empty()) return;
  if (m_listener) m_listener->LayoutAboutToChange();
  for (const NodeId id : built) m_rows[id] = Rows::Shown;
  if (m_listener) m_listener->LayoutChanged();
}

void ResultTreeRows::SyncHiddenMessages() {
  const result::NodeTree& tree = m_document.Tree();
  if (m_listener) m_listener->RowsAboutToReset();
  m_filtered = false;
  m_topMessages.clear();
  // Example: four messages with message 1 hidden give m_topMessages {0,2,3} and m_topRowOf
  // {0,-1,1,2}.
  m_topRowOf.assign(tree.MessageCount(), -1);
  for (NodeId id = 0; id < tree.MessageCount(); ++id) {
    if (tree.IsHidden(id)) {
      m_filtered = true;
      continue;
    }
    m_topRowOf[id] = static_cast<int>(m_topMessages.size());
    m_topMessages.push_back(id);
  }
  // With nothing hidden the index is dropped, and top-level rows map one-to-one onto message ids.
  if (!m_filtered) {
    m_topMessages.clear();
    m_topRowOf.clear();
  }
  if (m_listener) m_listener->RowsReset();
}

int ResultTreeRows::TopRowCount() const {
  return static_cast<int>(m_filtered ? m_topMessages.size() : m_document.Tree().MessageCount());
}

NodeId ResultTreeRows::TopMessage(int row) const {
  // Rows out of range, including any row when the top level is empty, give kNoNode.
  if (row < 0 || row >= TopRowCount()) return kNoNode;
  return m_filtered ? m_topMessages[static_cast<std::size_t>(row)] : static_cast<NodeId>(row);
}

int ResultTreeRows::TopRow(NodeId message) const {
  if (!m_filtered) return static_cast<int>(message);
  // Ids beyond the index count as hidden.
  return message < m_topRowOf.size() ? m_topRowOf[message] : -1;
}

int ResultTreeRows::RowOf(NodeId id) const {
  const result::NodeTree& tree = m_document.Tree();
  if (tree.IsMessage(id)) return TopRow(id);
  // A child's row is its index among its parent's children, valid only while its top message has a
  // top-level row.
  if (TopRow(tree.TopMessageOf(id)) < 0) return -1;
  return static_cast<int>(tree.Row(id));
}

bool ResultTreeRows::Shown(NodeId id) const {
  const result::NodeTree& tree = m_document.Tree();
  if (id == kNoNode || id >= tree.Size()) return false;
  // A child has a row only while its top message shows its children; a message needs only its
  // top-level row.
  if (!tree.IsMessage(id) && RowsOf(tree.TopMessageOf(id)) != Rows::Shown) return false;
  return RowOf(id) >= 0;
}

int ResultTreeRows::ChildRowCount(NodeId id) const {
  const result::NodeTree& tree = m_document.Tree();
  // A message that is not Shown reports no children even when the document has built them, so the
  // count matches what the view has been told.
  if (tree.IsMessage(id) && RowsOf(id) != Rows::Shown) return 0;
  return static_cast<int>(tree.ChildCount(id));
}

bool ResultTreeRows::MayHaveChildRows(NodeId id) const {
  // An unbuilt message answers from its element, without building.
  if (m_document.Tree().IsMessage(id) && RowsOf(id) == Rows::Failed) return false;
  return m_document.MayHaveChildren(id);
}

bool ResultTreeRows::CanBuild(NodeId message) const {
  if (!m_document.Tree().IsMessage(message)) return false;
  // Only Hidden messages qualify; Shown and Failed ones are never built again here.
  return RowsOf(message) == Rows::Hidden && m_document.MayHaveChildren(message);
}

// Ids past m_rows read as Failed, so they are neither built nor expanded.
ResultTreeRows::Rows ResultTreeRows::RowsOf(NodeId message) const {
  // A document reloaded behind the rows' back shows no rows below its messages.
  return message < m_rows.size() ? m_rows[message] : Rows::Failed;
}

}  // namespace viewlogic
