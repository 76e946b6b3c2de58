/*
 * Fuzz target for the result document: the first byte picks loader settings, saving through files
 * and a position hint, and the rest is loaded as result text while a CountingProgress checks the
 * order of parser states and message numbers. After the load, all messages are initialised and the
 * whole tree is checked node by node for links, texts, columns and highlights, then document-wide
 * columns, statistics and input hex, then lookups by byte position. The tree is checked again
 * after the lookups, which get a mutable document. Finally the body is saved, reloaded and
 * compared with the first load, and when bit 3 is set the same is done through scratch files.
 */
#include "fuzz/result_document_target.h"

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"

#include "ber/hex_text.h"
#include "result/column_texts.h"
#include "result/document_texts.h"
#include "result/input_link.h"
#include "result/node_accessors.h"
#include "result/result_document.h"
#include "result/result_saver.h"
#include "result/statistics.h"
#include "result/text_encoding.h"
#include "result/xml_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {
namespace {

using result::kNoNode;
using result::NodeId;
using result::NodeTree;
using result::ResultDocument;
using result::ResultNode;

// Statistics lookups walk the siblings after a message; a few messages suffice.
constexpr NodeId kMaxStatisticsMessages = 64;
// Depth and top-message lookups walk up the tree; beyond this many nodes a sample is checked.
constexpr std::size_t kMaxNodesForFullWalks = 4096;

// The first byte: bit 0 "Show Root" off, bit 1 "Initialization Threshold" off,
// bit 2 threshold 1 instead of 500, bit 3 save through files, bits 4-7 one of
// the positions looked up.
struct Options {
  result::LoaderSettings settings;
  bool throughFiles = false;
  // Holds 0 to 15 from the top four bits; it is one of the positions CheckPositions looks up.
  std::int64_t position = 0;
};

// For example, byte 0x2D (0010 1101) gives showRoot false, iniTree true, iniThreshold 1,
// throughFiles true and position 2.
Options OptionsOf(unsigned char byte) {
  Options options;
  options.settings.showRoot = (byte & 0x01) == 0;
  options.settings.iniTree = (byte & 0x02) == 0;
  options.settings.iniThreshold = (byte & 0x04) != 0 ? 1 : 500;
  options.throughFiles = (byte & 0x08) != 0;
  options.position = byte >> 4;
  return options;
}

// Counts what the loader reports, and checks that messages arrive in order.
class CountingProgress : public result::LoadProgress {
 public:
  // m_lastState starts at -1, so the first state must be 0; state 0 passes at any time, and any
  // other state must follow the previous one directly, as in 0, 1, 2 up to Ready.
  void ParserState(result::XmlParserState parserState) override {
    // The states arrive in their declared order, each once, from the first.
    const int state = static_cast<int>(parserState);
    FUZZ_REQUIRE(state >= 0 && state <= static_cast<int>(result::XmlParserState::Ready));
    FUZZ_REQUIRE(state == 0 || state == m_lastState + 1);
    m_lastState = state;
  }
  // Numbers start at 1 and rise by one per call with no gap or repeat, so Created ends as the
  // highest number announced.
  void MessageCreated(std::uint32_t messageNo) override {
    FUZZ_REQUIRE(messageNo == m_created + 1);
    m_created = messageNo;
  }
  std::uint32_t Created() const { return m_created; }

 private:
  int m_lastState = -1;
  std::uint32_t m_created = 0;
};

// Also true for an empty text, which MessageInputHex may return.
bool IsHexDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return ber::IsHexDigit(c); });
}

