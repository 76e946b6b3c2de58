#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "asn1/tag.h"

namespace asn1 {

// One identifier-length-contents item of a decoded PDU, as the matcher sees it: the
// decoder's document and the scanner's item list both turn into this.
struct Item {
  TagClass tagClass = TagClass::Universal;
  std::uint32_t number = 0;
  // The document names universal numbers 11 to 15 and 28 alike ("RESERVED"): such an
  // item carries any of them.
  bool anyReservedUniversal = false;
  bool constructed = false;
  bool indefinite = false;
  // The contents run past the end of the input or of the enclosing item.
  bool broken = false;
  // Offsets in the input: first identifier octet, first contents octet; contents length.
  std::uint64_t headerOffset = 0;
  std::uint64_t contentOffset = 0;
  std::uint64_t contentLength = 0;
  // Primitive contents as hex digits (blanks allowed), a view into the adapter's data;
  // shorter than the contents for a broken item.
  std::string_view contentHex;
  // Pre-order index one past the item's last descendant: the first child is the next
  // item, each further child starts where its elder sibling's subtree ends.
  std::uint32_t subtreeEnd = 0;
};

// The items of one PDU in pre-order; item 0 is the PDU itself.
class ItemTree {
 public:
  // Appends an item as the last child of the innermost open item and opens it.
  std::uint32_t Open(const Item& item);
  // Closes the innermost open item: its subtree ends here.
  void Close();
  // Empties the tree for the next PDU, keeping its storage.
  void Clear();

  std::uint32_t Size() const { return static_cast<std::uint32_t>(m_items.size()); }
  const Item& At(std::uint32_t index) const { return m_items[index]; }
  Item& At(std::uint32_t index) { return m_items[index]; }

  // Children of an item: FirstChild, then NextSibling until End(parent).
  static std::uint32_t FirstChild(std::uint32_t index) { return index + 1; }
  std::uint32_t NextSibling(std::uint32_t index) const { return m_items[index].subtreeEnd; }
  std::uint32_t End(std::uint32_t index) const { return m_items[index].subtreeEnd; }
  std::uint32_t ChildCount(std::uint32_t index) const;

 private:
  std::vector<Item> m_items;
  std::vector<std::uint32_t> m_open;
};

}  // namespace asn1
