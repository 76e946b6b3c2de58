/*
 * Case-insensitive ASCII search over result nodes. NodeMatcher uppercases the query text once,
 * then tests a node's parameter, value, description and checked additional-column texts, either as
 * a whole-text match (longName) or as a substring. FindNext gives it nodes in walk order, starting
 * after the focused node, and stops at the first hit. MarkHits first builds the unbuilt messages,
 * then runs the matcher over every node id and sets marked on each new hit. The matcher keeps
 * per-path results and a scratch buffer between calls, so one matcher serves one document and one
 * query.
 */
#include "result/node_search.h"

#include "result/document_texts.h"
#include "result/node_accessors.h"

#include <cstring>

namespace result {

namespace {

constexpr char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// The first byte of the pattern in either spelling, for a quick scan.
const char* FindFirst(const char* from, const char* end, char upper) {
  // Only ASCII letters have a second spelling; for any other byte lower equals upper, and memchr
  // does the scan.
  const char lower = upper >= 'A' && upper <= 'Z' ? static_cast<char>(upper + ('a' - 'A')) : upper;
  if (lower == upper) return static_cast<const char*>(std::memchr(from, upper, static_cast<std::size_t>(end - from)));
  for (const char* p = from; p != end; ++p) {
    if (*p == upper || *p == lower) return p;
  }
  return nullptr;
}

}  // namespace

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = Upper(c);
  return upper;
}

bool EqualsUpperAscii(std::string_view text, std::string_view upperPattern) {
  if (text.size() != upperPattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Upper(text[i]) != upperPattern[i]) return false;
  }
  return true;
}

bool ContainsUpperAscii(std::string_view text, std::string_view upperPattern) {
  if (upperPattern.empty() || upperPattern.size() > text.size()) return false;
  // One past the last start where the whole pattern still fits: text "abc" and pattern "BC" give
  // data + 2, so only starts 0 and 1 are tried.
  const char* const last = text.data() + (text.size() - upperPattern.size()) + 1;
  const std::string_view rest = upperPattern.substr(1);
  for (const char* p = text.data(); p != last;) {
    p = FindFirst(p, last, upperPattern[0]);
    if (p == nullptr) return false;
    // FindFirst already matched the first byte, so only the rest is compared; the view at p + 1
    // stays inside text because p lies before last.
    if (EqualsUpperAscii(std::string_view(p + 1, rest.size()), rest)) return true;
    ++p;
  }
  return false;
}

NodeMatcher::NodeMatcher(const ResultDocument& document, const SearchQuery& query)
    : m_document(document), m_query(query), m_pattern(UpperAscii(query.text)) {}

bool NodeMatcher::Test(std::string_view text) const {
  return m_query.longName ? EqualsUpperAscii(text, m_pattern) : ContainsUpperAscii(text, m_pattern);
}

bool NodeMatcher::ParameterMatches(const ResultNode& node) {
  if (!m_query.longName) return Test(DisplayName(node.element));
  const NamePaths& paths = m_document.State().namePaths;
  // With no path recorded at all, only an empty pattern is a hit.
  if (paths.Size() == 0) return m_pattern.empty();
  // Building messages while walking adds paths: the table grows on demand.
  if (node.nameIndex >= m_pathEquals.size()) m_pathEquals.resize(paths.Size(), -1);
  std::int8_t& equals = m_pathEquals[node.nameIndex];
  // The path text is compared after StripValueSuffix, and the result is cached as 1 or 0, so later
  // nodes with the same path skip the compare.
  if (equals < 0) equals = EqualsUpperAscii(StripValueSuffix(paths.Text(node.nameIndex)), m_pattern) ? 1 : 0;
  return equals == 1;
}

bool NodeMatcher::DescriptionMatches(const ResultNode& node) {
  const pugi::xml_attribute dr = node.element.attribute("dr");
  // A node without a dr attribute is tested as the text " ".
  if (!dr) return Test(" ");
  const std::string_view text = dr.value();
  // Text without '&' holds no reference to decode, so it is tested where it lies in the DOM;
  // otherwise the decoded copy goes to m_scratch, which is reused across nodes.
  if (text.find('&') == std::string_view::npos) return Test(text);
  m_scratch.clear();
  AppendDecodedReferences(text, m_scratch);
  return Test(m_scratch);
}

bool NodeMatcher::Matches(NodeId id) {
  const ResultNode& node = m_document.Node(id);
  if (m_query.parameter && ParameterMatches(node)) return true;
  if (m_query.value && Test(ValueText(node.element))) return true;
  if (m_query.description && DescriptionMatches(node)) return true;
  // Additional columns apply only to message nodes, and when no column flag exists the test ends
  // here.
  if (m_query.additional.empty() || !m_document.Tree().IsMessage(id)) return false;
  const std::size_t columns = m_document.State().columnDefs.size();
  // Flags past the document's column count are ignored.
  for (std::size_t i = 0; i < m_query.additional.size() && i < columns; ++i) {
    if (m_query.additional[i] && Test(ColumnValueView(m_document, id, i))) return true;
  }
  return false;
}

SearchOutcome FindNext(const ResultDocument& document, NodeMatcher& matcher, NodeId focused, WalkDirection direction,
                       SubtreeBuilder* builder) {
  const NodeTree& tree = document.Tree();
  TreeWalk walk(tree, direction, true, builder);
  NodeId node = kNoNode;
  if (focused != kNoNode) {
    node = walk.Next(focused);
    // When nothing follows the focused node, the focused node itself is tried, unless the walk
    // stopped or passes over that node.
    if (node == kNoNode && !walk.Stopped() && !walk.Skips(focused)) node = focused;
  } else if (tree.MessageCount() > 0) {
    // Without a focus, the walk enters at message id 0.
    node = walk.Enter(0);
  }
  for (; node != kNoNode; node = walk.Next(node)) {
    if (matcher.Matches(node)) return {node, false};
  }
  // With no hit, stopped tells whether the walk ended early rather than at the tree's end.
  return {kNoNode, walk.Stopped()};
}

MarkOutcome MarkHits(ResultDocument& document, NodeMatcher& matcher, SubtreeBuilder* builder) {
  NodeTree& tree = document.Tree();
  MarkOutcome outcome;
  if (builder != nullptr) {
    for (NodeId message = 0; message < tree.MessageCount(); ++message) {
      const ResultNode& node = tree.Node(message);
      // Messages already built, and those not allowed to initialise, are left as they are.
      if (node.childrenBuilt || !node.initAllowed) continue;
      // A failed build ends the whole pass before any node is marked.
      if (!builder->Build(message)) {
        outcome.stopped = true;
        return outcome;
      }
    }
  }
  // Marking does not depend on the order of the nodes, so the ids are taken as they lie.
  const auto size = static_cast<NodeId>(tree.Size());
  for (NodeId id = 0; id < size; ++id) {
    ResultNode& node = tree.Node(id);
    // Nodes already marked are not tested again and do not count toward newlyMarked.
    if (node.marked || !matcher.Matches(id)) continue;
    node.marked = true;
    ++outcome.newlyMarked;
  }
  return outcome;
}

}  // namespace result
