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

// `value` / 1000 with 3 decimals, e.g. 2394 -> "2" and "394".
struct FixedThousandths {
  std::string integral;
  std::string fraction;
};

FixedThousandths SplitThousandths(uint64_t value) {
  std::string fraction = std::to_string(value % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return {std::to_string(value / 1000), fraction};
}

// Decimal digits of `value` rounded half up to `keep` leading digits, the rest zero.
uint64_t RoundToLeadingDigits(uint64_t value, int digits, int keep) {
  uint64_t scale = 1;
  for (int i = keep; i < digits; ++i) scale *= 10;
  return (value + scale / 2) / scale * scale;
}

int DecimalDigits(uint64_t value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

// The general format's scientific form: `significant` digits with trailing zeros
// dropped, "E" and an exponent of at least three digits.
std::string ScientificText(uint64_t mhz, int significant, char decimalPoint) {
  const int digits = DecimalDigits(mhz);
  std::string mantissa = std::to_string(RoundToLeadingDigits(mhz, digits, significant));
  int exponent = digits - 1 - 3;
  if (static_cast<int>(mantissa.size()) > digits) ++exponent;  // 99999.5 -> 100000
  mantissa.resize(significant);
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  std::string text = mantissa.substr(0, 1);
  if (mantissa.size() > 1) text += decimalPoint + mantissa.substr(1);
  std::string exponentText = std::to_string(exponent);
  exponentText.insert(0, exponentText.size() < 3 ? 3 - exponentText.size() : 0, '0');
  return text + "E" + exponentText;
}

// MHz / 1000 as a fixed text with 3 decimals after rounding to 5 significant
// digits; more than 5 integral digits switch to the scientific form.
std::string GigahertzText(uint32_t mhz, char decimalPoint) {
  constexpr int kPrecision = 5;
  constexpr int kDecimals = 3;
  const uint64_t rounded = RoundToLeadingDigits(mhz, DecimalDigits(mhz), kPrecision);
  if (DecimalDigits(rounded) - kDecimals > kPrecision) {
    return ScientificText(mhz, kPrecision, decimalPoint);
  }
  const FixedThousandths parts = SplitThousandths(rounded);
  return parts.integral + decimalPoint + parts.fraction;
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

std::string ProcessorLine(const std::optional<std::string>& vendor, uint32_t mhz,
                          char decimalPoint) {
  if (!vendor) return "on a not identified processor";
  return "on a '" + *vendor + "' processor at ~" + GigahertzText(mhz, decimalPoint) + " GHz";
}

}  // namespace platform
