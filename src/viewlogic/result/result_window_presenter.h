#pragma once
// The state and rules of one result window, without widgets: the document, what is
// current, the counts, the busy bracket, the closing protocol and the enabling of the
// commands. The Qt window creates the widgets, forwards its events here and shows
// what this class decides.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/shell_settings.h"
#include "result/filter_engine.h"
#include "result/filters.h"
#include "result/input_link.h"
#include "result/navigation.h"
#include "result/node_kinds.h"
#include "result/node_search.h"
#include "result/node_tree.h"
#include "result/result_document.h"
#include "result/user_message.h"
#include "viewlogic/hexgrid/owner_messages.h"
#include "viewlogic/result/filter_bar_state.h"
#include "viewlogic/result/filter_presenter.h"
#include "viewlogic/result/goto_rules.h"
#include "viewlogic/result/result_command_rules.h"
#include "viewlogic/result/result_selection.h"
#include "viewlogic/result/result_tree_rows.h"
#include "viewlogic/result/result_views.h"
#include "viewlogic/result/search_presenter.h"
#include "viewlogic/result/status_bar_texts.h"
#include "viewlogic/result/tool_windows.h"
#include "viewlogic/result/tree_columns.h"

namespace viewlogic {

// The values the main window hands a new result window before its first show.
struct ResultWindowSetup {
  std::string resultFile;
  int slotIndex = 0;
  platform::InputMode mode = platform::InputMode::Asn1;
  // The decoded input as hex digits; empty where each message has input of its own.
  std::string inputText;
  std::string inputFile;
  int32_t decodeTime = 0;
  platform::WindowDisplaySettings display;
};

// What the window does once the loader returned.
struct LoadOutcome {
  // Shown in a box unless its text is empty.
  result::UserMessage message;
  // SetDocumentState with this value.
  bool documentState = false;
  // A document that is no result: moved out of sight until the close timer closes it.
  bool moveOutOfSight = false;
  // The window closes itself through its close timer.
  bool startCloseTimer = false;
};

// What the selection handling does for the focused node.
// The input bytes the Input Data window shows.
struct InputHexUpdate {
  const std::string* hex = nullptr;
  // The text differs from the one handed out last: the grid takes it anew.
  bool changed = false;
};

struct SelectionPlan {
  // Build the node's message subtree first, inside the busy bracket.
  bool buildMessage = false;
};

class ResultWindowPresenter {
 public:
  // The flags are the shell's; they outlive every window.
  explicit ResultWindowPresenter(platform::ProcessFlags& flags);

  ResultWindowSetup& Setup() { return m_setup; }
  const ResultWindowSetup& Setup() const { return m_setup; }
  platform::WindowDisplaySettings& Display() { return m_setup.display; }
  const platform::WindowDisplaySettings& Display() const { return m_setup.display; }
  platform::ProcessFlags& Flags() { return m_flags; }

  // The window's document; none once the window has closed.
  result::ResultDocument* Document() { return m_document.get(); }
  const result::ResultDocument* Document() const { return m_document.get(); }
  // Frees the document with its DOM, as the last of the close steps that use it.
  void ReleaseDocument();
  // The document's rows as the tree shows them; loads and builds go through them.
  ResultTreeRows& Rows() { return *m_rows; }
  const ResultTreeRows& Rows() const { return *m_rows; }
  // Loads the result file; the rows announce one reset.
  result::LoadStatus LoadResultFile();
  // The top level shows the messages the filters left; a focused or selected row of
  // a message that went out of sight is dropped.
  void SyncHiddenMessages();

  // ---- Document state
  bool Loaded() const { return m_loaded; }
  bool Accepted() const { return m_accepted; }
  // The Open command is offered only to the viewer, Save to every other mode.
  bool ViewerMode() const { return m_setup.mode == platform::InputMode::Viewer; }
  // A load starts: no marks, no current node or message.
  void LoadStarting();
  // The loader's settings for the next load, from the window's own settings.
  result::LoaderSettings LoaderSettingsForLoad() const;
  // Takes the loader's status and says what the window shows and does.
  LoadOutcome LoadFinished(result::LoadStatus status);
  // The loaded state with its enabling; the caller also returns to the tree view when off.
  std::vector<ControlEnabling> SetDocumentState(bool on);
  std::vector<ControlEnabling> EnableCommands(bool on);
  // The column rule for the window's settings and the process-wide accepted flag.
  ColumnVisibility Columns() const;

  // ---- Views
  ResultView View() const { return m_view; }
  void SetView(ResultView view) { m_view = view; }
  // The shared web page as this window last wrote it; every load forgets it.
  WebPageState& WebPage() { return m_webPage; }

  // ---- Counts and status bar
  // Refreshes the message count and the focused node's child count.
  void RefreshCounts(result::NodeId focused);
  MessageCounts Counts() const;
  int32_t MarkCount() const { return m_markCount; }
  int32_t MessageCount() const { return m_messageCount; }
  int32_t VisibleMessageCount() const { return m_visibleMessageCount; }
  int32_t FocusedChildCount() const { return m_focusedChildCount; }
  std::uint64_t ResultFileSize() const;

