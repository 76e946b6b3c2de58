#pragma once
// The about box's description of the processor the program runs on.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The 12-character vendor string of CPUID leaf 0; none where there is no CPUID.
std::optional<std::string> ProcessorVendor();

// Time-stamp counter ticks over about 500 ms, taken modulo 2^32, in MHz (rounded);
// none without a time-stamp counter. Blocks for about half a second.
std::optional<uint32_t> MeasureClockMHz();

// MHz from a counter difference over 500 ms: the difference modulo 2^32 / 500000, rounded.
uint32_t MHzFromTicks(uint64_t ticksIn500ms);

// "on a '" + vendor + "' processor at ~" + GHz + " GHz", or "on a not identified
// processor" without a vendor. `decimalPoint` is the user's decimal separator.
std::string ProcessorLine(const std::optional<std::string>& vendor, uint32_t mhz, char decimalPoint);

}  // namespace platform
