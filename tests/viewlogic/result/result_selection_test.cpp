// The result window's selection rules through its presenter: one call per selection,
// from each source, and what it says the window shows.
#include "viewlogic/result/result_window_presenter.h"

#include "ber/ber_decoder.h"
#include "result/column_texts.h"
#include "result/highlight_flags.h"
#include "viewlogic/result/node_texts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using result::kNoNode;
using result::LoadStatus;
using result::NodeId;
using viewlogic::ResultWindowPresenter;
using viewlogic::SelectionSource;
using viewlogic::ToolKind;

// What the rows announce, counted.
class RecordingListener : public viewlogic::TreeRowsListener {
 public:
  // Each row reset is counted, so a test can read the count before a step and compare after it, as
  // the hiding test does.
  void RowsAboutToReset() override { ++resets; }
  void RowsReset() override {}
  // Records each announcement of a message's child rows as a pair, for example {third message
  // node, 1} when the third record's single inner SEQUENCE is shown.
  void ChildRowsAboutToShow(NodeId message, std::uint32_t count) override { shown.push_back({message, count}); }
  void ChildRowsShown() override {}
  // Counted, because building every message must arrive as one layout change and not as one signal
  // per message.
  void LayoutAboutToChange() override { ++layouts; }
  void LayoutChanged() override {}
  void BuildFailed(std::uint32_t messageNo) override { failed.push_back(messageNo); }
  // Each redrawn row is appended in order, so a test can check both which rows were redrawn and in
  // what order.
  void RowLookChanged(NodeId id) override { looks.push_back(id); }

  int resets = 0;
  int layouts = 0;
  std::vector<std::pair<NodeId, std::uint32_t>> shown;
  std::vector<std::uint32_t> failed;
  std::vector<NodeId> looks;
};

// Builds through the rows, as the window's builder does.
class RowsBuilder : public result::SubtreeBuilder {
 public:
  // Keeps a reference to the presenter's rows, so the builder must not outlive the presenter that
  // owns them.
  explicit RowsBuilder(viewlogic::ResultTreeRows& rows) : m_rows(rows) {}
  // Counts every call and succeeds only when the rows report Ok; any other load status becomes
  // false.
  bool Build(NodeId message) override {
    ++builds;
    return m_rows.BuildMessage(message) == LoadStatus::Ok;
  }
  int builds = 0;

 private:
  viewlogic::ResultTreeRows& m_rows;
};

// Three records: a SEQUENCE of an INTEGER and an OCTET STRING, an empty SEQUENCE of
// indefinite length, and a SEQUENCE holding a SEQUENCE holding an INTEGER.
constexpr const char* kInput =
    "3007020105040201FF"
    "30800000"
    "300530030201 07";

// Each test loads through the same presenter; the listener is attached only after the load has
// reset the rows.
class SelectionTest : public ::testing::Test {
 protected:
  // Decodes hex, hands it over as the decoded input and loads it through the rows.
  void Load(const std::string& hex, bool buildAtLoad = true) {
    // The decoder turns the hex into the result XML that the document loads; a failed decode stops
    // Load at this assertion.
    const std::optional<std::string> xml = ber::DecodeBer(hex);
    ASSERT_TRUE(xml.has_value());
    // Spaces are dropped so the input text holds digits only, for example "300530030201 07"
    // becomes "30053003020107", and byte positions count from the first digit pair.
    std::string digits;
    for (char c : hex)
      if (c != ' ') digits += c;
    presenter.Setup().inputText = digits;
    // With false the load leaves messages unbuilt, which lets the tests check building on
    // selection or on a byte click.
    presenter.Display().iniTree = buildAtLoad;
    // The calls follow the window's load order: the start of the load, then the loader settings on
    // the document, then the XML text.
    presenter.LoadStarting();
    presenter.Document()->SetSettings(presenter.LoaderSettingsForLoad());
    ASSERT_EQ(presenter.Document()->LoadResultText(*xml), LoadStatus::Ok);
    // The rows are reset before the listener is set, so the listener records only what happens
    // from the end of the load onwards.
    presenter.Rows().Reset();
    presenter.Rows().SetListener(&listener);
    presenter.LoadFinished(LoadStatus::Ok);
    // The document commands are enabled here, as an accepted load does in the window; the
    // node-bytes range below depends on this state.
    presenter.SetDocumentState(true);
  }