// Checks one node against NodeTree's flat layout: message ids equal their rows under the root, and
// a node's children are the contiguous ids from firstChild, so a child's row is its id minus
// firstChild. For example, a parent with firstChild 10 and childCount 3 owns ids 10 to 12, and id
// 11 is row 1.
void CheckNodeLinks(const ResultDocument& document, NodeId id) {
  const NodeTree& tree = document.Tree();
  const ResultNode& node = tree.Node(id);
  // Depth and TopMessageOf walk up the tree, so on trees above kMaxNodesForFullWalks nodes they
  // run only for every 64th id, keeping the check from growing with size times depth.
  const bool fullWalks = tree.Size() <= kMaxNodesForFullWalks || id % 64 == 0;
  if (tree.IsMessage(id)) {
    FUZZ_REQUIRE(node.parent == kNoNode);
    FUZZ_REQUIRE(node.messageNo == id + 1);
    FUZZ_REQUIRE(tree.MessageNode(node.messageNo) == id);
    FUZZ_REQUIRE(tree.Child(kNoNode, id) == id);
    FUZZ_REQUIRE(tree.Row(id) == id);
  } else {
    // A parent always has a smaller id than any of its children.
    FUZZ_REQUIRE(node.parent < id);
    const ResultNode& parent = tree.Node(node.parent);
    FUZZ_REQUIRE(node.messageNo == parent.messageNo);
    FUZZ_REQUIRE(node.childrenBuilt);
    FUZZ_REQUIRE(parent.childrenBuilt);
    FUZZ_REQUIRE(id >= parent.firstChild && id - parent.firstChild < parent.childCount);
    FUZZ_REQUIRE(tree.Row(id) == id - parent.firstChild);
    FUZZ_REQUIRE(tree.Child(node.parent, tree.Row(id)) == id);
    if (fullWalks) FUZZ_REQUIRE(tree.Depth(id) == tree.Depth(node.parent) + 1);
  }
  // messageNo is 1-based and message ids are 0-based, so a node's top message id is messageNo - 1.
  if (fullWalks) FUZZ_REQUIRE(tree.TopMessageOf(id) == node.messageNo - 1);
  FUZZ_REQUIRE(tree.ChildCount(id) == node.childCount);
  FUZZ_REQUIRE(node.childCount == 0 || node.firstChild > id);
  for (std::uint32_t row = 0; row < node.childCount; ++row) {
    const NodeId child = tree.Child(id, row);
    FUZZ_REQUIRE(child == node.firstChild + row);
    FUZZ_REQUIRE(tree.Parent(child) == id);
  }
  // Asking for the row one past the last child gives kNoNode rather than the id of the next node
  // in order.
  FUZZ_REQUIRE(tree.Child(id, node.childCount) == kNoNode);
  if (node.childCount > 0) {
    FUZZ_REQUIRE(tree.PreviousSibling(node.firstChild) == kNoNode);
    FUZZ_REQUIRE(tree.NextSibling(node.firstChild + node.childCount - 1) == kNoNode);
  }
  // For a node whose children are not yet built, MayHaveChildren is not checked.
  if (node.childrenBuilt) FUZZ_REQUIRE(document.MayHaveChildren(id) == (node.childCount > 0));
  // Built positions follow the element's pos, inherited ones included.
  FUZZ_REQUIRE(node.nodePos == result::BytePos(node.element).value_or(-1));

  const result::NamePaths& paths = document.State().namePaths;
  FUZZ_REQUIRE(node.nameIndex < paths.Size());
  // The lookup of a node's path text must lead back to that same index.
  if (fullWalks) FUZZ_REQUIRE(paths.Find(paths.Text(node.nameIndex)) == node.nameIndex);
}

// Pre-order over the whole tree: every node once, each step undone by Predecessor.
void CheckWalk(const ResultDocument& document) {
  const NodeTree& tree = document.Tree();
  // An empty tree has no last node and nothing to walk.
  if (tree.MessageCount() == 0) {
    FUZZ_REQUIRE(tree.Last() == kNoNode);
    return;
  }
  // The walk starts at node 0, the first message, already counted.
  std::size_t visited = 1;
  NodeId current = 0;
  int depth = 0;
  while (true) {
    int nextDepth = depth;
    // This overload also updates the depth, which may rise by at most one per step but drop by any
    // amount.
    const NodeId next = tree.Successor(current, nextDepth);
    FUZZ_REQUIRE(next == tree.Successor(current));
    if (next == kNoNode) break;
    FUZZ_REQUIRE(next < tree.Size());
    // Every step must be undone by Predecessor, so the walk can be run backwards as well.
    FUZZ_REQUIRE(tree.Predecessor(next) == current);
    FUZZ_REQUIRE(nextDepth <= depth + 1);
    if (tree.Size() <= kMaxNodesForFullWalks) FUZZ_REQUIRE(nextDepth == tree.Depth(next));
    current = next;
    depth = nextDepth;
    ++visited;
    // Bounds the loop, so a cycle in Successor traps here rather than running forever.
    FUZZ_REQUIRE(visited <= tree.Size());
  }
  FUZZ_REQUIRE(visited == tree.Size());
  FUZZ_REQUIRE(tree.Last() == current);
  FUZZ_REQUIRE(tree.Predecessor(0) == kNoNode);
}

