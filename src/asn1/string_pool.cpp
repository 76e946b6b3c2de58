/*
 * Stores each distinct text once and returns a view of the stored copy.
 */
#include "asn1/string_pool.h"

namespace asn1 {

std::string_view StringPool::Intern(std::string_view text) {
  auto found = m_texts.find(text);
  if (found == m_texts.end()) found = m_texts.emplace(text).first;
  return *found;
}

}  // namespace asn1