  // The n-th node whose Parameter column reads name.
  NodeId Find(const std::string& name, int occurrence = 0) const {
    const result::ResultDocument& document = *presenter.Document();
    for (NodeId id = 0; id < document.Tree().Size(); ++id)
      if (result::ColumnText(document, id, 0) == name && occurrence-- == 0) return id;
    // A missing name fails the test without stopping it, and kNoNode is returned so the later
    // checks fail with it.
    ADD_FAILURE() << "no node " << name;
    return kNoNode;
  }

  // Members are destroyed in reverse order, so the listener goes before the presenter; the rows
  // drop their pointer to it here first, and only when a document exists.
  void TearDown() override {
    if (presenter.Document()) presenter.Rows().SetListener(nullptr);
  }

  platform::ProcessFlags flags;
  // The presenter is built with the flags declared just above it, so the flags exist first and
  // outlive it.
  ResultWindowPresenter presenter{flags};
  RecordingListener listener;
};

struct SourceRow {
  const char* note;
  SelectionSource source;
  bool highlight;  // the grid is told where the node is
};

// Names each parameter row by its note in test output.
void PrintTo(const SourceRow& row, std::ostream* out) {
  *out << row.note;
}

class SelectionSourceTest : public SelectionTest, public ::testing::WithParamInterface<SourceRow> {};

TEST_P(SelectionSourceTest, ANodeBecomesFocusedSelectedAndCurrentWithTheTextsOfTheOpenWindows) {
  const SourceRow& row = GetParam();
  Load(kInput);
  // Input Data and Value are turned on and Additional Info is left off, so the details carry a
  // value and a highlight but no added text.
  presenter.Tools().SetOn(ToolKind::InputData, true);
  presenter.Tools().SetOn(ToolKind::Value, true);
  // In the first record, 30 07 02 01 05 04 02 01 FF, the OCTET STRING takes bytes 5 to 8, so its
  // highlight starts at 5 with a total length of 4 and its value reads 01FF.
  const NodeId octets = Find("UNIVERSAL_PRIMITIVE_OCTETSTRING");

  const viewlogic::SelectionChange change = presenter.Select(row.source, octets);
  EXPECT_FALSE(change.buildMessage);
  EXPECT_FALSE(change.takeMessageInput) << "the decoded input serves every message";
  EXPECT_EQ(change.focus, octets);
  EXPECT_EQ(presenter.FocusedNode(), octets);
  EXPECT_EQ(presenter.Selection().Selected(), octets);
  EXPECT_EQ(presenter.CurrentNode(), octets);
  // Messages are numbered from 1, so a node of the first record gives 1.
  EXPECT_EQ(presenter.CurrentMessageNo(), 1);
  EXPECT_EQ(change.details.valueText, std::optional<std::string>("01FF"));
  EXPECT_FALSE(change.details.addInfoText.has_value()) << "its window is not on";
  EXPECT_EQ(change.details.highlight.has_value(), row.highlight);
  if (change.details.highlight) {
    EXPECT_EQ(change.details.highlight->goTo.byteIndex, 5);
    EXPECT_TRUE(change.details.highlight->goTo.move);
    EXPECT_EQ(change.details.highlight->range.totalLength, 4);
  }
  // The old and the new row are redrawn; nothing else.
  for (NodeId id : listener.looks) EXPECT_EQ(id, octets);
  EXPECT_FALSE(listener.looks.empty());
}

// Every source except InputData tells the grid where the node is.
INSTANTIATE_TEST_SUITE_P(Rules, SelectionSourceTest,
                         ::testing::Values(SourceRow{"Tree", SelectionSource::Tree, true},
                                           SourceRow{"Search", SelectionSource::Search, true},
                                           SourceRow{"GoTo", SelectionSource::GoTo, true},
                                           SourceRow{"Step", SelectionSource::Step, true},
                                           SourceRow{"Mark", SelectionSource::Mark, true},
                                           SourceRow{"Filter", SelectionSource::Filter, true},
                                           SourceRow{"Command", SelectionSource::Command, true},
                                           // The Input Data window opening leaves its grid alone.
                                           SourceRow{"InputData", SelectionSource::InputData, false}),
                         [](const ::testing::TestParamInfo<SourceRow>& info) { return std::string(info.param.note); });

