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

// What a scan carries from one part of the input to the next, and what it
// knows about where the items read so far may be cut off from the rest.
struct ScanProgress {
  std::uint32_t openIndefinite = 0;  // indefinite-length constructions open
  // Byte offset up to which a definite-length construction read so far covers the input.
  std::uint64_t coveredTo = 0;
  // Items of the list before which nothing can change a level any more: after
  // the last of them no construction was open and none covered bytes ahead.
  std::size_t settledItems = 0;
  // An indefinite-length primitive item whose end-of-contents pair was not in
  // the text yet: its first byte, and the byte its search goes on from.
  std::uint64_t searchItem = UINT64_MAX;
  std::uint64_t searchFrom = 0;
};

enum class ScanEnd {
  Complete,  // the text is used up and it was the end of the input
  Stopped,   // an item failed; it is the last item of the input
  NeedMore,  // the next item may run past the text: give more and scan again
};

// The item loop on part of the input: cleaned hex text from character `pos`
// on, where text[0] is byte `base` of the input. With `final` the text ends
// where the input ends; without it, an item that would need bytes beyond the
// text is not read and the scan asks for more, so that every item comes out
// as a scan of the whole input would give it. Moves `pos` past the items read.
// May throw std::bad_alloc.
ScanEnd ScanItemsFrom(std::string_view text, std::size_t& pos, std::uint32_t base, bool final, ScanProgress& progress,
                      std::vector<OutputList>& items);

}  // namespace ber
