#pragma once

#include "result/result_document.h"
#include "result/tree_walk.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace result {

// What a search looks for and where.
struct SearchQuery {
  // As typed; letters a-z compare as A-Z.
  std::string text;
  bool parameter = true;
  bool value = true;
  bool description = true;
  // One entry per additional column; these are tested on message nodes only.
  std::vector<bool> additional;
  // Whole texts instead of parts, and the Parameter column is the node's name path.
  bool longName = false;
};

// The letters a-z as A-Z; every other byte stays.
std::string UpperAscii(std::string_view text);

// Whether upperPattern occurs in text with text's a-z taken as A-Z. An empty pattern never occurs.
bool ContainsUpperAscii(std::string_view text, std::string_view upperPattern);

// Whether text equals upperPattern with text's a-z taken as A-Z.
bool EqualsUpperAscii(std::string_view text, std::string_view upperPattern);

// The hit test of a search on the nodes of one document. Column texts are
// compared where they stand in the DOM; a name path is compared once per
// distinct path, not per node.
class NodeMatcher {
 public:
  NodeMatcher(const ResultDocument& document, const SearchQuery& query);

  // At least one checked column gives a test.
  bool Matches(NodeId id);

 private:
  bool Test(std::string_view text) const;
  bool ParameterMatches(const ResultNode& node);
  bool DescriptionMatches(const ResultNode& node);

  const ResultDocument& m_document;
  SearchQuery m_query;
  std::string m_pattern;
  // With longName, per name-path index: -1 not yet known, else whether the path equals the pattern.
  std::vector<std::int8_t> m_pathEquals;
  std::string m_scratch;
};

struct SearchOutcome {
  NodeId hit = kNoNode;
  // A message could not be built: the walk ended before the end of the tree.
  bool stopped = false;
};

// The next hit in walk order, passing over hidden messages. With a focused node
// the walk starts at the node after it, or at the focused node itself when the
// walk has no further node; without one, at the first node. It never wraps.
SearchOutcome FindNext(const ResultDocument& document, NodeMatcher& matcher, NodeId focused, WalkDirection direction,
                       SubtreeBuilder* builder);

struct MarkOutcome {
  // Nodes that were not marked before.
  std::uint32_t newlyMarked = 0;
  bool stopped = false;
};

// Marks every hit in the tree, hidden messages included; unbuilt messages are built first.
MarkOutcome MarkHits(ResultDocument& document, NodeMatcher& matcher, SubtreeBuilder* builder);

}  // namespace result
