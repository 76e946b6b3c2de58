#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "asn1/item_match.h"
#include "asn1/item_tree.h"
#include "asn1/module_set.h"
#include "asn1/string_pool.h"

namespace asn1 {

// The outcome of matching one PDU: one entry per item, in the tree's order.
struct MatchResult {
  std::vector<ItemMatch> items;
  // Items that got a type and lie at or below no mismatch.
  std::size_t matchedItems = 0;
  // Items with a type before the first mismatch in pre-order: all of matchedItems when
  // there is no mismatch.
  std::size_t matchedBeforeMismatch = 0;
  std::size_t mismatches = 0;
  // Keeps the matcher's texts that the entries view alive, also after the matcher is gone.
  std::shared_ptr<const StringPool> texts;
};

// Names items of a decoded PDU after a type of a module set: SEQUENCE components in
// order (OPTIONAL and DEFAULT ones skipped by tag), SET components in any order, CHOICE
// alternatives by tag, open types through the table their constraint names. Matching
// follows the data, so a recursive type ends where the data does. One matcher serves
// one thread.
class TypeMatcher {
 public:
  // Names an OID (dotted form) that no value assignment of the set names; empty for none.
  using OidNamer = std::function<std::string(std::string_view dotted)>;

  explicit TypeMatcher(const ModuleSet& set, OidNamer oidNamer = {});

  // Matches item 0 of `items` and everything below it against `type`.
  MatchResult Match(const ItemTree& items, const Type& type) const;
  // The same into `result`, reusing its storage.
  void Match(const ItemTree& items, const Type& type, MatchResult& result) const;

  // The tags an encoding of `type` may start with; `any` when it may start with every tag
  // (an untagged open or unresolved type).
  struct FirstTags {
    std::vector<Tag> tags;
    bool any = false;
  };
  const FirstTags& FirstTagsOf(const Type& type) const;
  // FirstTagsOf each component of a SEQUENCE, SET or CHOICE, in order.
  const std::vector<const FirstTags*>& ComponentFirstTags(const Type& resolved) const;
  // True when an encoding of `type` may start with the item's tag.
  bool MayStartWith(const Type& type, const Item& item) const;

  const ModuleSet& Set() const { return m_set; }

  // A text kept as long as the matcher.
  std::string_view Intern(std::string_view text) const { return m_pool->Intern(text); }
  // "outer/inner" kept as long as the matcher; both must be texts of the set or the matcher.
  std::string_view JoinSteps(std::string_view outer, std::string_view inner) const;
  // The namer's name of an OID (dotted form), asked once per OID; empty for none.
  std::string_view NamerName(const std::string& dotted) const;

 private:
  void CollectFirstTags(const Type& type, FirstTags& into, int depth) const;

  const ModuleSet& m_set;
  OidNamer m_oidNamer;
  mutable std::unordered_map<const Type*, FirstTags> m_firstTags;
  mutable std::unordered_map<const Type*, std::vector<const FirstTags*>> m_componentFirstTags;
  std::shared_ptr<StringPool> m_pool = std::make_shared<StringPool>();
  mutable std::unordered_map<std::string, std::string_view> m_namerNames;
  // Joined steps by where their two parts lie: the parts are kept texts, so their
  // addresses name them.
  struct JoinKey {
    const char* outer;
    std::size_t outerSize;
    const char* inner;
    std::size_t innerSize;
    bool operator==(const JoinKey&) const = default;
  };
  struct JoinKeyHash {
    std::size_t operator()(const JoinKey& key) const;
  };
  mutable std::unordered_map<JoinKey, std::string_view, JoinKeyHash> m_joins;
};

}  // namespace asn1
