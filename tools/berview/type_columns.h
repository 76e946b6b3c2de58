#pragma once

#include "asn1/module_set.h"
#include "asn1/type_matcher.h"
#include "result/result_document.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace berview {

// The Field, Type, Named value and Mismatch cells of --modules: each message matched
// against one type, or against the type the guess ranks first. The last message asked
// for is kept, so a walk in pre-order matches each message once.
class TypeColumns {
 public:
  // Receives a note for the user (a tie in a guess), once per message.
  using Note = std::function<void(const std::string&)>;

  // With a null type each message's type is guessed.
  TypeColumns(const asn1::ModuleSet& set, const asn1::Type* type, Note note);

  // The match of a node; null for a node no match covers.
  const asn1::ItemMatch* MatchOf(const result::ResultDocument& document, result::NodeId id);

 private:
  const asn1::ItemMatch* Lookup(const result::ResultDocument& document, result::NodeId id);
  // The match of a node of the message matched last; null for other nodes.
  const asn1::ItemMatch* Find(result::NodeId id) const;
  void MatchMessage(const result::ResultDocument& document, result::NodeId message);

  asn1::TypeMatcher m_matcher;
  const asn1::Type* m_type;
  Note m_note;
  result::NodeId m_message = result::kNoNode;
  // The node asked for last and its match: each row asks four times.
  result::NodeId m_lastNode = result::kNoNode;
  const asn1::ItemMatch* m_lastMatch = nullptr;
  asn1::ItemTree m_items;
  std::vector<result::NodeId> m_nodes;
  asn1::MatchResult m_result;
  // Item of each node of the message: dense from m_firstNode when the ids lie close.
  result::NodeId m_firstNode = 0;
  std::vector<std::uint32_t> m_dense;
  std::unordered_map<result::NodeId, std::uint32_t> m_sparse;
  std::vector<bool> m_noted;
};

}  // namespace berview