  // ---- Selection
  const ResultSelection& Selection() const { return m_selection; }
  result::NodeId FocusedNode() const { return m_selection.Focused(); }
  result::NodeId CurrentNode() const { return m_selection.Current(); }
  int32_t CurrentMessageNo() const { return m_selection.MessageNo(); }
  SelectionPlan PlanSelection(result::NodeId focused) const;
  // In the modes with input per message, a node of another message loads that
  // message's input while the Input Data window is on.
  bool TakesMessageInput(result::NodeId focused, bool inputDataOn) const;
  // The tree's current and selected row move to a node (none: no row); nothing else follows.
  void FocusRow(result::NodeId id);
  // A selection of a node from source: the focus moves to it, and the node becomes
  // current and selected unless its message has to be built first. Says what the
  // window shows.
  SelectionChange Select(SelectionSource source, result::NodeId node);
  // Go To Mark: the next mark after the focused node, selected; none while no visible
  // node is marked (the change then has no focus).
  SelectionChange SelectNextMark();
  // The grid reported its cursor at a byte: false for the byte it stands on already.
  bool TakesGridReport(std::int64_t position) { return m_selection.GridCursorMoved(position); }
  // The node that holds a clicked byte becomes current, its message built first
  // through builder when it is not; says what the window shows.
  ByteSelection SelectAtByte(std::int64_t position, result::SubtreeBuilder* builder);
  // What the open tool windows show for a node; the highlight only with withHighlight.
  NodeDetails DetailsOf(result::NodeId node, bool withHighlight = true);
  // The top-level ancestor of a node (itself for a message); none for none.
  result::NodeId TopMessageOf(result::NodeId id) const;
  // The visible state of the node's message; true for none.
  bool IsMessageVisible(result::NodeId id) const;

  // ---- Navigation and marks
  // The message to step to from the focused node; none when there is none.
  result::NodeId MessageStepTarget(result::NodeId focused, result::WalkDirection direction) const;
  // The next node of the focused node's kind; the builder builds messages on the way.
  result::NodeId SameKindTarget(result::NodeId focused, result::WalkDirection direction,
                                result::SubtreeBuilder* builder);
  // The message of a number for the go-to dialog.
  result::GoToTarget GoToTarget(int64_t messageNo) const;
  // Flips a node's mark and keeps the count exact.
  void ToggleMark(result::NodeId id);
  // Clears every mark; the count becomes 0.
  void ClearMarks();
  // Marks every hit of the matcher; the count grows by the new marks. False when a
  // message could not be built.
  bool MarkHits(result::NodeMatcher& matcher, result::SubtreeBuilder* builder);
  // The next mark after the focused node, wrapping; none while no visible node is marked.
  result::NodeId NextMarkTarget(result::NodeId focused) const;
  // Go To Mark and Clear Mark follow the mark count.
  std::vector<ControlEnabling> MarkCommandSteps() const;
  // Where the next search continues from; set when the search dialog shows.
  result::NodeId SearchPosition() const { return m_search.Position(); }
  // Some message that may be built is not built yet: a walk may have to build it.
  bool HasUnbuiltMessages() const;
  // The first node of the tree; none for an empty tree.
  result::NodeId FirstNode() const;

  // ---- Search and go-to
  // The search dialog shows: the search continues from the focused node, else the first.
  void RestartSearch(result::NodeId focused) { m_search.Restart(focused, FirstNode()); }
  // Find Next from the focused node; the builder builds messages on the way.
  SearchStep FindNext(const SearchRequest& request, result::NodeId focused, result::SubtreeBuilder* builder);
  // The marking pass of a search with Mark Result: every hit marked, the marks cleared
  // first when asked; false when a message could not be built.
  bool MarkSearchHits(const SearchRequest& request, result::SubtreeBuilder* builder);
  // Where a go-to of a message number leads.
  GoToStep GoToNumber(int64_t messageNo) const { return DecideGoTo(GoToTarget(messageNo)); }

  // ---- Filters
  result::FilterSet& Filters() { return m_filterRules.Filters(); }
  const result::FilterSet& Filters() const { return m_filterRules.Filters(); }
  const FilterBarState& FilterBar() const { return m_filterRules.Bar(); }
  // The end of a load: one criterion per additional column, every filter reset.
  void FiltersForNewDocument();
  // A left click on filter n starts: what it does; every further click is ignored
  // until EndFilterClick.
  FilterClickAction BeginFilterClick(int n) { return m_filterRules.BeginClick(n, m_loaded && !m_closing); }
  void EndFilterClick() { m_filterRules.EndClick(); }
  // Switches filter n on; one that hits nothing shown is switched off again at once.
  FilterChange ApplyFilter(int n, result::SubtreeBuilder* builder);
  // Switches filter n off; filters left on that now hit nothing shown go off too.
  FilterChange RemoveFilter(int n);
  // "*": every filter off, every message shown.
  void ShowAllMessages();
  void ToggleWithinResult() { m_filterRules.ToggleWithinResult(); }
  void UpdateResultButton() { m_filterRules.UpdateResultButton(); }
  void UpdateFilterBorders() { m_filterRules.UpdateBorders(); }
  // Start-up filters apply to file mode, and to every mode unless "Only File Mode" is on.
  bool TakesStartupFilters() const;

