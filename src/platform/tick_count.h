#pragma once
// The millisecond tick count.
#include <cstdint>

namespace platform {

// Milliseconds of the monotonic clock, wrapping at 2^32 (about 49.7 days).
uint32_t TickCount();

}  // namespace platform
