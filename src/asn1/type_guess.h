#pragma once

#include <cstddef>
#include <vector>

#include "asn1/item_tree.h"
#include "asn1/type_matcher.h"

namespace asn1 {

// One candidate of a guess and how much of the PDU it names.
struct GuessCandidate {
  const Type* type = nullptr;
  // Items that get a type before the first mismatch, in pre-order.
  std::size_t matchedItems = 0;
  std::size_t mismatches = 0;
};

// The set's top-level types ranked by how much of the PDU they match.
struct TypeGuess {
  // Best first; among equals, in the set's order. Types that name no item are left out.
  std::vector<GuessCandidate> ranking;
  // The best candidates that match as much as each other (more than one means a tie).
  std::size_t tiedAtTop = 0;

  const Type* Best() const { return ranking.empty() ? nullptr : ranking.front().type; }
  bool IsTie() const { return tiedAtTop > 1; }
};

// Ranks the candidate top-level types of the matcher's set against a PDU: first by the
// items named before the first mismatch, then by fewer mismatches.
TypeGuess GuessType(const TypeMatcher& matcher, const ItemTree& items);

}  // namespace asn1