  // ---- Input data link
  // The decoded input when the main window handed one over; otherwise the document's
  // input data of the current message, taken anew when the message changed.
  InputHexUpdate InputHexForWindow();
  // The range of a node's whole item when the input the Input Data window shows for
  // its message holds all of it; none otherwise, and for a field element.
  std::optional<result::ByteRange> NodeBytesRange(result::NodeId node);
  // The bytes of that range; none where the range is none.
  std::optional<std::string> NodeBytes(result::NodeId node);
  // The Edit menu's node commands for the focused node; off while the document commands are.
  std::vector<ControlEnabling> NodeBytesCommands(result::NodeId focused);
  // The highlight of a node that became current; none clears the grid's range.
  std::optional<result::Highlight> HighlightFor(result::NodeId node);
  // The grid's question before it paints: split the range for a TLV element.
  bool SplitFor(result::NodeId focused) const;
  // The bit range of the focused node for the bit view; none without a node.
  std::optional<BitRangeRequest> BitRangeFor(result::NodeId focused) const;
  ToolWindowsState& Tools() { return m_tools; }
  const ToolWindowsState& Tools() const { return m_tools; }

  // ---- Busy bracket
  // Brackets nest; the process-wide ResultBusy follows the outermost.
  void BeginBusy();
  // True when the outermost bracket ended and the window takes input again.
  bool EndBusy();
  bool Busy() const { return m_busyDepth > 0; }

  // ---- Lifetime
  // Every handler of the window that may process pending events counts as a frame;
  // the window's document, model and widgets are never freed while one is on the stack.
  void EnterFrame() { ++m_frameDepth; }
  // True when the last frame left and a close or a disposal is waiting for it.
  bool LeaveFrame();
  int FrameDepth() const { return m_frameDepth; }
  // The close box asked the main window to close this window: every handler returns
  // at once from now on, and long work stops at its next look at CancelRequested.
  void CloseAsked() { m_closing = true; }
  // The window closes: as CloseAsked, and the close steps run once no frame is open.
  void RequestClose() {
    m_closing = true;
    m_closeRequested = true;
  }
  bool Closing() const { return m_closing; }
  bool CancelRequested() const { return m_closing; }
  // The close steps may run now: a close was requested, has not run, and no frame is open.
  bool CloseDue() const { return m_closeRequested && !m_closed && m_frameDepth == 0; }
  void CloseDone() { m_closed = true; }
  bool Closed() const { return m_closed; }
  // The owner lets go of the window; it is freed once it is closed and idle.
  void RequestDispose() { m_disposeRequested = true; }
  bool DisposeDue() const { return m_disposeRequested && m_frameDepth == 0 && !m_disposeScheduled; }
  void DisposeScheduled() { m_disposeScheduled = true; }

  // ---- Roll-up
  bool RolledUp() const { return m_rolledUp; }
  // Remembers the client height and rolls up.
  void RollUp(int clientHeight);
  // Unrolls; returns the remembered client height.
  int Unroll();

 private:
  // A node of the loaded document.
  bool Known(result::NodeId id) const;
  // The node becomes current and selected, with its message.
  void MakeCurrent(result::NodeId id);
  void SetFocusedRow(result::NodeId id);
  void SetSelectedRow(result::NodeId id);
  // The input hex the grid holds for the current message; empty before the first show.
  std::string_view GridInput() const;
  // The input hex of a message as InputHexForWindow takes it, without touching what
  // the grid was handed.
  const std::string& InputHexOfMessage(int32_t message);

  platform::ProcessFlags& m_flags;
  ResultWindowSetup m_setup;
  ResultView m_view = ResultView::Tree;
  WebPageState m_webPage;
  std::unique_ptr<result::ResultDocument> m_document;

  bool m_loaded = false;
  bool m_accepted = false;
  std::unique_ptr<ResultTreeRows> m_rows;
  ResultSelection m_selection;
  int32_t m_markCount = 0;
  FilterPresenter m_filterRules;
  SearchPresenter m_search;
  // Kinds of name paths, for stepping between nodes of a kind; made on first use per load.
  std::unique_ptr<result::NodeKinds> m_kinds;
  int32_t m_messageCount = 0;
  int32_t m_visibleMessageCount = 0;
  int32_t m_focusedChildCount = 0;
  std::string m_inputHex;
  int32_t m_inputHexMessage = -1;
  // The input of a message the grid does not hold, for the node commands.
  std::string m_nodeInputHex;
  int32_t m_nodeInputMessage = -1;
  bool m_commandsOn = false;
  ToolWindowsState m_tools;

  int m_busyDepth = 0;
  // Held while the window is busy.
  std::optional<platform::ResultBusyScope> m_busy;
  int m_frameDepth = 0;
  bool m_closing = false;
  bool m_closeRequested = false;
  bool m_closed = false;
  bool m_disposeRequested = false;
  bool m_disposeScheduled = false;

  bool m_rolledUp = false;
  int m_rolledHeight = 0;
};

}  // namespace viewlogic
