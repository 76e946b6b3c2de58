#pragma once
// The tool notification between the hex grid and its owner. The codes keep their
// numbers so that the protocol stays recognisable; each message travels as a typed,
// synchronous call carrying one of the small requests below.
#include <cstdint>

namespace viewlogic {

// Message number of the tool notification.
inline constexpr uint32_t kToolNotifyMessage = 0xA400;

enum class HexGridCode : uint16_t {
  GoTo = 0xA1,         // owner -> grid: go to a byte; grid -> owner: the cursor byte
  SetRange = 0xA2,     // owner -> grid: the range to highlight
  BytesPerRow = 0xA3,  // grid -> owner: bytes per row after a layout command
  Split = 0xA4,        // grid -> owner: request; owner -> grid: split on (1) or off
  BitRange = 0xA5,     // grid -> owner: request; owner -> grid: first bit and bit count
};

// GoTo: byte index and whether the cursor moves there (a tree click) or only the
// range start (a grid click).
struct GoToRequest {
  int64_t byteIndex = 0;
  bool move = false;

  bool operator==(const GoToRequest&) const = default;
};

// SetRange: range flags (result/highlight_flags.h) with the identifier length in their
// low 12 bits, the length-octets count and the total range length. The lengths are
// carried in full: an item may be longer than 65535 bytes.
struct RangeRequest {
  uint16_t flags = 0;
  int64_t lengthOctets = 0;
  int64_t totalLength = 0;

  bool operator==(const RangeRequest&) const = default;
};

// BitRange: first bit and bit count for the bit view.
struct BitRangeRequest {
  int32_t firstBit = 0;
  int64_t bitCount = 0;

  bool operator==(const BitRangeRequest&) const = default;
};

}  // namespace viewlogic
