/*
 * Holds one result window's document, tree rows, selection, counts, marks, filters and lifetime
 * flags, and turns the window's events into decisions the window carries out. A load runs
 * LoadStarting, LoadResultFile and LoadFinished in that order, and the window then applies the
 * outcome through SetDocumentState. Focus and selection change through SetFocusedRow and
 * SetSelectedRow, which tell the rows to repaint both the old and the new row. Input hex for the
 * Input Data window is cached in two per-message slots: one for the text the grid holds, and one
 * for node commands on other messages. Closing and disposal only set flags; the frame depth
 * decides when they may run.
 */
#include "viewlogic/result/result_window_presenter.h"

#include <algorithm>

#include "result/document_texts.h"
#include "result/marks.h"
#include "result/node_accessors.h"
#include "result/node_bytes.h"
#include "viewlogic/result/node_texts.h"

namespace viewlogic {

using result::kNoNode;
using result::LoadStatus;
using result::NodeId;

// The rows are made over *m_document, which works because m_document is declared before m_rows and
// so is constructed first.
ResultWindowPresenter::ResultWindowPresenter(platform::ProcessFlags& flags)
    : m_flags(flags),
      m_document(std::make_unique<result::ResultDocument>()),
      m_rows(std::make_unique<ResultTreeRows>(*m_document)) {}

// Frees the kinds and rows before the document they were made from. Afterwards Rows() must not be
// called, and the methods that test m_document or m_rows return their empty results.
void ResultWindowPresenter::ReleaseDocument() {
  m_kinds.reset();
  m_rows.reset();
  m_document.reset();
  m_loaded = false;
}

result::LoadStatus ResultWindowPresenter::LoadResultFile() {
  // After ReleaseDocument there is nothing to load into, and this is reported as a failed load.
  if (!m_document || !m_rows) return LoadStatus::LoadFailed;
  // The settings go to the document before the rows load, so this load uses the window's current
  // display settings.
  m_document->SetSettings(LoaderSettingsForLoad());
  return m_rows->Load(m_setup.resultFile);
}

void ResultWindowPresenter::SyncHiddenMessages() {
  if (!m_rows) return;
  // The rows are synced first, so Shown already reflects the new hidden state when focus and
  // selection are checked below.
  m_rows->SyncHiddenMessages();
  // The rows of a hidden message are gone with it.
  if (!m_rows->Shown(m_selection.Focused())) SetFocusedRow(kNoNode);
  if (!m_rows->Shown(m_selection.Selected())) SetSelectedRow(kNoNode);
}

// Setting both input message numbers to -1 makes InputHexForWindow and InputHexOfMessage fetch the
// new document's hex instead of returning the old one.
void ResultWindowPresenter::LoadStarting() {
  m_markCount = 0;
  m_search.SetPosition(kNoNode);
  // The kinds table is dropped so that SameKindTarget builds it again from the new document's name
  // paths.
  m_kinds.reset();
  m_selection.Clear();
  m_inputHexMessage = -1;
  m_nodeInputMessage = -1;
  m_nodeInputHex.clear();
  m_webPage.Reset();
}

result::LoaderSettings ResultWindowPresenter::LoaderSettingsForLoad() const {
  return {m_setup.display.root, m_setup.display.iniTree, m_setup.display.iniThreshold};
}

LoadOutcome ResultWindowPresenter::LoadFinished(LoadStatus status) {
  // Accepted is read even for a cancelled or closing load. Once true it sets the process-wide flag
  // that Columns reads; this class only ever sets that flag, never clears it.
  m_accepted = m_document && m_document->State().accepted;
  if (m_accepted) m_flags.documentAccepted = true;
  LoadOutcome outcome;
  // A window that is closing reports nothing: its user has moved on.
  if (status == LoadStatus::Cancelled || m_closing) return outcome;
  outcome.message = result::MessageFor(status);
  switch (status) {
    case LoadStatus::Ok:
      outcome.documentState = true;
      // The visible count is taken only on success; every other status leaves the previous value.
      m_visibleMessageCount = static_cast<int32_t>(m_document->VisibleMessageCount());
      return outcome;
    case LoadStatus::NotDecoderResult:
      // The close timer the first show starts closes it.
      outcome.moveOutOfSight = true;
      return outcome;
    // Any other failure closes the window through its close timer.
    default:
      outcome.startCloseTimer = true;
      return outcome;
  }
}

// The steps use m_markCount and m_messageCount as they stand; m_messageCount changes only in
// RefreshCounts.
std::vector<ControlEnabling> ResultWindowPresenter::SetDocumentState(bool on) {
  m_loaded = on;
  m_commandsOn = on;
  return DocumentStateSteps(on, m_markCount, m_messageCount);
}

// Unlike SetDocumentState, this leaves m_loaded alone, so a view that switches the commands off
// keeps the document loaded. m_commandsOn also gates NodeBytesCommands.
std::vector<ControlEnabling> ResultWindowPresenter::EnableCommands(bool on) {
  m_commandsOn = on;
  return EnableCommandsSteps(on, m_markCount, m_messageCount);
}

ColumnVisibility ResultWindowPresenter::Columns() const {
  const platform::WindowDisplaySettings& display = m_setup.display;
  // The four column settings are passed in the order pos, len, no, description, together with the
  // accepted flag shared by all windows.
  return DecideColumnVisibility({display.pos, display.len, display.no, display.description}, m_flags.documentAccepted);
}

void ResultWindowPresenter::RefreshCounts(NodeId focused) {
  // While nothing is loaded, the counts stay as they were.
  if (!m_loaded || !m_document) return;
  const result::NodeTree& tree = m_document->Tree();
  m_messageCount = static_cast<int32_t>(tree.MessageCount());
  // A focus that is none or unknown counts as 0 children.
  m_focusedChildCount = Known(focused) ? static_cast<int32_t>(tree.ChildCount(focused)) : 0;
}

MessageCounts ResultWindowPresenter::Counts() const {
  MessageCounts counts;
  counts.loaded = m_loaded;
  counts.currentMessageNo = m_selection.MessageNo();
  counts.visibleMessageCount = m_visibleMessageCount;
  counts.messageCount = m_messageCount;
  counts.focusedChildCount = m_focusedChildCount;
  return counts;
}

std::uint64_t ResultWindowPresenter::ResultFileSize() const {
  return m_document ? m_document->State().resultFileSize : 0;
}

SelectionPlan ResultWindowPresenter::PlanSelection(NodeId focused) const {
  SelectionPlan plan;
  // Only File and Viewer mode build a message before selecting; in any other mode the plan stays
  // empty.
  const bool ownInput = m_setup.mode == platform::InputMode::File || m_setup.mode == platform::InputMode::Viewer;
  if (!ownInput || !Known(focused)) return plan;
  plan.buildMessage = m_rows->CanBuild(focused);
  return plan;
}

bool ResultWindowPresenter::TakesMessageInput(NodeId focused, bool inputDataOn) const {
  const bool ownInput = m_setup.mode == platform::InputMode::File || m_setup.mode == platform::InputMode::Viewer;
  if (!ownInput || !inputDataOn || !Known(focused)) return false;
  // True only for a node of another message. For example, with current message 3, a node of
  // message 5 gives true and a node of message 3 gives false.
  return static_cast<int32_t>(m_document->Node(focused).messageNo) != m_selection.MessageNo();
}

void ResultWindowPresenter::FocusRow(NodeId id) {
  SetFocusedRow(id);
  // This runs after SetFocusedRow has turned an unknown id into none, so focus and selection end
  // on the same row, or both on none.
  SetSelectedRow(m_selection.Focused());
}

void ResultWindowPresenter::SetFocusedRow(NodeId id) {
  // Unknown ids collapse to none, so the comparison below also catches a repeated none.
  if (!Known(id)) id = kNoNode;
  const NodeId old = m_selection.Focused();
  if (old == id) return;
  m_selection.SetFocused(id);
  if (!m_rows) return;
  // Both rows repaint, since one loses the focus look and the other gains it; either may be none.
  m_rows->LookChanged(old);
  m_rows->LookChanged(id);
}

void ResultWindowPresenter::SetSelectedRow(NodeId id) {
  const NodeId old = m_selection.Selected();
  if (old == id) return;
  m_selection.SetSelected(id);
  if (!m_rows) return;
  // The old row loses its selection look and the new one gains it; either may be none.
  m_rows->LookChanged(old);
  m_rows->LookChanged(id);
}

void ResultWindowPresenter::MakeCurrent(NodeId id) {
  if (!Known(id)) return;
  // The current node and the current message number change together, then the row is selected;
  // focus is left to the caller.
  m_selection.SetCurrent(id, static_cast<int32_t>(m_document->Node(id).messageNo));
  SetSelectedRow(id);
}

SelectionChange ResultWindowPresenter::Select(SelectionSource source, NodeId node) {
  SelectionChange change;
  if (!Known(node)) node = kNoNode;
  SetFocusedRow(node);
  change.focus = node;
  // With no node, only the focus is cleared; the current node and message stay.
  if (node == kNoNode) return change;
  // When the message has to be built first, the window is told to build, and the node does not
  // become current in this call.
  if (PlanSelection(node).buildMessage) {
    change.buildMessage = true;
    return change;
  }
  // The Input Data window opening on a node shows its input already, and leaves the
  // grid's highlight to the window.
  const bool fromInput = source == SelectionSource::InputData;
  // takeMessageInput is decided before MakeCurrent. Afterwards the node's message would already be
  // the current one, and the answer would always be false.
  change.takeMessageInput = !fromInput && TakesMessageInput(node, m_tools.On(ToolKind::InputData));
  MakeCurrent(node);
  change.details = DetailsOf(node, !fromInput);
  return change;
}

SelectionChange ResultWindowPresenter::SelectNextMark() {
  const NodeId target = NextMarkTarget(m_selection.Focused());
  // Without a target, the change is empty and the focus is left untouched.
  if (target == kNoNode) return {};
  return Select(SelectionSource::Mark, target);
}

NodeDetails ResultWindowPresenter::DetailsOf(NodeId node, bool withHighlight) {
  NodeDetails details;
  if (!Known(node)) return details;
  // Each text is computed only for a tool window that is on; the others stay empty.
  if (m_tools.On(ToolKind::Value)) details.valueText = ValueWindowText(*m_document, node, m_tools.CurrentValueMode());
  if (m_tools.On(ToolKind::AddInfo))
    details.addInfoText = AddInfoWindowText(*m_document, node, m_tools.CurrentAddInfoView());
  if (withHighlight && m_tools.On(ToolKind::InputData)) {
    const std::optional<result::Highlight> highlight = HighlightFor(node);
    // A highlight that selects records the grid cursor at the start offset of its range.
    if (highlight && highlight->select) m_selection.GridCursorAt(highlight->range.offset);
    details.highlight = GridHighlightFor(highlight);
  }
  return details;
}

std::string_view ResultWindowPresenter::GridInput() const {
  // Handed-over input takes precedence. Otherwise the message hex is used only once
  // InputHexForWindow has stored it for a message numbered 1 or above, else the result is empty.
  if (!m_setup.inputText.empty()) return m_setup.inputText;
  return m_inputHexMessage > 0 ? std::string_view(m_inputHex) : std::string_view();
}

ByteSelection ResultWindowPresenter::SelectAtByte(std::int64_t position, result::SubtreeBuilder* builder) {
  ByteSelection selection;
  // A missing document or an empty tree selects nothing and keeps the default status.
  if (!m_document || m_document->Tree().MessageCount() == 0) return selection;
  // The first message is built through the builder, so the rows learn of it.
  if (builder && m_rows->CanBuild(0) && !builder->Build(0)) {
    // The builder has reported the failure, or the window is closing.
    selection.status = LoadStatus::Cancelled;
    return selection;
  }
  // The lookup uses the current message number and the input the grid holds, and reports which
  // message the byte belongs to.
  result::PositionLookup lookup = result::NodeAtPosition(*m_document, position, m_selection.MessageNo(), GridInput());
  // A byte of a message not built yet: the message is built and asked again, so the
  // innermost item holding the byte is selected, not the message as a whole.
  if (lookup.status == LoadStatus::Ok && lookup.found && builder && m_rows->CanBuild(lookup.node)) {
    if (!builder->Build(lookup.node)) {
      selection.status = LoadStatus::Cancelled;
      return selection;
    }
    lookup = result::NodeAtPosition(*m_document, position, m_selection.MessageNo(), GridInput());
  }
  selection.status = lookup.status;
  // The current message number follows the lookup even when no node was found.
  m_selection.SetMessageNo(lookup.currentMessageNo);
  if (lookup.status != LoadStatus::Ok || !lookup.found) return selection;
  selection.found = true;
  selection.node = lookup.node;
  selection.expand = lookup.expand;
  selection.deselect = lookup.deselect;
  selection.highlight = GridHighlightFor(lookup.highlight);
  MakeCurrent(lookup.node);
  // On deselect, the node stays current, but the tree's focus and selection are cleared:
  // MakeCurrent selected it, and FocusRow(kNoNode) resets both.
  FocusRow(lookup.deselect ? kNoNode : lookup.node);
  // The details skip the highlight, because selection.highlight already carries the one from the
  // lookup.
  selection.details = DetailsOf(lookup.node, false);
  return selection;
}

InputHexUpdate ResultWindowPresenter::InputHexForWindow() {
  if (!m_setup.inputText.empty()) {
    // Message number 0 marks the handed-over input. changed is true only the first time it is
    // handed out after -1 or a message number.
    const bool changed = m_inputHexMessage != 0;
    if (changed) m_selection.ForgetGridCursor();
    m_inputHexMessage = 0;
    return {&m_setup.inputText, changed};
  }
  // Message numbers below 1, such as before any message is current, fall back to message 1.
  const int32_t message = std::max(m_selection.MessageNo(), 1);
  // For the same message, or with no document, the cached hex is returned as unchanged.
  if (m_inputHexMessage == message || !m_document) return {&m_inputHex, false};
  std::string hex = result::MessageInputHex(*m_document, message);
  // A first fetch always counts as changed. Later, a different message whose hex is identical
  // keeps the grid's cursor.
  const bool changed = m_inputHexMessage < 0 || hex != m_inputHex;
  // A new text forgets the remembered cursor, because its byte offsets referred to the old text.
  if (changed) m_selection.ForgetGridCursor();
  m_inputHex = std::move(hex);
  m_inputHexMessage = message;
  return {&m_inputHex, changed};
}

const std::string& ResultWindowPresenter::InputHexOfMessage(int32_t message) {
  // Checks the grid's slot first, then a second one-message cache, so node commands on another
  // message never replace what the grid was handed.
  if (!m_setup.inputText.empty()) return m_setup.inputText;
  if (m_inputHexMessage == message) return m_inputHex;
  if (m_nodeInputMessage != message) {
    m_nodeInputHex = m_document ? result::MessageInputHex(*m_document, message) : std::string();
    m_nodeInputMessage = message;
  }
  return m_nodeInputHex;
}

std::optional<result::ByteRange> ResultWindowPresenter::NodeBytesRange(NodeId node) {
  if (!Known(node)) return std::nullopt;
  // Nodes with a message number below 1 use message 1, as InputHexForWindow does.
  const int32_t message = std::max(static_cast<int32_t>(m_document->Node(node).messageNo), 1);
  const std::string& input = InputHexOfMessage(message);
  const std::optional<result::ByteRange> range = result::NodeItemRange(*m_document, node, input);
  if (!range) return std::nullopt;
  // Two hex digits make one byte; for example, 20 digits are 10 bytes.
  const auto inputBytes = static_cast<int64_t>(input.size() / 2);
  // Written as length > bytes - offset, so offset and length are never added. With offset 4 and 10
  // bytes, a length of 7 is rejected and a length of 6 accepted.
  if (range->length > inputBytes - range->offset) return std::nullopt;
  return range;
}

std::optional<std::string> ResultWindowPresenter::NodeBytes(NodeId node) {
  const std::optional<result::ByteRange> range = NodeBytesRange(node);
  if (!range) return std::nullopt;
  const int32_t message = std::max(static_cast<int32_t>(m_document->Node(node).messageNo), 1);
  // This repeats the lookup NodeBytesRange made, so the cached hex of the same message is sliced.
  return result::BytesOfHexRange(InputHexOfMessage(message), *range);
}

std::vector<ControlEnabling> ResultWindowPresenter::NodeBytesCommands(NodeId focused) {
  // The node commands are on only while the document commands are, and only while the focused
  // node's range fits its input.
  return NodeBytesCommandSteps(m_commandsOn && NodeBytesRange(focused).has_value());
}

std::optional<result::Highlight> ResultWindowPresenter::HighlightFor(NodeId node) {
  if (!Known(node)) return std::nullopt;
  const int32_t message = std::max(static_cast<int32_t>(m_document->Node(node).messageNo), 1);
  return result::NodeHighlight(*m_document, node, InputHexOfMessage(message));
}

bool ResultWindowPresenter::SplitFor(NodeId focused) const {
  return Known(focused) && result::NodeKind(m_document->Node(focused).element) == result::ElementKind::Tlv;
}

std::optional<BitRangeRequest> ResultWindowPresenter::BitRangeFor(NodeId focused) const {
  if (!Known(focused)) return std::nullopt;
  const pugi::xml_node element = m_document->Node(focused).element;
  const int64_t length = result::DataLength(element);
  const bool tlv = result::NodeKind(element) == result::ElementKind::Tlv;
  // A TLV element's length is taken as bytes and turned into bits, e.g. 3 becomes 24; other
  // lengths are used as given. A missing bit offset counts as 0.
  return BitRangeRequest{result::BitOffset(element).value_or(0), tlv ? length * 8 : length};
}

NodeId ResultWindowPresenter::MessageStepTarget(NodeId focused, result::WalkDirection direction) const {
  if (!Known(focused)) return kNoNode;
  return result::StepMessage(m_document->Tree(), focused, direction);
}

NodeId ResultWindowPresenter::SameKindTarget(NodeId focused, result::WalkDirection direction,
                                             result::SubtreeBuilder* builder) {
  if (!Known(focused)) return kNoNode;
  // Built lazily from the document's name paths; LoadStarting drops it, so each load builds its
  // own.
  if (!m_kinds) m_kinds = std::make_unique<result::NodeKinds>(m_document->State().namePaths);
  return result::StepSameKind(*m_document, *m_kinds, focused, direction, builder);
}

result::GoToTarget ResultWindowPresenter::GoToTarget(int64_t messageNo) const {
  if (!m_document) return {};
  return result::FindMessage(m_document->Tree(), messageNo);
}

void ResultWindowPresenter::ToggleMark(NodeId id) {
  if (!Known(id)) return;
  // The count is adjusted by what ToggleMark returns, so flipping a node on and off leaves it
  // where it started.
  m_markCount += result::ToggleMark(m_document->Tree(), id);
  if (m_rows) m_rows->LookChanged(id);
}

void ResultWindowPresenter::ClearMarks() {
  if (m_document) result::ClearMarks(m_document->Tree());
  // The count is zeroed even without a document.
  m_markCount = 0;
}

bool ResultWindowPresenter::MarkHits(result::NodeMatcher& matcher, result::SubtreeBuilder* builder) {
  if (!m_document) return false;
  const result::MarkOutcome outcome = result::MarkHits(*m_document, matcher, builder);
  // Marks made before a stop still count; the result is false only when the pass stopped.
  m_markCount += static_cast<int32_t>(outcome.newlyMarked);
  return !outcome.stopped;
}

NodeId ResultWindowPresenter::NextMarkTarget(NodeId focused) const {
  // A count of zero or below skips the walk entirely.
  if (!m_loaded || m_markCount <= 0 || !m_document) return kNoNode;
  // An unknown focus starts the walk from none.
  return result::NextMark(m_document->Tree(), Known(focused) ? focused : kNoNode);
}

std::vector<ControlEnabling> ResultWindowPresenter::MarkCommandSteps() const {
  return viewlogic::MarkCommandSteps(m_markCount);
}

bool ResultWindowPresenter::HasUnbuiltMessages() const {
  if (!m_document) return false;
  const result::NodeTree& tree = m_document->Tree();
  // The loop treats the ids below MessageCount as the messages.
  for (NodeId id = 0; id < tree.MessageCount(); ++id) {
    const result::ResultNode& node = tree.Node(id);
    // A message counts only if it is not built yet and building is allowed for it.
    if (!node.childrenBuilt && node.initAllowed) return true;
  }
  return false;
}

NodeId ResultWindowPresenter::FirstNode() const {
  if (!m_document || m_document->Tree().MessageCount() == 0) return kNoNode;
  // Node 0 is the first node whenever the tree has any message.
  return 0;
}

SearchStep ResultWindowPresenter::FindNext(const SearchRequest& request, NodeId focused,
                                           result::SubtreeBuilder* builder) {
  if (!m_document) return SearchStep::Stopped();
  // An unknown focus is passed as none, with FirstNode given as the start.
  return m_search.FindNext(*m_document, request, Known(focused) ? focused : kNoNode, FirstNode(), builder);
}

bool ResultWindowPresenter::MarkSearchHits(const SearchRequest& request, result::SubtreeBuilder* builder) {
  // Nothing to mark counts as success, so a search without Mark Result never reports a build
  // failure.
  if (!m_document || !request.markResult) return true;
  if (request.clearBefore) ClearMarks();
  result::NodeMatcher matcher(*m_document, request.query);
  return MarkHits(matcher, builder);
}

void ResultWindowPresenter::FiltersForNewDocument() {
  std::vector<std::string> titles;
  // One title per column definition, in the document's order; without a document, the filters
  // reset with no titles.
  if (m_document) {
    for (const pugi::xml_node& definition : m_document->State().columnDefs)
      titles.push_back(result::ColumnTitle(definition));
  }
  m_filterRules.ForNewDocument(titles);
}

FilterChange ResultWindowPresenter::ApplyFilter(int n, result::SubtreeBuilder* builder) {
  if (!m_document) return FilterChange::Stopped();
  const FilterChange change = m_filterRules.Apply(*m_document, n, builder);
  // The visible count is read back after every apply, whatever the change was.
  m_visibleMessageCount = static_cast<int32_t>(m_document->VisibleMessageCount());
  return change;
}

FilterChange ResultWindowPresenter::RemoveFilter(int n) {
  if (!m_document) return FilterChange::Stopped();
  const FilterChange change = m_filterRules.Remove(*m_document, n);
  m_visibleMessageCount = static_cast<int32_t>(m_document->VisibleMessageCount());
  return change;
}

void ResultWindowPresenter::ShowAllMessages() {
  if (!m_document) return;
  m_filterRules.ShowAll(*m_document);
  m_visibleMessageCount = static_cast<int32_t>(m_document->VisibleMessageCount());
}

bool ResultWindowPresenter::TakesStartupFilters() const {
  // With Only File Mode on, only File mode qualifies; start-up filtering must also be on and a
  // filter file named.
  const bool modeTakes = m_setup.mode == platform::InputMode::File || !m_setup.display.onlyFilemode;
  return modeTakes && m_setup.display.iniFilter && !m_setup.display.filterFile.empty();
}

NodeId ResultWindowPresenter::TopMessageOf(NodeId id) const {
  if (!Known(id)) return kNoNode;
  return m_document->Tree().TopMessageOf(id);
}

bool ResultWindowPresenter::IsMessageVisible(NodeId id) const {
  // Unknown ids answer true.
  if (!Known(id)) return true;
  return m_document->Tree().IsMessageVisible(id);
}

bool ResultWindowPresenter::Known(NodeId id) const {
  // Valid ids are below the tree size; kNoNode is ruled out explicitly as well.
  return m_document && id != kNoNode && id < m_document->Tree().Size();
}

void ResultWindowPresenter::BeginBusy() {
  ++m_busyDepth;
  // emplace replaces any held scope with a new one over the same flags; the depth counter, not the
  // scope, records the nesting.
  m_busy.emplace(m_flags);
}

bool ResultWindowPresenter::EndBusy() {
  // An End without a matching Begin is ignored.
  if (m_busyDepth == 0) return false;
  // Only the outermost End drops the scope and returns true.
  if (--m_busyDepth > 0) return false;
  m_busy.reset();
  return true;
}

bool ResultWindowPresenter::LeaveFrame() {
  // The depth never goes below zero.
  if (m_frameDepth > 0) --m_frameDepth;
  // Close is checked first; either pending action makes the caller act.
  return CloseDue() || DisposeDue();
}

void ResultWindowPresenter::RollUp(int clientHeight) {
  // A second roll-up keeps the first height, so Unroll restores the height from before any
  // roll-up.
  if (m_rolledUp) return;
  m_rolledUp = true;
  m_rolledHeight = clientHeight;
}

int ResultWindowPresenter::Unroll() {
  // Without a prior roll-up, this returns the last remembered height, which is 0 at first.
  m_rolledUp = false;
  return m_rolledHeight;
}

}  // namespace viewlogic
