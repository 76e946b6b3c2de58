/*
 * Decides which messages of a result document stay visible under the ten filters. ApplyFilter
 * matches one slot against every message through a FilterMatcher, then ApplyHits turns the hits
 * into hidden states and filterMatched flags. The hits stay in the slot, so RemoveFilter can show
 * every message again and replay the filters still on from their stored hits without matching
 * again.
 */
#include "result/filter_engine.h"

#include "result/document_texts.h"
#include "result/node_accessors.h"
#include "result/node_search.h"

namespace result {

namespace {

// Message visibility and matched flags as one filter changes them.
void ApplyHits(NodeTree& tree, const std::vector<bool>& hits, bool withinResult) {
  for (NodeId message = 0; message < tree.MessageCount(); ++message) {
    ResultNode& node = tree.Node(message);
    const bool visible = !tree.IsHidden(message);
    // With "R" on, a hidden message is left hidden and untouched. With it off, a miss hides a
    // message only when no earlier filter matched it, so a message hit by filter 1 and missed by
    // filter 2 stays visible.
    if (withinResult && !visible) continue;
    if (hits[message]) {
      tree.SetHidden(message, false);
      node.filterMatched = true;
    } else if (withinResult || !node.filterMatched) {
      tree.SetHidden(message, true);
    }
  }
}

// Whether a filter with these hits hits a message it looks at: any message with "R"
// off, a visible one with "R" on.
bool HitsALookedAtMessage(const NodeTree& tree, const std::vector<bool>& hits, bool withinResult) {
  for (NodeId message = 0; message < tree.MessageCount(); ++message)
    if (hits[message] && (!withinResult || !tree.IsHidden(message))) return true;
  return false;
}

void ShowEveryMessage(NodeTree& tree) {
  for (NodeId message = 0; message < tree.MessageCount(); ++message) {
    tree.SetHidden(message, false);
    tree.Node(message).filterMatched = false;
  }
}

}  // namespace

FilterMatcher::FilterMatcher(const ResultDocument& document, const FilterSlot& slot)
    : m_document(document),
      m_link(slot.link),
      m_paramPaths(document.State().namePaths, UpperAscii(slot.At(CriterionIndex::Param).pattern)) {
  const Criterion& param = slot.At(CriterionIndex::Param);
  const Criterion& value = slot.At(CriterionIndex::Value);
  m_param = UpperAscii(param.pattern);
  m_paramNegated = param.negated;
  m_value = UpperAscii(value.pattern);
  m_valueNegated = value.negated;
  const std::size_t columns = document.State().columnDefs.size();
  // Criterion i tests column i - 3. A criterion without a pattern, or one past the document's
  // column definitions, is dropped: with one column defined, criterion 4 is ignored.
  for (std::size_t i = kFixedCriteria; i < slot.criteria.size(); ++i) {
    const Criterion& criterion = slot.criteria[i];
    if (criterion.pattern.empty() || i - kFixedCriteria >= columns) continue;
    m_columns.push_back({i - kFixedCriteria, UpperAscii(criterion.pattern), criterion.negated});
  }
}

bool FilterMatcher::Hits(NodeId message) {
  return ColumnTest(message) || ParamValueTest(message);
}

bool FilterMatcher::ColumnTest(NodeId message) const {
  for (const ColumnCriterion& criterion : m_columns) {
    const bool hit = ContainsUpperAscii(ColumnValueView(m_document, message, criterion.column), criterion.pattern);
    // Criteria are checked in order. A plain one that hits returns true, and the first negated one
    // reached returns its negated hit, so later criteria are never looked at.
    if (criterion.negated) return !hit;
    if (hit) return true;
  }
  return false;
}

// Asked by name index, so nodes that share a name path share one answer.
bool FilterMatcher::ParamHit(const ResultNode& node) {
  return m_paramPaths.Contains(node.nameIndex);
}

bool FilterMatcher::ValueHit(const ResultNode& node) const {
  if (!HasValueText(node.element)) return false;
  const std::string_view text = ValueText(node.element);
  return !text.empty() && ContainsUpperAscii(text, m_value);
}

bool FilterMatcher::ParamValueTest(NodeId message) {
  const bool p = !m_param.empty();
  const bool v = !m_value.empty();
  if (!p && !v) return false;
  const NodeTree& tree = m_document.Tree();
  bool paramFound = false;
  bool valueFound = false;
  bool pairFound = false;
  // The walk covers the message's descendants in successor order and stops at the next message
  // node or at the tree's end; a childless message gives no node at all.
  for (NodeId id = tree.Node(message).childCount > 0 ? tree.Node(message).firstChild : kNoNode;
       id != kNoNode && !tree.IsMessage(id); id = tree.Successor(id)) {
    const ResultNode& node = tree.Node(id);
    const bool paramHit = p && ParamHit(node);
    const bool valueHit = v && ValueHit(node);
    paramFound = paramFound || paramHit;
    valueFound = valueFound || valueHit;
    // Stop as soon as no further node can change the result.
    if (p && !v) {
      if (paramFound) break;
    } else if (v && !p) {
      if (valueFound) break;
    } else if (m_link == FilterLink::ParamEqualsValue) {
      // Equals needs a single node that meets both criteria, each read through its negation. With
      // Value negated, one node whose path holds the Param pattern and whose value lacks the Value
      // pattern is enough.
      pairFound = (paramHit != m_paramNegated) && (valueHit != m_valueNegated);
      if (pairFound) break;
    } else if (m_link == FilterLink::ParamAndValue) {
      // A negated criterion found already makes And false, and once both are found no later node
      // can change the result.
      if ((paramFound && m_paramNegated) || (valueFound && m_valueNegated)) break;
      if (paramFound && valueFound) break;
    } else {
      if ((paramFound && !m_paramNegated) || (valueFound && !m_valueNegated)) break;
      if (paramFound && valueFound) break;
    }
  }
  if (p && !v) return paramFound != m_paramNegated;
  if (v && !p) return valueFound != m_valueNegated;
  switch (m_link) {
    case FilterLink::ParamEqualsValue:
      return pairFound;
    case FilterLink::ParamAndValue:
      return (paramFound != m_paramNegated) && (valueFound != m_valueNegated);
    case FilterLink::ParamOrValue:
      break;
  }
  return (paramFound != m_paramNegated) || (valueFound != m_valueNegated);
}

FilterOutcome ApplyFilter(ResultDocument& document, FilterSet& filters, int n, SubtreeBuilder* builder) {
  NodeTree& tree = document.Tree();
  FilterSlot& slot = filters.Slot(n);
  FilterOutcome outcome;
  // Cleared first: when a build fails, the function returns with the filter off and no message's
  // visibility changed.
  slot.applied = false;
  std::vector<bool> hits(tree.MessageCount(), false);
  FilterMatcher matcher(document, slot);
  for (NodeId message = 0; message < tree.MessageCount(); ++message) {
    const ResultNode& node = tree.Node(message);
    if (builder != nullptr && !node.childrenBuilt && node.initAllowed && !builder->Build(message)) {
      outcome.stopped = true;
      return outcome;
    }
    hits[message] = matcher.Hits(message);
  }
  // Taken before ApplyHits, because with "R" on it must read visibility as it was before this
  // filter hid anything.
  const bool hitLookedAt = HitsALookedAtMessage(tree, hits, filters.withinResult);
  ApplyHits(tree, hits, filters.withinResult);
  slot.hits = std::move(hits);
  slot.applied = hitLookedAt;
  // The caller is also told to remove the filter when no message is left visible.
  outcome.applied = hitLookedAt && document.VisibleMessageCount() > 0;
  return outcome;
}

std::vector<int> RemoveFilter(ResultDocument& document, FilterSet& filters, int n) {
  NodeTree& tree = document.Tree();
  // Cleared before the replay, so the replay skips filter n and applies the others by slot number,
  // 0 first.
  filters.Slot(n).applied = false;
  ShowEveryMessage(tree);
  std::vector<int> switchedOff;
  for (int k = 0; k < kFilterCount; ++k) {
    FilterSlot& slot = filters.Slot(k);
    // Hits stored for a message count other than the tree's are not replayed.
    if (!slot.defined || !slot.applied || slot.hits.size() != tree.MessageCount()) continue;
    // Applied now, it would hide every message: it goes off instead of emptying the tree.
    if (!HitsALookedAtMessage(tree, slot.hits, filters.withinResult)) {
      slot.applied = false;
      switchedOff.push_back(k);
      continue;
    }
    ApplyHits(tree, slot.hits, filters.withinResult);
  }
  return switchedOff;
}

void ShowAllMessages(ResultDocument& document, FilterSet& filters) {
  for (int k = 0; k < kFilterCount; ++k) filters.Slot(k).applied = false;
  ShowEveryMessage(document.Tree());
}

}  // namespace result