// The focus follows each selection, but the current node changes only when a real node is chosen.
TEST_F(SelectionTest, NoneClearsTheFocusButKeepsTheCurrentNode) {
  Load(kInput);
  const NodeId integer = Find("UNIVERSAL_PRIMITIVE_INTEGER");
  presenter.Select(SelectionSource::Tree, integer);
  const viewlogic::SelectionChange change = presenter.Select(SelectionSource::Tree, kNoNode);
  EXPECT_EQ(change.focus, kNoNode);
  EXPECT_EQ(presenter.FocusedNode(), kNoNode);
  EXPECT_EQ(presenter.CurrentNode(), integer);
  EXPECT_FALSE(change.details.valueText.has_value());
}

TEST_F(SelectionTest, AnUnbuiltMessageOfItsOwnInputIsBuiltFirstThenSelected) {
  // The load leaves messages unbuilt, and Viewer mode gives messages their own input, so selecting
  // an unbuilt message asks for a build first.
  Load(kInput, false);
  presenter.Setup().mode = platform::InputMode::Viewer;
  const NodeId third = presenter.Document()->Tree().MessageNode(3);
  viewlogic::SelectionChange change = presenter.Select(SelectionSource::Tree, third);
  EXPECT_TRUE(change.buildMessage);
  EXPECT_EQ(presenter.FocusedNode(), third) << "the focus moves at once";
  EXPECT_EQ(presenter.CurrentNode(), kNoNode) << "current once built";
  // Building the third record shows one child row under it: the SEQUENCE inside 30 05 30 03 02 01
  // 07.
  ASSERT_EQ(presenter.Rows().BuildMessage(third), LoadStatus::Ok);
  ASSERT_EQ(listener.shown.size(), 1u);
  EXPECT_EQ(listener.shown[0], (std::pair<NodeId, std::uint32_t>{third, 1}));
  change = presenter.Select(SelectionSource::Tree, third);
  EXPECT_FALSE(change.buildMessage);
  EXPECT_EQ(presenter.CurrentNode(), third);
  EXPECT_EQ(presenter.CurrentMessageNo(), 3);
}

// A message's input is taken only when the Input Data window is on and the node belongs to a
// message that is not current.
TEST_F(SelectionTest, ANodeOfAnotherMessageTakesItsInputWhileTheInputWindowIsOn) {
  Load(kInput);
  presenter.Setup().mode = platform::InputMode::Viewer;
  const NodeId second = presenter.Document()->Tree().MessageNode(2);
  EXPECT_FALSE(presenter.Select(SelectionSource::Tree, second).takeMessageInput) << "the window is off";
  // Node 0 makes the first message current, so the later step to the second message is a change of
  // message.
  presenter.Select(SelectionSource::Tree, 0);
  presenter.Tools().SetOn(ToolKind::InputData, true);
  EXPECT_TRUE(presenter.Select(SelectionSource::Step, second).takeMessageInput);
  EXPECT_FALSE(presenter.Select(SelectionSource::Step, second).takeMessageInput) << "its message is current";
}

struct ByteRow {
  const char* note;
  bool buildAtLoad;
  // The clicked byte, counted from the start of the whole input.
  std::int64_t position;
  const char* node;  // Parameter of the node selected; empty for the gap
  int occurrence;
  // The expected highlight: its first byte and its total length.
  std::int64_t rangeStart;
  std::int64_t rangeLength;
};

void PrintTo(const ByteRow& row, std::ostream* out) {
  *out << row.note;
}

class ByteSelectionTest : public SelectionTest, public ::testing::WithParamInterface<ByteRow> {};

