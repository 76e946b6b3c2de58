/*
 * Matches the PDU against each candidate top-level type that may start with its first tag, reusing
 * one MatchResult, keeps those that type at least one item, and ranks them.
 */
#include "asn1/type_guess.h"

#include <algorithm>

namespace asn1 {

TypeGuess GuessType(const TypeMatcher& matcher, const ItemTree& items) {
  TypeGuess guess;
  MatchResult result;
  for (const Type* type : matcher.Set().CandidateTopLevelTypes()) {
    // Only a type that can start with the PDU's tag can name it.
    if (items.Size() == 0 || !matcher.MayStartWith(*type, items.At(0))) continue;
    matcher.Match(items, *type, result);
    if (result.matchedBeforeMismatch == 0) continue;
    guess.ranking.push_back({type, result.matchedBeforeMismatch, result.mismatches});
  }
  std::stable_sort(guess.ranking.begin(), guess.ranking.end(), [](const GuessCandidate& a, const GuessCandidate& b) {
    if (a.matchedItems != b.matchedItems) return a.matchedItems > b.matchedItems;
    return a.mismatches < b.mismatches;
  });
  // Sorting puts equal scores together at the front, so counting stops at the first that differs:
  // scores (5,0), (5,0), (5,1) give two tied.
  for (const GuessCandidate& candidate : guess.ranking) {
    const GuessCandidate& best = guess.ranking.front();
    if (candidate.matchedItems != best.matchedItems || candidate.mismatches != best.mismatches) break;
    ++guess.tiedAtTop;
  }
  return guess;
}

}  // namespace asn1