void CheckTexts(const ResultDocument& document, NodeId id) {
  const ResultNode& node = document.Node(id);
  const pugi::xml_node element = node.element;
  const bool message = document.Tree().IsMessage(id);

  const std::string_view pos = result::PosText(element);
  (void)result::BitOffset(element);
  const std::int64_t total = result::TotalLength(element);
  // The total length is header length plus length-field size plus data length, for example 2 + 1 +
  // 5 = 8.
  FUZZ_REQUIRE(total == result::HeaderLength(element) + result::LengthFieldSize(element) + result::DataLength(element));
  (void)result::NodeKind(element);
  (void)result::HasValueText(element);
  (void)result::IsConstructed(element);
  const std::string_view value = result::ValueText(element);
  // Every node shows a value text, so the hex conversions below never get an empty input.
  FUZZ_REQUIRE(!value.empty());
  const std::string asText = result::HexToText(value);
  const std::string asAscii = result::HexToAscii(value);
  // Whatever hex they get, both conversions must give valid UTF-8 of the same size.
  FUZZ_REQUIRE(result::IsValidUtf8(asText) && result::IsValidUtf8(asAscii));
  FUZZ_REQUIRE(asText.size() == asAscii.size());
  const std::string description = result::DescriptionText(element);
  // A missing dr shows as a blank; an empty one (the decoder's NULL) as nothing.
  const pugi::xml_attribute dr = element.attribute("dr");
  FUZZ_REQUIRE(dr ? description.empty() == (*dr.value() == '\0') : description == " ");

  // The fixed kColumnCount columns come first, then one per column definition; indices from
  // kColumnCount on reach the default case.
  const int columns = result::kColumnCount + static_cast<int>(document.State().columnDefs.size());
  for (int column = 0; column < columns; ++column) {
    const std::string text = result::ColumnText(document, id, column);
    switch (column) {
      case static_cast<int>(result::Column::Parameter):
        FUZZ_REQUIRE(text == result::DisplayName(element));
        break;
      case static_cast<int>(result::Column::Pos):
        FUZZ_REQUIRE(text == pos);
        break;
      case static_cast<int>(result::Column::Len):
        // The Len column may be filled only once the node's children are built.
        FUZZ_REQUIRE(node.childrenBuilt || text.empty());
        break;
      case static_cast<int>(result::Column::Value):
        FUZZ_REQUIRE(text == value);
        break;
      case static_cast<int>(result::Column::No):
        // Only message rows show a number, their messageNo padded by PadZeros to 4; inner rows
        // show an empty text.
        FUZZ_REQUIRE(text == (message ? ber::PadZeros(std::to_string(node.messageNo), 4) : std::string()));
        break;
      case static_cast<int>(result::Column::Description):
        FUZZ_REQUIRE(text == description);
        break;
      default:
        // An additional column shows ColumnValue on message rows, shifted back by kColumnCount to
        // index the definitions, and a single blank on inner rows, so it is never empty.
        FUZZ_REQUIRE(message ? text == result::ColumnValue(document, id, column - result::kColumnCount) : text == " ");
        FUZZ_REQUIRE(!text.empty());
    }
  }
  (void)result::NamePath(document, id);
  (void)result::AddInfoText(document, id, result::AddInfoMode::Information);
  (void)result::AddInfoText(document, id, result::AddInfoMode::Description);

  // No position clears the highlight.
  const std::optional<result::Highlight> highlight = result::NodeHighlight(document, id);
  // A highlight exists exactly when the element has a byte position, and then it starts there, is
  // selected and is never empty.
  FUZZ_REQUIRE(highlight.has_value() == result::BytePos(element).has_value());
  if (highlight) {
    FUZZ_REQUIRE(highlight->range.length != 0);
    FUZZ_REQUIRE(highlight->select);
    FUZZ_REQUIRE(highlight->range.offset == *result::BytePos(element));
  }
}

