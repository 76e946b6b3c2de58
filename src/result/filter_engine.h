#pragma once

#include "result/filters.h"
#include "result/name_path_pattern.h"
#include "result/result_document.h"
#include "result/tree_walk.h"

#include <cstdint>
#include <string>
#include <vector>

namespace result {

// The hit test of one filter on the messages of one document. The Param pattern is
// tested once per distinct name path, not once per node, and along the path from the
// one before it, so deep nesting costs no more than the names' length.
class FilterMatcher {
 public:
  FilterMatcher(const ResultDocument& document, const FilterSlot& slot);

  // Whether the filter hits the message. Its nodes are those built: a walk that must
  // see every node builds the message first.
  bool Hits(NodeId message);

 private:
  // The additional-column test; none when no criterion decided.
  bool ColumnTest(NodeId message) const;
  bool ParamValueTest(NodeId message);
  bool ParamHit(const ResultNode& node);
  bool ValueHit(const ResultNode& node) const;

  const ResultDocument& m_document;
  std::string m_param;
  std::string m_value;
  bool m_paramNegated = false;
  bool m_valueNegated = false;
  FilterLink m_link;
  // Additional-column criteria with a pattern: column index, upper-cased pattern, negated.
  struct ColumnCriterion {
    std::size_t column;
    std::string pattern;
    bool negated;
  };
  std::vector<ColumnCriterion> m_columns;
  // Which name paths hold the Param pattern, learnt path by path.
  NamePathPattern m_paramPaths;
};

struct FilterOutcome {
  // The filter hit a message it looked at and some message is visible: it stays on.
  bool applied = false;
  // A message could not be built: nothing was changed.
  bool stopped = false;
};

// Switches filter n on: its hits are taken over every message (each built first
// through the builder, when one is given), then the messages it hits become visible
// and the others are hidden. With "R" off a message an earlier filter hit keeps its
// state; with "R" on only visible messages can stay visible. When the outcome is not
// `applied` the caller reports it and removes the filter again.
FilterOutcome ApplyFilter(ResultDocument& document, FilterSet& filters, int n, SubtreeBuilder* builder);

// Switches filter n off. The others that are on stay on: visibility is worked out
// again from their hits, in filter order, under the current "R" mode. A filter that
// hits no message it looks at then (possible once "R" changed between the filters'
// clicks) is switched off as it would have been when applied; the numbers of those
// filters are returned.
std::vector<int> RemoveFilter(ResultDocument& document, FilterSet& filters, int n);

// Every filter off, every message visible and unmatched.
void ShowAllMessages(ResultDocument& document, FilterSet& filters);

}  // namespace result
