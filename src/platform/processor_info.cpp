#include "platform/processor_info.h"

#include <chrono>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif
#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace platform {
namespace {

constexpr uint64_t kTicksPerMHz = 500000;  // ticks of 1 MHz over 500 ms

int DecimalDigits(uint64_t value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

// `value` rounded half up to its `keep` leading decimal digits, the rest zero.
uint64_t RoundToLeadingDigits(uint64_t value, int keep) {
  uint64_t scale = 1;
  for (int i = keep; i < DecimalDigits(value); ++i) scale *= 10;
  return (value + scale / 2) / scale * scale;
}

// The GHz text follows Delphi's FloatToStrF(MHz / 1000, ffFixed, 5, 3): the value
// is rounded to 5 significant digits, then written with 3 decimals, zeros filling
// the places past those digits ("123.460"). When more than 5 digits stand before
// the point, the general format takes over: the 5 digits without trailing zeros
// and an exponent of at least 3 digits ("4.295E006"). The rounding works on the
// exact decimal value, half up. A measured rate (at most 8590 MHz) always gives
// "d.ddd".
constexpr int kPrecision = 5;
constexpr int kDecimals = 3;

std::string ScientificText(uint64_t rounded, char decimalPoint) {
  std::string mantissa = std::to_string(rounded).substr(0, kPrecision);
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  std::string text = mantissa.substr(0, 1);
  if (mantissa.size() > 1) text += decimalPoint + mantissa.substr(1);
  std::string exponent = std::to_string(DecimalDigits(rounded) - 1 - kDecimals);
  if (exponent.size() < 3) exponent.insert(0, 3 - exponent.size(), '0');
  return text + "E" + exponent;
}

std::string GigahertzText(uint32_t mhz, char decimalPoint) {
  const uint64_t rounded = RoundToLeadingDigits(mhz, kPrecision);
  if (DecimalDigits(rounded) - kDecimals > kPrecision) return ScientificText(rounded, decimalPoint);
  std::string fraction = std::to_string(rounded % 1000);
  fraction.insert(0, kDecimals - fraction.size(), '0');
  return std::to_string(rounded / 1000) + decimalPoint + fraction;
}

}  // namespace

std::optional<std::string> ProcessorVendor() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned int eax = 0;
  unsigned int ebx = 0;
  unsigned int ecx = 0;
  unsigned int edx = 0;
  if (__get_cpuid_max(0, nullptr) == 0) return std::nullopt;
  __cpuid(0, eax, ebx, ecx, edx);
  std::string vendor;
  for (const unsigned int reg : {ebx, edx, ecx}) {
    for (int shift = 0; shift < 32; shift += 8) {
      vendor += static_cast<char>((reg >> shift) & 0xFF);
    }
  }
  return vendor;
#else
  return std::nullopt;
#endif
}

std::optional<uint32_t> MeasureClockMHz() {
#if defined(__x86_64__)
  // No priority raise: real-time scheduling needs privileges a desktop user lacks.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const uint64_t start = __rdtsc();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const uint64_t end = __rdtsc();
  return MHzFromTicks(end - start);
#else
  return std::nullopt;
#endif
}

uint32_t MHzFromTicks(uint64_t ticksIn500ms) {
  const uint64_t ticks = ticksIn500ms & 0xFFFFFFFFu;
  return static_cast<uint32_t>((ticks + kTicksPerMHz / 2) / kTicksPerMHz);
}

std::string ProcessorLine(const std::optional<std::string>& vendor, uint32_t mhz, char decimalPoint) {
  if (!vendor) return "on a not identified processor";
  return "on a '" + *vendor + "' processor at ~" + GigahertzText(mhz, decimalPoint) + " GHz";
}

}  // namespace platform
