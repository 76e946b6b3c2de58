/*
 * Matches the nodes of one message at a time against an ASN.1 type and answers per-node lookups
 * from that single match. MatchOf keeps the last node and its answer. Lookup first asks Find about
 * the message matched last, and only on a miss walks up to the node's top message and calls
 * MatchMessage. MatchMessage rebuilds the items, picks the given or the guessed type, runs the
 * matcher and builds a node-to-item index. Each rematch clears m_result, so any match pointer
 * handed out before it stops being valid.
 */
#include "type_columns.h"

#include "asn1/type_guess.h"
#include "names/document_items.h"

#include <algorithm>

namespace berview {

namespace {

// Marks a node with no item; Find's bound check against m_result.items turns it into null.
constexpr std::uint32_t kNoItem = UINT32_MAX;

}  // namespace

TypeColumns::TypeColumns(const asn1::ModuleSet& set, const asn1::Type* type, Note note)
    : m_matcher(set, names::DatabaseOidName), m_type(type), m_note(std::move(note)) {}

const asn1::ItemMatch* TypeColumns::MatchOf(const result::ResultDocument& document, result::NodeId id) {
  // The four --modules cells of a row ask for the same node in turn; only the first of them does
  // the lookup.
  if (id == m_lastNode && id != result::kNoNode) return m_lastMatch;
  m_lastNode = id;
  m_lastMatch = Lookup(document, id);
  return m_lastMatch;
}

const asn1::ItemMatch* TypeColumns::Lookup(const result::ResultDocument& document, result::NodeId id) {
  if (id == result::kNoNode) return nullptr;
  // A node of the message matched last needs no walk up to its message.
  if (const asn1::ItemMatch* match = Find(id)) return match;
  const result::NodeId message = document.Tree().TopMessageOf(id);
  // The node's message is already matched and holds no item for it, so matching again would give
  // the same answer.
  if (message == m_message) return nullptr;
  MatchMessage(document, message);
  return Find(id);
}

const asn1::ItemMatch* TypeColumns::Find(result::NodeId id) const {
  if (m_message == result::kNoNode) return nullptr;
  std::uint32_t item = kNoItem;
  // Item 0 is the message node itself; the index below maps descendants to items 1 and up.
  if (id == m_message) {
    item = 0;
  } else if (!m_dense.empty()) {
    // The first test keeps id - m_firstNode from going below zero.
    if (id >= m_firstNode && id - m_firstNode < m_dense.size()) item = m_dense[id - m_firstNode];
  } else if (auto found = m_sparse.find(id); found != m_sparse.end()) {
    item = found->second;
  }
  return item < m_result.items.size() ? &m_result.items[item] : nullptr;
}

void TypeColumns::MatchMessage(const result::ResultDocument& document, result::NodeId message) {
  // Set before the early returns, so a message with no items or no type is not matched again on
  // every lookup.
  m_message = message;
  names::BuildMessageItems(document, message, m_items, m_nodes);
  m_dense.clear();
  m_sparse.clear();
  m_result.items.clear();
  if (m_items.Size() == 0) return;

  const asn1::Type* type = m_type;
  if (type == nullptr) {
    const asn1::TypeGuess guess = asn1::GuessType(m_matcher, m_items);
    type = guess.Best();
    // Grown to cover this message, so its tie is noted once even if it is matched again after
    // another message.
    if (m_noted.size() <= message) m_noted.resize(message + 1, false);
    if (guess.IsTie() && !m_noted[message]) {
      m_noted[message] = true;
      std::string names;
      // With two types tied at the top, this gives "A, B".
      for (std::size_t i = 0; i < guess.tiedAtTop; ++i) names += (i ? ", " : "") + guess.ranking[i].type->name;
      m_note("message " + std::to_string(message + 1) + ": the guess is a tie between " + names + "; named as " +
             guess.ranking.front().type->name);
    }
    if (type == nullptr) return;
  }
  m_matcher.Match(m_items, *type, m_result);

  // The message node's id lies among the messages, its descendants' ids after them.
  if (m_nodes.size() < 2) return;
  const auto [low, high] = std::minmax_element(m_nodes.begin() + 1, m_nodes.end());
  const std::size_t span = static_cast<std::size_t>(*high - *low) + 1;
  // Example: 10 nodes with descendant ids from 100 to 150 give a span of 51, which is no more than
  // 4 * 10 + 64 = 104, so a 51-entry table is used; ids from 100 to 1000 go to the hash map.
  if (span <= 4 * m_nodes.size() + 64) {
    m_firstNode = *low;
    // Ids in the span that belong to no node stay kNoItem.
    m_dense.assign(span, kNoItem);
    for (std::uint32_t i = 1; i < m_nodes.size(); ++i) m_dense[m_nodes[i] - m_firstNode] = i;
    return;
  }
  for (std::uint32_t i = 1; i < m_nodes.size(); ++i) m_sparse.emplace(m_nodes[i], i);
}

}  // namespace berview
