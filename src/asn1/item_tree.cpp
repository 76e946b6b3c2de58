/*
 * Builds the pre-order item list with a stack of open items. Open appends an item as a provisional
 * leaf and Close fixes its subtree end. ChildCount hops from sibling to sibling through those
 * ends.
 */
#include "asn1/item_tree.h"

namespace asn1 {

std::uint32_t ItemTree::Open(const Item& item) {
  const auto index = static_cast<std::uint32_t>(m_items.size());
  m_items.push_back(item);
  // Open A, Open B, Close, Close leaves B ending at 2 and A ending at 2.
  m_items.back().subtreeEnd = index + 1;
  m_open.push_back(index);
  return index;
}

void ItemTree::Close() {
  if (m_open.empty()) return;
  m_items[m_open.back()].subtreeEnd = static_cast<std::uint32_t>(m_items.size());
  m_open.pop_back();
}

void ItemTree::Clear() {
  m_items.clear();
  m_open.clear();
}

std::uint32_t ItemTree::ChildCount(std::uint32_t index) const {
  std::uint32_t count = 0;
  for (std::uint32_t child = FirstChild(index); child < End(index); child = NextSibling(child)) ++count;
  return count;
}

}  // namespace asn1
