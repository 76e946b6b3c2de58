/*
 * Milliseconds of steady_clock since its epoch, cut down to 32 bits.
 */
#include "platform/tick_count.h"

#include <chrono>

namespace platform {

uint32_t TickCount() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
  // Going through uint64_t keeps the low 32 bits, so the count wraps to 0 after 4294967295.
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

}  // namespace platform
