#pragma once
// The byte range the user marks with right clicks: an anchor, then an end.
#include <cstdint>

namespace viewlogic {

// Anchor and end as byte indices, so the range reads the same at 10 or 16 per row.
class MouseRange {
 public:
  // Forgets anchor and end.
  void Clear();
  // The first click sets the anchor; each one after it sets the end.
  void Click(int64_t byteIndex);

  // Anchor set; complete once an end is set too.
  bool HasAnchor() const { return m_hasAnchor; }
  bool IsComplete() const { return m_complete; }
  // First and last byte in reading order; the anchor alone while incomplete.
  int64_t First() const;
  int64_t Last() const;
  // Bytes from First to Last; 0 without an anchor.
  int64_t Length() const;
  // True for the bytes the range paints: anchor alone, or First..Last once complete.
  bool Contains(int64_t byteIndex) const;

 private:
  int64_t m_anchor = 0;
  int64_t m_end = 0;
  bool m_hasAnchor = false;
  bool m_complete = false;
};

}  // namespace viewlogic
