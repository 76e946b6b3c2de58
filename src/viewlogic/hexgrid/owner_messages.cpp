/*
 * Encodes and decodes the tool notification's parameters. wParam carries the code in its low 16
 * bits and a code-specific value in its high 16 bits. lParam carries the byte index, the packed
 * lengths, the split switch or the bit count. Each Make function builds what the matching Read
 * function takes apart.
 */
#include "viewlogic/hexgrid/owner_messages.h"

namespace viewlogic {

namespace {

uint32_t Pack(HexGridCode code, uint16_t high) {
  // Pack(SetRange, 0x0003) gives 0x000300A2.
  return (static_cast<uint32_t>(high) << 16) | static_cast<uint16_t>(code);
}

}  // namespace

GoToRequest ReadGoTo(ToolMessage message) {
  // Any nonzero high word means the cursor moves.
  return GoToRequest{message.lParam, MessageHighWord(message.wParam) != 0};
}

RangeRequest ReadRange(ToolMessage message) {
  const auto bits = static_cast<uint32_t>(message.lParam);
  // The upper half of lParam is the length-octets count, the lower half the total length.
  return RangeRequest{MessageHighWord(message.wParam), static_cast<uint16_t>(bits >> 16),
                      static_cast<uint16_t>(bits & 0xFFFF)};
}

bool ReadSplitOn(ToolMessage message) {
  // Only exactly 1 means on.
  return message.lParam == 1;
}

BitRangeRequest ReadBitRange(ToolMessage message) {
  return BitRangeRequest{MessageHighWord(message.wParam), message.lParam};
}

ToolMessage MakeGoTo(int32_t byteIndex, bool move) {
  return ToolMessage{Pack(HexGridCode::GoTo, move ? 1 : 0), byteIndex};
}

ToolMessage MakeRange(RangeRequest request) {
  // Length octets go to the upper half and the total length to the lower half, as ReadRange reads
  // them.
  const uint32_t bits = (static_cast<uint32_t>(request.lengthOctets) << 16) | request.totalLength;
  return ToolMessage{Pack(HexGridCode::SetRange, request.flags), static_cast<int32_t>(bits)};
}

ToolMessage MakeSplit(bool on) {
  return ToolMessage{Pack(HexGridCode::Split, 0), on ? 1 : 0};
}

ToolMessage MakeBitRange(uint16_t firstBit, int32_t bitCount) {
  return ToolMessage{Pack(HexGridCode::BitRange, firstBit), bitCount};
}

}  // namespace viewlogic
