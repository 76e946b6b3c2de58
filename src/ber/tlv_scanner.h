#pragma once

#include "ber/output_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ber {

// The outcome of one scan: the cleaned text the items' data views point into,
// the items with their levels, the two statistics and the status.
struct ScanResult {
  std::unique_ptr<const std::string> text;  // cleaned hex text; stable while the result lives
  std::vector<OutputList> items;
  std::uint32_t inputLength = 0;     // bytes in the cleaned text
  std::uint32_t analysedLength = 0;  // bytes the scan consumed
  DecodeStatus status;
  bool oversized = false;  // more bytes than 32-bit positions can address; nothing scanned
};

// Largest input in bytes: positions in the document are 32-bit.
inline constexpr std::uint64_t kMaxInputBytes = 0xFFFFFFFFu;

// Cleans hex text as typed, splits it into items and gives every item its level.
// Malformed input ends the scan early; an internal failure sets the 601 status.
// Never throws.
ScanResult ScanBer(std::string hexText);

// The item loop alone, on already cleaned text of even length; levels stay 0.
// Returns the analysed length. May throw std::bad_alloc.
std::uint32_t ScanItems(std::string_view cleaned, std::vector<OutputList>& items);

}  // namespace ber
