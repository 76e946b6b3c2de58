#include "ber/level_pass.h"

#include <algorithm>
#include <cstdint>

namespace ber {
namespace {

// Index one past the last item a definite-length constructed item at `at` covers.
// consumed[k] is the sum of struclen over items [0, k); it grows strictly
// because every item consumes at least its identifier octet.
std::size_t DefiniteExtentEnd(const std::vector<std::uint64_t>& consumed, std::size_t at, std::uint32_t length) {
  const std::size_t count = consumed.size() - 1;
  if (length == 0) return at + 1;
  const std::uint64_t target = consumed[at + 1] + length;
  // At most `length` items can be needed, so the search window stays small.
  const std::size_t last = std::min<std::size_t>(count, at + 1 + length);
  const auto first = consumed.begin() + static_cast<std::ptrdiff_t>(at + 2);
  const auto stop = consumed.begin() + static_cast<std::ptrdiff_t>(last + 1);
  const auto hit = std::lower_bound(first, stop, target);
  if (hit == stop) return count;
  return static_cast<std::size_t>(hit - consumed.begin());
}

}  // namespace

void AssignLevels(std::vector<OutputList>& items) {
  AssignLevels(std::span<OutputList>(items));
}

void AssignLevels(std::span<OutputList> items) {
  const std::size_t count = items.size();
  if (count == 0) return;

  std::vector<std::uint64_t> consumed(count + 1, 0);
  std::uint32_t maxEoc = 0;
  for (std::size_t k = 0; k < count; ++k) {
    consumed[k + 1] = consumed[k] + items[k].struclen;
    maxEoc = std::max(maxEoc, items[k].eoclevel);
  }

  // Each constructed item covers one contiguous run of the items after it;
  // a difference array turns the runs into per-item counts.
  std::vector<std::int32_t> delta(count + 1, 0);
  // nextEoc[e]: the nearest end-of-contents item with eoclevel e to the right.
  std::vector<std::size_t> nextEoc(std::size_t{maxEoc} + 1, count);
  for (std::size_t k = count; k-- > 0;) {
    const OutputList& item = items[k];
    if (item.IsEndOfContents()) {
      nextEoc[item.eoclevel] = k;
      continue;
    }
    if (item.type != 1) continue;
    const std::size_t end = item.indefinite ? nextEoc[item.eoclevel] : DefiniteExtentEnd(consumed, k, item.length);
    if (end > k + 1) {
      ++delta[k + 1];
      --delta[end];
    }
  }

  std::int32_t level = 0;
  for (std::size_t k = 0; k < count; ++k) {
    level += delta[k];
    items[k].level = level;
  }
}

}  // namespace ber
