/*
 * Records a right-click byte range by byte index. The first click sets the anchor, and each later
 * click moves the end. First and Last order the two, so a range marked backwards reads the same.
 */
#include "viewlogic/hexgrid/mouse_range.h"

#include <algorithm>

namespace viewlogic {

void MouseRange::Clear() {
  *this = MouseRange{};
}

void MouseRange::Click(int64_t byteIndex) {
  if (!m_hasAnchor) {
    // The end equals the anchor, so First..Last covers that single byte before the range is
    // complete.
    m_anchor = m_end = byteIndex;
    m_hasAnchor = true;
    return;
  }
  // Later clicks keep the anchor and replace only the end.
  m_end = byteIndex;
  m_complete = true;
}

int64_t MouseRange::First() const {
  return std::min(m_anchor, m_end);
}

int64_t MouseRange::Last() const {
  return std::max(m_anchor, m_end);
}

int64_t MouseRange::Length() const {
  return m_hasAnchor ? Last() - First() + 1 : 0;
}

bool MouseRange::Contains(int64_t byteIndex) const {
  return m_hasAnchor && byteIndex >= First() && byteIndex <= Last();
}

}  // namespace viewlogic