void CheckDocumentWide(const ResultDocument& document) {
  const result::DocumentState& state = document.State();
  const std::vector<bool> withData = result::ColumnsWithData(document);
  // One flag per column definition, not per displayed column.
  FUZZ_REQUIRE(withData.size() == state.columnDefs.size());
  const int columns = result::kColumnCount + static_cast<int>(state.columnDefs.size());
  for (int column = 0; column < columns; ++column) (void)result::ColumnHeader(document, column);
  for (const pugi::xml_node def : state.columnDefs) {
    const int width = result::ColumnWidthChars(def);
    const int pixels = result::AdditionalColumnWidth(width, 7, static_cast<int>(result::ColumnTitle(def).size()) * 7);
    // With 7 pixels per character for both the width and the title, the result must stay at least
    // 20 pixels whatever the definition says.
    FUZZ_REQUIRE(pixels >= 20);
  }
  std::vector<int> additional(state.columnDefs.size());
  // Additional columns are numbered after the fixed ones, kColumnCount, kColumnCount + 1 and so
  // on; DisplayColumns must then return one entry per column in all.
  for (std::size_t i = 0; i < additional.size(); ++i) additional[i] = result::kColumnCount + static_cast<int>(i);
  FUZZ_REQUIRE(result::DisplayColumns(additional).size() == static_cast<std::size_t>(columns));

  const std::uint32_t messages = document.Tree().MessageCount();
  FUZZ_REQUIRE(document.VisibleMessageCount() == messages);
  for (NodeId id = 0; id < messages; ++id) {
    // Statistics are read for the first kMaxStatisticsMessages messages and for the last one only.
    if (id >= kMaxStatisticsMessages && id + 1 != messages) continue;
    result::DecoderStatistics statistics;
    if (!result::ReadStatistics(document.Node(id).element, statistics)) continue;
    const result::StatisticsRows rows = result::StatisticsDisplay(statistics, id);
    const std::optional<std::int64_t> input = result::ParseDecimal(statistics.inputLength);
    const std::optional<std::int64_t> analyzed = result::ParseDecimal(statistics.analyzedLength);
    // When both lengths parse as decimals, the analyzed length may not exceed the input length; an
    // unparsable text skips only this check.
    if (input && analyzed) FUZZ_REQUIRE(*analyzed <= *input);
    FUZZ_REQUIRE(rows.inputLength == statistics.inputLength + " Bytes");
  }
  // Numbers 0 and messages + 1 lie outside the messages, and with none loaded all five do, yet
  // each must still give an even count of hex digits, possibly none.
  for (const std::int64_t messageNo :
       {std::int64_t{0}, std::int64_t{1}, std::int64_t{2}, std::int64_t{messages}, std::int64_t{messages} + 1}) {
    const std::string hex = result::MessageInputHex(document, messageNo);
    FUZZ_REQUIRE(hex.size() % 2 == 0 && IsHexDigits(hex));
  }
}

void CheckTree(const ResultDocument& document) {
  const NodeTree& tree = document.Tree();
  FUZZ_REQUIRE(tree.MessageCount() <= tree.Size());
  // The root, kNoNode, has the messages as its children, and the row after the last message gives
  // kNoNode.
  FUZZ_REQUIRE(tree.ChildCount(kNoNode) == tree.MessageCount());
  FUZZ_REQUIRE(tree.Child(kNoNode, tree.MessageCount()) == kNoNode);
  for (NodeId id = 0; id < tree.Size(); ++id) {
    CheckNodeLinks(document, id);
    CheckTexts(document, id);
  }
  CheckWalk(document);
}

void CheckPositions(ResultDocument& document, std::int64_t hint) {
  // Small offsets, the hint from the options byte, offsets past any small document and -1 are all
  // looked up.
  for (const std::int64_t position : {std::int64_t{0}, std::int64_t{1}, std::int64_t{3}, hint, std::int64_t{1000},
                                      std::int64_t{1} << 20, std::int64_t{-1}}) {
    const result::PositionLookup lookup = result::NodeAtPosition(document, position, 7);
    const NodeTree& tree = document.Tree();
    // A lookup reports only Ok or InitializationFailed, never a load failure.
    FUZZ_REQUIRE(lookup.status == result::LoadStatus::Ok || lookup.status == result::LoadStatus::InitializationFailed);
    // When nothing is found, no other field of the lookup is checked.
    if (!lookup.found) continue;
    FUZZ_REQUIRE(lookup.node < tree.Size());
    FUZZ_REQUIRE(lookup.expand == kNoNode || lookup.expand < tree.Size());
    // A gap or the space past the last node is at least one byte; a node keeps
    // the length its attributes give, as a tree click shows it (negative when
    // they contradict each other).
    if (lookup.deselect) {
      FUZZ_REQUIRE(lookup.highlight.range.length >= 1);
    } else {
      const std::optional<result::Highlight> shown = result::NodeHighlight(document, lookup.node);
      FUZZ_REQUIRE(!shown || lookup.highlight.range.length == shown->range.length);
    }
    // currentMessageNo is 1-based and must name an existing message, so a found node implies at
    // least one message.
    FUZZ_REQUIRE(lookup.currentMessageNo >= 1 &&
                 static_cast<std::uint32_t>(lookup.currentMessageNo) <= tree.MessageCount());
  }
}

// Keeps only what a reload is compared by, since the document itself is gone once Load returns.
struct Loaded {
  result::LoadStatus status;
  std::uint32_t messages;
};