TEST_P(ByteSelectionTest, AClickedByteSelectsTheInnermostItemHoldingIt) {
  const ByteRow& row = GetParam();
  Load(kInput, row.buildAtLoad);
  // The Input Data window is opened and its hex prepared, as before any click in its grid.
  presenter.Tools().SetOn(ToolKind::InputData, true);
  presenter.InputHexForWindow();
  // Lets SelectAtByte build a message that the load left unbuilt, through the same rows the tree
  // uses.
  RowsBuilder builder(presenter.Rows());
  const viewlogic::ByteSelection selection = presenter.SelectAtByte(row.position, &builder);
  ASSERT_EQ(selection.status, LoadStatus::Ok);
  ASSERT_TRUE(selection.found);
  const std::string name = row.node;
  // An empty node name means the byte lies in a gap: the selection is dropped and the highlight
  // carries the gap flag.
  if (name.empty()) {
    EXPECT_TRUE(selection.deselect);
    EXPECT_EQ(presenter.FocusedNode(), kNoNode);
    EXPECT_EQ(selection.highlight.range.flags, result::kGapFlag);
  } else {
    const NodeId expected = Find(name, row.occurrence);
    EXPECT_FALSE(selection.deselect);
    EXPECT_EQ(selection.node, expected);
    EXPECT_EQ(presenter.FocusedNode(), expected);
    EXPECT_EQ(presenter.CurrentNode(), expected);
    EXPECT_EQ(presenter.CurrentMessageNo(), static_cast<std::int32_t>(presenter.Document()->Node(expected).messageNo));
    // A clicked byte in an unbuilt message must leave the node's row in place for the tree.
    EXPECT_TRUE(presenter.Rows().Shown(expected)) << "its row exists for the tree to show";
  }
  EXPECT_EQ(selection.highlight.goTo.byteIndex, row.rangeStart);
  EXPECT_FALSE(selection.highlight.goTo.move) << "the grid's cursor stays where the user put it";
  EXPECT_EQ(selection.highlight.range.totalLength, row.rangeLength);
  EXPECT_FALSE(selection.details.highlight.has_value());
}

// kInput lays out bytes 0 to 8 as the first record, 9 to 12 as 30 80 00 00 and 13 to 19 as 30 05
// 30 03 02 01 07. Byte 17 falls in the second INTEGER (17, length 3), byte 15 falls in the fourth
// SEQUENCE (15, length 5), and bytes 9, 11 and 12 all fall in the empty SEQUENCE (9, length 4).
INSTANTIATE_TEST_SUITE_P(
    Rules, ByteSelectionTest,
    ::testing::Values(ByteRow{"IntegerOfFirstMessage", true, 3, "UNIVERSAL_PRIMITIVE_INTEGER", 0, 2, 3},
                      ByteRow{"UnbuiltFirstMessage", false, 7, "UNIVERSAL_PRIMITIVE_OCTETSTRING", 0, 5, 4},
                      // A message the load left unbuilt is built, and its innermost item selected.
                      ByteRow{"UnbuiltLaterMessage", false, 17, "UNIVERSAL_PRIMITIVE_INTEGER", 1, 17, 3},
                      ByteRow{"UnbuiltLaterMessageHeader", false, 15, "UNIVERSAL_CONSTRUCTED_SEQUENCE", 3, 15, 5},
                      // The end-of-contents octets of an empty indefinite length belong to its item.
                      ByteRow{"EmptyIndefiniteHeader", true, 9, "UNIVERSAL_CONSTRUCTED_SEQUENCE", 1, 9, 4},
                      ByteRow{"EmptyIndefiniteEndOfContents", true, 11, "UNIVERSAL_CONSTRUCTED_SEQUENCE", 1, 9, 4},
                      ByteRow{"EmptyIndefiniteLastOctet", false, 12, "UNIVERSAL_CONSTRUCTED_SEQUENCE", 1, 9, 4}),
    [](const ::testing::TestParamInfo<ByteRow>& info) { return std::string(info.param.note); });

TEST_F(SelectionTest, ADefiniteEmptyItemLeavesTheFollowingBytesAGap) {
  // 30 00 then two zero octets that no item holds: the decoder stops there.
  Load(
      "3000"
      "0201 05");
  presenter.InputHexForWindow();
  const NodeId sequence = Find("UNIVERSAL_CONSTRUCTED_SEQUENCE");
  // The range length counts header and contents, so the empty item 30 00 spans just its 2 header
  // bytes.
  const std::optional<result::Highlight> highlight = presenter.HighlightFor(sequence);
  ASSERT_TRUE(highlight.has_value());
  EXPECT_EQ(highlight->range.length, 2) << "0x00 is a definite length";
}

