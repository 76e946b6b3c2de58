/*
 * Tests the pure parts of the processor description: turning a tick count into MHz and building
 * the processor line from a vendor and an MHz value. On x86-64 only, it also tests the live vendor
 * query and the clock measurement.
 */
#include "platform/processor_info.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TicksRow {
  uint64_t ticks;
  uint32_t mhz;
};

TEST(ProcessorInfoTest, MHzFromTicksRoundsTheLow32Bits) {
  // 2^32; the rows add multiples of it to show that only the low 32 bits of the tick count are
  // used.
  constexpr uint64_t kWrap = uint64_t{1} << 32;
  // The rows fit MHz = low 32 bits / 500000, rounded half up. 1197000000 gives 2394, 250000 gives
  // exactly 0.5 and so 1, and 0xFFFFFFFF gives 8589.93 and so 8590.
  const TicksRow rows[] = {
      {0, 0},
      {249999, 0},
      {250000, 1},  // half rounds up
      {1197000000, 2394},
      {1197249999, 2394},
      {1197250000, 2395},
      {0xFFFFFFFFu, 8590},
      {kWrap + 1197000000, 2394},  // counter difference above 2^32 wraps
      {kWrap, 0},
      {3 * kWrap + 500000, 1},
  };
  for (const TicksRow& row : rows) {
    EXPECT_EQ(platform::MHzFromTicks(row.ticks), row.mhz) << row.ticks;
  }
}

struct LineRow {
  uint32_t mhz;
  char decimalPoint;
  const char* ghz;
};

TEST(ProcessorInfoTest, ProcessorLineShowsGigahertzWithThreeDecimals) {
  // GHz is MHz divided by 1000 with three decimals and the given decimal point, so 2394 becomes
  // 2.394 or 2,394.
  const LineRow rows[] = {
      {2394, '.', "2.394"},
      {2394, ',', "2,394"},
      {0, '.', "0.000"},
      {7, '.', "0.007"},
      {999, '.', "0.999"},
      {3000, '.', "3.000"},
      {8590, '.', "8.590"},
      {12345, '.', "12.345"},
      {99999, '.', "99.999"},
      // Beyond 5 significant digits the value is rounded, then padded with zeros.
      {123456, '.', "123.460"},
      {123454, '.', "123.450"},
      {99999999, '.', "1E005"},
      {12345678, ',', "12346,000"},
      // More than 5 integral digits: scientific form.
      {123456789, '.', "1.2346E005"},
      {4294967295u, ',', "4,295E006"},
  };
  for (const LineRow& row : rows) {
    EXPECT_EQ(platform::ProcessorLine(std::string("GenuineIntel"), row.mhz, row.decimalPoint),
              std::string("on a 'GenuineIntel' processor at ~") + row.ghz + " GHz")
        << row.mhz;
  }
}

TEST(ProcessorInfoTest, NoVendorMeansNotIdentified) {
  // Without a vendor the line has no clock figure at all.
  EXPECT_EQ(platform::ProcessorLine(std::nullopt, 2394, '.'), "on a not identified processor");
}

#if defined(__x86_64__)
TEST(ProcessorInfoTest, VendorIsTwelveCharactersOnX86) {
  const std::optional<std::string> vendor = platform::ProcessorVendor();
  ASSERT_TRUE(vendor.has_value());
  EXPECT_EQ(vendor->size(), 12u);
  for (const char c : *vendor) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << *vendor;
}

TEST(ProcessorInfoTest, ClockIsMeasuredOnX86) {
  // Only checks that a positive value is measured, since the actual frequency depends on the
  // machine.
  const std::optional<uint32_t> mhz = platform::MeasureClockMHz();
  ASSERT_TRUE(mhz.has_value());
  EXPECT_GT(*mhz, 0u);
}
#endif

}  // namespace
