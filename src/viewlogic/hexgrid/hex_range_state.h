#pragma once
// The byte range the owner asks the grid to highlight, with its optional split into
// identifier, length and content octets.
#include <cstdint>
#include <optional>

#include "viewlogic/hexgrid/hex_grid_layout.h"
#include "viewlogic/hexgrid/owner_messages.h"

namespace viewlogic {

// Which colour a highlighted range gets when it is not split.
enum class RangeColourChoice { LightRed, Grey, White, Olive };

// Flag bit 15 chooses grey, otherwise bit 14 white, otherwise bit 13 olive.
RangeColourChoice RangeColourFor(uint16_t flags);

// Range start and end, split parts, colour flags and the Len value.
class HexRangeState {
 public:
  // Sets the range start and returns the cell the cursor goes to. A byte whose row lies
  // past the last row (or before the first) sends the cursor to row 1 and makes the
  // range start 1.
  GridCell GoTo(int64_t byteIndex, const HexGridLayout& layout);
  // Stores the request and recomputes the range end and, with split on, the parts.
  void SetRange(RangeRequest request);
  // Split on applies the last range request again when split was off; returns whether
  // it did (the caller repaints then).
  bool SetSplit(bool on);
  // Back to no split, as the show operation does.
  void ClearSplit() { m_split = false; }
  // The count of bytes the status bar shows as Len.
  void SetLengthShown(int64_t length) { m_lengthShown = length; }

  // Byte index of the first byte of the range.
  int64_t RangeStart() const { return m_rangeStart; }
  // RangeStart + total length - 1; negative means no range.
  int64_t RangeEnd() const { return m_rangeEnd; }
  bool HasRange() const { return m_rangeEnd >= 0; }
  // Whether the parts below colour the range; they are computed only while it is on.
  bool Split() const { return m_split; }
  int64_t IdentifierLength() const { return m_identifierLength; }
  int64_t LengthOctetsLength() const { return m_lengthOctetsLength; }
  int64_t ContentLength() const { return m_contentLength; }
  // Flags of the last range request and the colour they choose.
  uint16_t Flags() const { return m_flags; }
  RangeColourChoice ColourChoice() const { return RangeColourFor(m_flags); }
  // The status bar's Len value.
  int64_t LengthShown() const { return m_lengthShown; }
  // Kept so that turning split on can apply it again.
  std::optional<RangeRequest> LastRequest() const { return m_lastRequest; }
  // First content byte: range start past the identifier and length octets with split
  // on, the range start otherwise.
  int64_t FirstContentByte() const;

 private:
  int64_t m_rangeStart = 0;
  int64_t m_rangeEnd = -1;
  bool m_split = false;
  int64_t m_identifierLength = 0;
  int64_t m_lengthOctetsLength = 0;
  int64_t m_contentLength = 0;
  uint16_t m_flags = 0;
  std::optional<RangeRequest> m_lastRequest;
  int64_t m_lengthShown = 0;
};

}  // namespace viewlogic