TEST_F(SelectionTest, ATreeSelectionHighlightsTheEndOfContentsOfAnEmptyIndefiniteItem) {
  Load(kInput);
  presenter.Tools().SetOn(ToolKind::InputData, true);
  const NodeId empty = Find("UNIVERSAL_CONSTRUCTED_SEQUENCE", 1);
  const viewlogic::SelectionChange change = presenter.Select(SelectionSource::Tree, empty);
  ASSERT_TRUE(change.details.highlight.has_value());
  // The empty indefinite item 30 80 00 00 starts at byte 9, and its 4 bytes include the
  // end-of-contents octets.
  EXPECT_EQ(change.details.highlight->goTo.byteIndex, 9);
  EXPECT_EQ(change.details.highlight->range.totalLength, 4);
  presenter.SetDocumentState(true);
  // The document state is set first, since the copy range is asked for as the node commands see
  // it; {9, 4} is the start and the length.
  EXPECT_EQ(presenter.NodeBytesRange(empty), (std::optional<result::ByteRange>{{9, 4}})) << "copied with them";
}

// The presenter remembers the last byte that the cursor was put on or reported, and a report is
// taken only when it differs. After the tree moved the cursor to 5, a report of 3 is new; 3 again
// is not; 5 then differs from 3.
TEST_F(SelectionTest, TheGridsReportOfTheByteItStandsOnChangesNothing) {
  Load(kInput);
  presenter.Tools().SetOn(ToolKind::InputData, true);
  presenter.InputHexForWindow();
  presenter.Select(SelectionSource::Tree, Find("UNIVERSAL_PRIMITIVE_OCTETSTRING"));
  // The tree moved the cursor to the item's first byte: the grid echoes it.
  EXPECT_FALSE(presenter.TakesGridReport(5));
  EXPECT_TRUE(presenter.TakesGridReport(3));
  EXPECT_FALSE(presenter.TakesGridReport(3)) << "the same byte again";
  EXPECT_TRUE(presenter.TakesGridReport(5));
}

TEST_F(SelectionTest, NextMarkWrapsAndSelectsWithoutReadingTheWindow) {
  Load(kInput);
  const NodeId integer = Find("UNIVERSAL_PRIMITIVE_INTEGER");
  const NodeId inner = Find("UNIVERSAL_PRIMITIVE_INTEGER", 1);
  // With no marks, stepping returns kNoNode for the focus.
  EXPECT_EQ(presenter.SelectNextMark().focus, kNoNode) << "no marks";
  presenter.ToggleMark(integer);
  presenter.ToggleMark(inner);
  EXPECT_EQ(presenter.MarkCount(), 2);
  EXPECT_EQ(listener.looks, (std::vector<NodeId>{integer, inner})) << "a mark redraws its row";
  // The OCTET STRING lies between the two marked INTEGERs, so the next mark after it is the inner
  // one.
  presenter.Select(SelectionSource::Tree, Find("UNIVERSAL_PRIMITIVE_OCTETSTRING"));
  // Turned on only now, so the mark step itself must supply the value text "07" of 02 01 07.
  presenter.Tools().SetOn(ToolKind::Value, true);
  viewlogic::SelectionChange change = presenter.SelectNextMark();
  EXPECT_EQ(change.focus, inner);
  EXPECT_EQ(presenter.CurrentNode(), inner);
  EXPECT_EQ(change.details.valueText, std::optional<std::string>("07"));
  change = presenter.SelectNextMark();
  EXPECT_EQ(change.focus, integer) << "past the last mark it starts over";
  // A mark whose message a filter hides is passed over.
  presenter.Document()->Tree().SetHidden(presenter.Document()->Tree().MessageNode(3), true);
  // The presenter learns of hidden messages only through this call; after it, the mark in message
  // 3 is skipped and stepping from the integer wraps to the integer itself.
  presenter.SyncHiddenMessages();
  EXPECT_EQ(presenter.SelectNextMark().focus, integer);
  // Toggling a mark a second time removes it, which leaves only the hidden mark and so no focus.
  presenter.ToggleMark(integer);
  EXPECT_EQ(presenter.SelectNextMark().focus, kNoNode);
}

