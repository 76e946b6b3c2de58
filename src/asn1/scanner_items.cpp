/*
 * Turns the flat, level-numbered output of the BER scanner into a nested ItemTree for one
 * top-level element.
 */
#include "asn1/scanner_items.h"

namespace asn1 {

// Starts at first and stops at the next level-0 entry, returning its index so that callers can
// continue from there; end-of-contents markers produce no item.
std::size_t BuildScannedItems(const std::vector<ber::OutputList>& scanned, std::size_t first, ItemTree& items) {
  items.Clear();
  std::size_t open = 0;
  std::size_t at = first;
  for (; at < scanned.size(); ++at) {
    const ber::OutputList& entry = scanned[at];
    if (at > first && entry.level == 0) break;
    if (entry.IsEndOfContents()) continue;
    // With levels 0, 1, 2, 1, two items close before the last entry opens, so it becomes a sibling
    // of the first level-1 item.
    for (; open > static_cast<std::size_t>(entry.level); --open) items.Close();
    Item item;
    // Only the low two bits hold the tag class.
    item.tagClass = static_cast<TagClass>(entry.tagClass & 3);
    item.number = static_cast<std::uint32_t>(entry.number);
    item.constructed = entry.type == 1;
    item.indefinite = entry.indefinite;
    item.broken = !entry.dataflag;
    item.headerOffset = entry.pclass;
    item.contentOffset = entry.pdata;
    item.contentLength = entry.length;
    item.contentHex = entry.data;
    items.Open(item);
    ++open;
  }
  for (; open > 0; --open) items.Close();
  return at;
}

}  // namespace asn1
