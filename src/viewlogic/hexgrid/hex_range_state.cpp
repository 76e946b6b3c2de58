/*
 * Holds the highlighted range's start, end and split parts. GoTo sets the start, and SetRange then
 * derives the end and, with split on, the part lengths from that stored start, so GoTo must run
 * before the range is applied. SetSplit replays the last request, because the parts are computed
 * only while split is on.
 */
#include "viewlogic/hexgrid/hex_range_state.h"

#include "result/highlight_flags.h"

namespace viewlogic {

// The order of the checks sets the priority: the children flag wins over the others.
RangeColourChoice RangeColourFor(uint16_t flags) {
  if (flags & result::kHasChildrenFlag) return RangeColourChoice::Grey;
  if (flags & result::kBeyondLastNodeFlag) return RangeColourChoice::White;
  if (flags & result::kGapFlag) return RangeColourChoice::Olive;
  return RangeColourChoice::LightRed;
}

GridCell HexRangeState::GoTo(int64_t byteIndex, const HexGridLayout& layout) {
  m_rangeStart = byteIndex;
  const int64_t lastRow = layout.RowCount() - 1;
  // With 25 bytes at 10 per row the last row is 3. Byte 30 lies on row 4, so the cursor goes to
  // {1, 1} and the range start becomes 1.
  if (byteIndex < 0 || byteIndex / layout.BytesPerRow() + 1 > lastRow) {
    m_rangeStart = 1;
    const int column = byteIndex < 0 ? 1 : layout.CellOf(byteIndex).column;
    return GridCell{1, column};
  }
  return layout.CellOf(byteIndex);
}

void HexRangeState::SetRange(RangeRequest request) {
  m_lastRequest = request;
  m_flags = request.flags;
  m_lengthShown = request.totalLength;
  // Start 100 with total 8 gives end 107; a total of 0 with start 0 gives -1, meaning no range.
  m_rangeEnd = m_rangeStart + request.totalLength - 1;
  if (!m_split) return;
  m_identifierLength = request.flags & result::kIdentifierLengthMask;
  m_lengthOctetsLength = request.lengthOctets;
  // Content is what remains after the identifier and length octets.
  m_contentLength = request.totalLength - m_identifierLength - request.lengthOctets;
}

bool HexRangeState::SetSplit(bool on) {
  if (!on) {
    m_split = false;
    return false;
  }
  const bool wasOff = !m_split;
  m_split = true;
  // Replays only when split goes from off to on and a request exists.
  if (!wasOff || !m_lastRequest) return false;
  SetRange(*m_lastRequest);
  return true;
}

int64_t HexRangeState::FirstContentByte() const {
  return m_split ? m_rangeStart + m_identifierLength + m_lengthOctetsLength : m_rangeStart;
}

}  // namespace viewlogic
