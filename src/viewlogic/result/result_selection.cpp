/*
 * Turns an optional highlight into grid requests and keeps the selection's state setters that
 * report changes.
 */
#include "viewlogic/result/result_selection.h"

namespace viewlogic {

GridHighlight GridHighlightFor(const std::optional<result::Highlight>& highlight) {
  // No highlight gives value-initialised requests, which clear the grid's range.
  if (!highlight) return {};
  const result::Highlight& h = *highlight;
  return {{h.range.offset, h.select}, {static_cast<uint16_t>(h.headerWord), h.lengthFieldSize, h.range.length}};
}

bool ResultSelection::GridCursorMoved(std::int64_t position) {
  // Example: after GridCursorAt(40), the grid's echo of 40 returns false.
  if (position == m_gridCursor) return false;
  m_gridCursor = position;
  return true;
}

result::NodeId ResultSelection::Move(result::NodeId& holder, result::NodeId id) {
  // kNoNode also comes back when the holder was empty before the change.
  if (holder == id) return result::kNoNode;
  const result::NodeId old = holder;
  holder = id;
  return old;
}

}  // namespace viewlogic
