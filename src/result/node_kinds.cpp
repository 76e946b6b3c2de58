/*
 * Maps name-path indices to kind numbers lazily. The first query of an index builds its text,
 * strips "_###" and looks that text up. Kind numbers are handed out in the order stripped texts
 * first appear.
 */
#include "result/node_kinds.h"

namespace result {

namespace {
constexpr std::uint32_t kUnknown = UINT32_MAX;
}  // namespace

std::uint32_t NodeKinds::KindOf(std::uint32_t nameIndex) {
  if (nameIndex >= m_kindOfIndex.size()) {
    // Indices beyond the stored paths get kUnknown without growing the table; any other index
    // grows the table to the current path count.
    if (nameIndex >= m_paths.Size()) return kUnknown;
    m_kindOfIndex.resize(m_paths.Size(), kUnknown);
  }
  std::uint32_t& kind = m_kindOfIndex[nameIndex];
  if (kind == kUnknown) {
    const auto next = static_cast<std::uint32_t>(m_kindOfPath.size());
    // try_emplace keeps the number already given when the stripped text was seen before, so
    // "A.B_###" and "A.B" share one kind.
    kind = m_kindOfPath.try_emplace(StripValueSuffix(m_paths.Text(nameIndex)), next).first->second;
  }
  return kind;
}

void NodeKinds::Clear() {
  m_kindOfIndex.clear();
  m_kindOfPath.clear();
}

}  // namespace result