// Loads without a progress listener, so the order checks of CountingProgress apply only to the
// first load.
Loaded Load(std::string_view text, const Options& options) {
  ResultDocument document(options.settings);
  const result::LoadStatus status = document.LoadResultText(text);
  return {status, document.Tree().MessageCount()};
}

// A saved document is a result document again, with the same messages, and
// saving it once more changes nothing.
void CheckSaving(std::string_view body, const Options& options, const Loaded& original, const std::string& inputHex) {
  // Without the input hex the body must come back unchanged; with it, a second save of the saved
  // text changes nothing.
  FUZZ_REQUIRE(result::SavedDocumentText(body, false, inputHex) == body);
  const std::string saved = result::SavedDocumentText(body, true, inputHex);
  FUZZ_REQUIRE(result::SavedDocumentText(saved, true, inputHex) == saved);
  const Loaded reloaded = Load(saved, options);
  // Only accepted loads are compared; for a rejected body the saved text need not be rejected the
  // same way.
  if (original.status == result::LoadStatus::Ok || original.status == result::LoadStatus::InitializationFailed) {
    FUZZ_REQUIRE(reloaded.status == original.status);
    FUZZ_REQUIRE(reloaded.messages == original.messages);
  }
  // Bit 3 adds saving through files: SaveResultFile must write exactly the text SavedDocumentText
  // gives, and loading that file must match the reload from memory.
  if (!options.throughFiles) return;

  const std::filesystem::path source = ScratchFolder() / "source.xml";
  const std::filesystem::path target = ScratchFolder() / "saved.xml";
  FUZZ_REQUIRE(WriteWholeFile(source, body));
  FUZZ_REQUIRE(result::SaveResultFile(source, target, true, inputHex).status == result::SaveStatus::Ok);
  FUZZ_REQUIRE(ReadWholeFile(target) == saved);
  ResultDocument fromFile(options.settings);
  const result::LoadStatus status = fromFile.LoadResult(target);
  FUZZ_REQUIRE(status == reloaded.status);
  FUZZ_REQUIRE(fromFile.Tree().MessageCount() == reloaded.messages);
  // resultFileSize is the saved file's size, equal to the saved text's length.
  FUZZ_REQUIRE(fromFile.State().resultFileSize == saved.size());
}

}  // namespace

void RunResultDocumentTarget(std::string_view input) {
  // An empty input has no options byte, so nothing runs.
  if (input.empty()) return;
  const Options options = OptionsOf(static_cast<unsigned char>(input.front()));
  const std::string_view body = input.substr(1);

  ResultDocument document(options.settings);
  CountingProgress progress;
  // Set before loading, so every parser state and created message is reported to it.
  document.SetProgress(&progress);
  const result::LoadStatus status = document.LoadResultText(body);
  const std::uint32_t messages = document.Tree().MessageCount();
  // resultFileSize counts the body only, not the options byte.
  FUZZ_REQUIRE(document.State().resultFileSize == body.size());
  // The progress may have announced more messages than the tree keeps, never fewer.
  FUZZ_REQUIRE(progress.Created() >= messages);
  if (status == result::LoadStatus::LoadFailed || status == result::LoadStatus::NotDecoderResult) {
    FUZZ_REQUIRE(messages == 0);
  }
  // accepted is set exactly for Ok and InitializationFailed.
  FUZZ_REQUIRE(document.State().accepted ==
               (status == result::LoadStatus::Ok || status == result::LoadStatus::InitializationFailed));

  // A second build of a loaded document changes nothing.
  if (document.State().loaded) {
    FUZZ_REQUIRE(document.BuildMessages() == result::LoadStatus::Ok);
    FUZZ_REQUIRE(document.Tree().MessageCount() == messages);
  }
  // Initialising every message may fail for some, but the message count stays the same either way.
  const result::LoadStatus built = document.InitialiseAllMessages();
  FUZZ_REQUIRE(built == result::LoadStatus::Ok || built == result::LoadStatus::InitializationFailed);
  FUZZ_REQUIRE(document.Tree().MessageCount() == messages);
  CheckTree(document);
  CheckDocumentWide(document);
  CheckPositions(document, options.position);
  // Checked again after the position lookups, which work on a mutable document.
  CheckTree(document);

  // The input hex for saving comes from message 1 or, when that is empty, from at most the first 8
  // body bytes; a 3-byte body, for example, gives all 3 bytes in hex.
  std::string inputHex = result::MessageInputHex(document, 1);
  if (inputHex.empty()) inputHex = ber::BytesToHex(body.substr(0, std::min<std::size_t>(body.size(), 8)));
  CheckSaving(body, options, {status, messages}, inputHex);
}

}  // namespace fuzz