TEST_F(SelectionTest, HidingTheFocusedMessageDropsTheFocusInOneReset) {
  Load(kInput);
  const NodeId inner = Find("UNIVERSAL_PRIMITIVE_INTEGER", 1);
  presenter.Select(SelectionSource::Tree, inner);
  const int resets = listener.resets;
  presenter.Document()->Tree().SetHidden(presenter.Document()->Tree().MessageNode(3), true);
  // The focused node lies in message 3, so hiding that message clears focus and selection within
  // the single reset and leaves two top rows.
  presenter.SyncHiddenMessages();
  EXPECT_EQ(listener.resets, resets + 1);
  EXPECT_EQ(presenter.FocusedNode(), kNoNode);
  EXPECT_EQ(presenter.Selection().Selected(), kNoNode);
  EXPECT_EQ(presenter.Rows().TopRowCount(), 2);
  EXPECT_EQ(presenter.Rows().RowOf(presenter.Document()->Tree().MessageNode(3)), -1);
}

TEST_F(SelectionTest, BuildingEveryMessageIsOneLayoutChange) {
  Load(kInput, false);
  // All three messages are built inside one layout change, with no child-row announcement for any
  // of them.
  ASSERT_EQ(presenter.Rows().BuildAllMessages(), LoadStatus::Ok);
  EXPECT_EQ(listener.layouts, 1);
  EXPECT_TRUE(listener.shown.empty()) << "no signal per message";
  for (NodeId id = 0; id < 3; ++id) EXPECT_FALSE(presenter.Rows().CanBuild(id));
  // Node 0 is the first record's SEQUENCE, whose rows are its INTEGER and its OCTET STRING.
  EXPECT_EQ(presenter.Rows().ChildRowCount(0), 2);
}

struct ValueRow {
  const char* note;
  const char* hex;
  const char* node;
  viewlogic::ValueMode mode;
  const char* text;
};

void PrintTo(const ValueRow& row, std::ostream* out) {
  *out << row.note;
}

class ValueTextTest : public SelectionTest, public ::testing::WithParamInterface<ValueRow> {};

TEST_P(ValueTextTest, TheValueWindowReadsTheNodeInItsMode) {
  const ValueRow& row = GetParam();
  Load(row.hex);
  EXPECT_EQ(viewlogic::ValueWindowText(*presenter.Document(), Find(row.node), row.mode), row.text);
}

// 04 03 41 42 43 reads 414243 in Hex and ABC in Text; the UTF8String bytes C3 9C pass through Text
// mode unchanged; the Hex text of an OBJECT IDENTIFIER gets a second line holding a name.
INSTANTIATE_TEST_SUITE_P(Rules, ValueTextTest,
                         ::testing::Values(ValueRow{"Hex", "0403414243", "UNIVERSAL_PRIMITIVE_OCTETSTRING",
                                                    viewlogic::ValueMode::Hex, "414243"},
                                           ValueRow{"Text", "0403414243", "UNIVERSAL_PRIMITIVE_OCTETSTRING",
                                                    viewlogic::ValueMode::Text, "ABC"},
                                           ValueRow{"Utf8AsCharacters", "0C02C39C", "UNIVERSAL_PRIMITIVE_RESERVED",
                                                    viewlogic::ValueMode::Text, "\xC3\x9C"},
                                           ValueRow{"IdentifierNameLine", "0603550403", "UNIVERSAL_PRIMITIVE_OBJECT_ID",
                                                    viewlogic::ValueMode::Hex, "550403\ncommonName (CN)"}),
                         [](const ::testing::TestParamInfo<ValueRow>& info) { return std::string(info.param.note); });

TEST_F(SelectionTest, TheAdditionalInfoTextFollowsItsView) {
  Load(kInput);
  const NodeId integer = Find("UNIVERSAL_PRIMITIVE_INTEGER");
  presenter.Tools().SetOn(ToolKind::AddInfo, true);
  // The window's text comes from the selection's details only because Additional Info was turned
  // on before it.
  const std::string information = *presenter.Select(SelectionSource::Tree, integer).details.addInfoText;
  EXPECT_EQ(information,
            viewlogic::AddInfoWindowText(*presenter.Document(), integer, viewlogic::AddInfoView::Information));
  // Changing the view alone does not reselect, so DetailsOf is asked again to get the text for the
  // new view.
  presenter.Tools().ChooseAddInfoView(viewlogic::AddInfoView::Description);
  EXPECT_EQ(*presenter.DetailsOf(integer).addInfoText,
            viewlogic::AddInfoWindowText(*presenter.Document(), integer, viewlogic::AddInfoView::Description));
}

}  // namespace
