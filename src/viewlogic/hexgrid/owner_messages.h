#pragma once
// The tool notification between the hex grid and its owner: one message number, a code
// in the low 16 bits of the first parameter and code-dependent fields around it.
#include <cstdint>

namespace viewlogic {

// Message number of the tool notification.
inline constexpr uint32_t kToolNotifyMessage = 0xA400;

// Codes carried in the low 16 bits of the first parameter.
enum class HexGridCode : uint16_t {
  GoTo = 0xA1,         // owner -> grid: go to a byte; grid -> owner: the cursor byte
  SetRange = 0xA2,     // owner -> grid: the range to highlight
  BytesPerRow = 0xA3,  // grid -> owner: bytes per row after a layout command
  Split = 0xA4,        // grid -> owner: request; owner -> grid: split on (1) or off
  BitRange = 0xA5,     // grid -> owner: request; owner -> grid: first bit and bit count
};

// The two parameters of one message.
struct ToolMessage {
  uint32_t wParam = 0;
  int32_t lParam = 0;
};

// Code in the low 16 bits of the first parameter.
inline uint16_t MessageCode(uint32_t wParam) {
  return static_cast<uint16_t>(wParam & 0xFFFF);
}
// High 16 bits of the first parameter.
inline uint16_t MessageHighWord(uint32_t wParam) {
  return static_cast<uint16_t>(wParam >> 16);
}

// GoTo: byte index and whether the cursor moves there.
struct GoToRequest {
  int32_t byteIndex = 0;
  bool move = false;
};

// SetRange: range flags (result/highlight_flags.h), length-octets count and total range length.
struct RangeRequest {
  uint16_t flags = 0;
  uint16_t lengthOctets = 0;
  uint16_t totalLength = 0;

  bool operator==(const RangeRequest&) const = default;
};

// BitRange: first bit and bit count for the bit view.
struct BitRangeRequest {
  int32_t firstBit = 0;
  int32_t bitCount = 0;
};

// Field readers for incoming messages.
GoToRequest ReadGoTo(ToolMessage message);
RangeRequest ReadRange(ToolMessage message);
bool ReadSplitOn(ToolMessage message);
BitRangeRequest ReadBitRange(ToolMessage message);

// Message builders, as an owner sends them.
ToolMessage MakeGoTo(int32_t byteIndex, bool move);
ToolMessage MakeRange(RangeRequest request);
ToolMessage MakeSplit(bool on);
ToolMessage MakeBitRange(uint16_t firstBit, int32_t bitCount);

}  // namespace viewlogic
