/*
 * Runs one Find Next over the result document through a matcher and tree walk, and moves the
 * continuation position.
 */
#include "viewlogic/result/search_presenter.h"

namespace viewlogic {

SearchStep SearchPresenter::FindNext(const result::ResultDocument& document, const SearchRequest& request,
                                     result::NodeId focused, result::NodeId first, result::SubtreeBuilder* builder) {
  result::NodeMatcher matcher(document, request.query);
  const result::WalkDirection direction =
      request.backward ? result::WalkDirection::Backward : result::WalkDirection::Forward;
  const result::SearchOutcome outcome = result::FindNext(document, matcher, focused, direction, builder);
  // A stopped walk leaves the position unchanged and reports nothing.
  if (outcome.stopped) return SearchStep::Stopped();
  SearchStep step;
  if (outcome.hit != result::kNoNode) {
    m_position = outcome.hit;
    step.hit = outcome.hit;
    return step;
  }
  // No hit: the next search starts over at first, with the end-of-data box reported.
  m_position = first;
  step.information = kEndOfDataReached;
  return step;
}

}  // namespace viewlogic
