/*
 * Checks the packing of owner messages. Every ToolMessage carries its code in the low word of
 * wParam, and each Make and Read pair agrees on where the other fields sit. The constants fix the
 * notify message number and the code numbers.
 */
#include "viewlogic/hexgrid/owner_messages.h"

#include <gtest/gtest.h>

namespace {

using namespace viewlogic;

TEST(OwnerMessagesTest, CodeSitsInTheLowWordOfTheFirstParameter) {
  const ToolMessage messages[] = {MakeGoTo(7, true), MakeRange({0x8003, 2, 9}), MakeSplit(true), MakeBitRange(3, 12)};
  const HexGridCode codes[] = {HexGridCode::GoTo, HexGridCode::SetRange, HexGridCode::Split, HexGridCode::BitRange};
  for (size_t i = 0; i < std::size(messages); ++i) {
    // MessageCode keeps the low 16 bits, so 0x800300A2 gives 0xA2.
    EXPECT_EQ(MessageCode(messages[i].wParam), static_cast<uint16_t>(codes[i]));
  }
  EXPECT_EQ(kToolNotifyMessage, 0xA400u);
  EXPECT_EQ(static_cast<int>(HexGridCode::GoTo), 161);
  EXPECT_EQ(static_cast<int>(HexGridCode::BytesPerRow), 163);
  EXPECT_EQ(static_cast<int>(HexGridCode::BitRange), 165);
}

TEST(OwnerMessagesTest, RangeFieldsArePackedAsTheOwnerSendsThem) {
  // The flags go in wParam's high word above the code. The second field goes in lParam's high word
  // and the length in lParam's low word.
  const ToolMessage message = MakeRange(RangeRequest{0x8003, 2, 0xFFFF});
  EXPECT_EQ(message.wParam, 0x800300A2u);
  EXPECT_EQ(static_cast<uint32_t>(message.lParam), 0x0002FFFFu);
  EXPECT_EQ(ReadRange(message), (RangeRequest{0x8003, 2, 0xFFFF}));
  // Raw parameters straight from a sender.
  EXPECT_EQ(ReadRange(ToolMessage{0x000100A2u, 0x00030010}), (RangeRequest{1, 3, 16}));
}

TEST(OwnerMessagesTest, GoToSplitAndBitRangeFields) {
  // GoTo keeps the whole byte index in lParam and the move flag in wParam's high word, so -1
  // survives the round trip.
  EXPECT_EQ(ReadGoTo(ToolMessage{0x000100A1u, 1234}).byteIndex, 1234);
  EXPECT_TRUE(ReadGoTo(ToolMessage{0x000100A1u, 0}).move);
  EXPECT_FALSE(ReadGoTo(ToolMessage{0x000000A1u, 0}).move);
  EXPECT_TRUE(ReadGoTo(MakeGoTo(-1, true)).move);
  EXPECT_EQ(ReadGoTo(MakeGoTo(-1, true)).byteIndex, -1);
  const std::pair<int32_t, bool> split[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  // Only an lParam of exactly 1 turns split on. 0, 2 and -1 all read as off.
  for (auto [value, on] : split) EXPECT_EQ(ReadSplitOn(ToolMessage{0xA4, value}), on) << value;
  EXPECT_TRUE(ReadSplitOn(MakeSplit(true)));
  // The first bit comes from wParam's high word and the bit count from lParam.
  const BitRangeRequest bits = ReadBitRange(ToolMessage{0x000500A5u, 24});
  EXPECT_EQ(bits.firstBit, 5);
  EXPECT_EQ(bits.bitCount, 24);
}

}  // namespace
