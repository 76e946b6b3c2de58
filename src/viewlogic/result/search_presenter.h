#pragma once
// The search's rules without widgets: where Find Next continues, and what it selects
// or reports at the end of the data.
#include <string>

#include "result/node_search.h"
#include "result/result_document.h"
#include "result/tree_walk.h"

namespace viewlogic {

// The box shown when Find Next found nothing more.
inline constexpr const char kEndOfDataReached[] = "End of Data reached !";

// One Find Next as the search dialog asks for it.
struct SearchRequest {
  result::SearchQuery query;
  bool backward = false;
  bool markResult = false;
  // Marking clears the marks first.
  bool clearBefore = true;
};

// What one Find Next found.
struct SearchStep {
  // A message could not be built: nothing is shown.
  bool stopped = false;
  // The node to select; none when nothing was found.
  result::NodeId hit = result::kNoNode;
  // Shown in an information box; the search starts over at the first node.
  std::string information;

  static SearchStep Stopped() {
    SearchStep step;
    step.stopped = true;
    return step;
  }
};

class SearchPresenter {
 public:
  // Where the next search continues from.
  result::NodeId Position() const { return m_position; }
  void SetPosition(result::NodeId id) { m_position = id; }
  // The dialog shows: the search continues from the focused node, else from the first.
  void Restart(result::NodeId focused, result::NodeId first) {
    m_position = focused != result::kNoNode ? focused : first;
  }

  // Find Next from the focused node; the builder builds messages on the way. A hit is
  // where the search continues; past the last hit the search starts over at `first`.
  SearchStep FindNext(const result::ResultDocument& document, const SearchRequest& request, result::NodeId focused,
                      result::NodeId first, result::SubtreeBuilder* builder);

 private:
  result::NodeId m_position = result::kNoNode;
};

}  // namespace viewlogic
