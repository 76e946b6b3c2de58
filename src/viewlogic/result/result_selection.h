#pragma once
// The result window's selection: where a selection comes from, what it changes, and
// the one record of the focused, selected and current nodes that the tree's rows,
// the tool windows and the commands read.
#include <cstdint>
#include <optional>
#include <string>

#include "result/input_link.h"
#include "result/node_tree.h"
#include "viewlogic/hexgrid/owner_messages.h"

namespace viewlogic {

// Where a selection comes from.
enum class SelectionSource {
  Tree,       // the user moved the tree's current row or clicked it
  Search,     // a search hit
  GoTo,       // the go-to dialog's message
  Step,       // stepping by message or by node kind
  Mark,       // Go To Mark
  Filter,     // the first node left after a filter hid the focused one
  Command,    // Expand All, Expand and Collapse Message
  InputData,  // the Input Data window opens on the current node
};

// What the grid is told for a highlight: GoTo, then SetRange.
struct GridHighlight {
  GoToRequest goTo;
  RangeRequest range;
  bool operator==(const GridHighlight&) const = default;
};
// A highlight as grid requests; none clears the range (range start 0, no range).
GridHighlight GridHighlightFor(const std::optional<result::Highlight>& highlight);

// What the open tool windows show for a node; each is set only while its window is on.
struct NodeDetails {
  std::optional<std::string> valueText;
  std::optional<std::string> addInfoText;
  std::optional<GridHighlight> highlight;
};

// What a selection changes, for the window to show.
struct SelectionChange {
  // The node's message is built first (busy, with the progress window); then the
  // selection is made again.
  bool buildMessage = false;
  // The node the tree's current row is on; none clears it.
  result::NodeId focus = result::kNoNode;
  // The Input Data window takes the input of the node's message first.
  bool takeMessageInput = false;
  NodeDetails details;
};

// What a byte reported by the grid selects.
struct ByteSelection {
  // A message could not be built: the window reports it and closes. Cancelled when the
  // builder refused (it reported its failure itself, or the window is closing).
  result::LoadStatus status = result::LoadStatus::Ok;
  // False when nothing changes: no node holds the byte, or the grid's cursor was there already.
  bool found = false;
  // The node whose row is brought into view; the focus stays off it after a click in a gap.
  result::NodeId node = result::kNoNode;
  // Expanded when collapsed: the node's pre-order predecessor.
  result::NodeId expand = result::kNoNode;
  // The click lay outside every node: no row is focused or selected.
  bool deselect = false;
  // Where the grid highlights: the clicked item, or the gap.
  GridHighlight highlight;
  NodeDetails details;
};

// The focused row (the tree's current row), the selected row (drawn selected) and the
// current node (whose message the input shows); a click in a gap keeps the current node
// with no row focused or selected.
class ResultSelection {
 public:
  result::NodeId Focused() const { return m_focused; }
  result::NodeId Selected() const { return m_selected; }
  result::NodeId Current() const { return m_current; }
  std::int32_t MessageNo() const { return m_messageNo; }

  // Each returns the node that lost the state (none when nothing changed).
  result::NodeId SetFocused(result::NodeId id) { return Move(m_focused, id); }
  result::NodeId SetSelected(result::NodeId id) { return Move(m_selected, id); }
  void SetCurrent(result::NodeId id, std::int32_t messageNo) {
    m_current = id;
    m_messageNo = messageNo;
  }
  void SetMessageNo(std::int32_t messageNo) { m_messageNo = messageNo; }
  // A new load: nothing focused, selected or current.
  void Clear() { *this = ResultSelection{}; }

  // The grid reported its cursor at position: false when the cursor stood there already
  // (the grid echoes a move the window asked for); the position is kept.
  bool GridCursorMoved(std::int64_t position);
  // The window moved the grid's cursor (a highlight that selects its first byte).
  void GridCursorAt(std::int64_t position) { m_gridCursor = position; }
  // The grid took new data: its cursor is not known.
  void ForgetGridCursor() { m_gridCursor = -1; }

 private:
  static result::NodeId Move(result::NodeId& holder, result::NodeId id);

  result::NodeId m_focused = result::kNoNode;
  result::NodeId m_selected = result::kNoNode;
  result::NodeId m_current = result::kNoNode;
  std::int32_t m_messageNo = 0;
  std::int64_t m_gridCursor = -1;
};

}  // namespace viewlogic
