/*
 * Drives the result window's presenter without widgets. Commands come back as ordered enabling
 * steps for each surface, and a load's status becomes an outcome with a message, process flags and
 * column state. Busy and frame brackets decide when closing and disposal fall due. Selection plans
 * when an unbuilt message is built or a message's own input is taken, and node bytes are cut from
 * the typed input or from each message's PDU. Most tests load XML through the presenter's document
 * in the window's order: LoadStarting, loader settings, LoadResultText, a rows reset, then
 * LoadFinished.
 */
#include "viewlogic/result/result_window_presenter.h"

#include "ber/hex_text.h"
#include "result/node_accessors.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using result::kNoNode;
using result::LoadStatus;
using viewlogic::CommandSurface;
using viewlogic::ControlEnabling;
using viewlogic::ResultCommand;
using viewlogic::ResultWindowPresenter;

// Two messages, the first a SEQUENCE holding an INTEGER.
constexpr const char* kTwoMessages =
    "<ASN1_BER_DECODER>"
    "<UNIV_CONS_16 pos=\"0.0\" lenpos=\"1\" datlen=\"3\"><UNIV_PRIM_2 pos=\"2.0\" lenpos=\"3\" datlen=\"1\">05"
    "<dr>5</dr></UNIV_PRIM_2></UNIV_CONS_16>"
    "<UNIV_PRIM_5 pos=\"5.0\" lenpos=\"6\" datlen=\"0\"></UNIV_PRIM_5>"
    "</ASN1_BER_DECODER>";

using FinalStates = std::map<std::pair<ResultCommand, CommandSurface>, bool>;

// A later step for the same command and surface overwrites an earlier one, so the map holds each
// final state; pairs never stepped are absent, so at() throws and count() gives 0.
FinalStates Final(const std::vector<ControlEnabling>& steps) {
  FinalStates states;
  for (const ControlEnabling& step : steps) states[{step.command, step.surface}] = step.enabled;
  return states;
}

// goMark is the expected state of the mark commands and filter that of the message commands, for
// the given on state, mark count and message count.
struct EnablingRow {
  const char* note;
  bool on;
  int32_t marks;
  int32_t messages;
  bool goMark;
  bool filter;
};

void PrintTo(const EnablingRow& row, std::ostream* out) {
  *out << row.note;
}

class CommandEnablingTest : public ::testing::TestWithParam<EnablingRow> {};

TEST_P(CommandEnablingTest, MarksAndMessageCountGateTheirCommands) {
  const EnablingRow& row = GetParam();
  const FinalStates final = Final(viewlogic::EnableCommandsSteps(row.on, row.marks, row.messages));
  EXPECT_EQ(final.at({ResultCommand::GoToMark, CommandSurface::Button}), row.goMark);
  EXPECT_EQ(final.at({ResultCommand::ClearMark, CommandSurface::Menu}), row.goMark);
  EXPECT_EQ(final.at({ResultCommand::FilterDefinition, CommandSurface::Menu}), row.filter);
  EXPECT_EQ(final.at({ResultCommand::GoToMessage, CommandSurface::Button}), row.filter);
  EXPECT_EQ(final.at({ResultCommand::ExpandAll, CommandSurface::Button}), row.on);
  // Stepping between messages is never disabled.
  EXPECT_EQ(final.count({ResultCommand::NextMessage, CommandSurface::Button}), 0u);
}

// Mark commands need the document on and at least one mark; filtering and going to a message need
// it on and more than one message, so 5 messages enable them and 1 does not. Off disables all of
// them whatever the counts.
INSTANTIATE_TEST_SUITE_P(Rules, CommandEnablingTest,
                         ::testing::Values(EnablingRow{"NoMarks", true, 0, 5, false, true},
                                           EnablingRow{"Marked", true, 3, 5, true, true},
                                           EnablingRow{"OneMessage", true, 3, 1, true, false},
                                           EnablingRow{"Off", false, 3, 5, false, false}),
                         [](const ::testing::TestParamInfo<EnablingRow>& info) {
                           return std::string(info.param.note);
                         });

class ResultWindowPresenterTest : public ::testing::Test {
 protected:
  // Returns the loader's status without finishing the load, so each test chooses when LoadFinished
  // sees it.
  LoadStatus Load(const char* xml) {
    presenter.LoadStarting();
    presenter.Document()->SetSettings(presenter.LoaderSettingsForLoad());
    const LoadStatus status = presenter.Document()->LoadResultText(xml);
    presenter.Rows().Reset();
    return status;
  }

  platform::ProcessFlags flags;
  ResultWindowPresenter presenter{flags};
};

TEST_F(ResultWindowPresenterTest, AcceptedLoadEnablesTheDocumentAndSetsTheProcessFlag) {
  EXPECT_FALSE(presenter.Columns().documentCommands);
  const viewlogic::LoadOutcome outcome = presenter.LoadFinished(Load(kTwoMessages));
  EXPECT_TRUE(outcome.documentState);
  EXPECT_TRUE(outcome.message.text.empty());
  EXPECT_TRUE(presenter.Accepted());
  EXPECT_TRUE(flags.documentAccepted);
  EXPECT_TRUE(presenter.Columns().documentCommands);

  const FinalStates final = Final(presenter.SetDocumentState(true));
  EXPECT_TRUE(presenter.Loaded());
  EXPECT_TRUE(final.at({ResultCommand::XmlText, CommandSurface::Button}));
  // Counts are refreshed for node 0, the first message's SEQUENCE, whose one child is the INTEGER.
  presenter.RefreshCounts(0);
  const viewlogic::MessageCounts counts = presenter.Counts();
  EXPECT_EQ(counts.messageCount, 2);
  EXPECT_EQ(counts.visibleMessageCount, 2);
  EXPECT_EQ(counts.focusedChildCount, 1);
}

TEST_F(ResultWindowPresenterTest, RejectedAndFailedLoadsCloseTheWindowWithTheirMessage) {
  // A root other than ASN1_BER_DECODER is rejected: no document state, the window is moved out of
  // sight and the flag stays clear.
  viewlogic::LoadOutcome outcome = presenter.LoadFinished(Load("<OTHER/>"));
  EXPECT_FALSE(outcome.documentState);
  EXPECT_TRUE(outcome.moveOutOfSight);
  EXPECT_EQ(outcome.message.text, "The selected input file does not contain an ASN.1 Decoder result !");
  EXPECT_FALSE(flags.documentAccepted);

  // Text that fails to parse is a failed load, which starts the close timer and carries its own
  // message.
  outcome = presenter.LoadFinished(Load("<ASN1_BER_DECODER><broken"));
  EXPECT_TRUE(outcome.startCloseTimer);
  EXPECT_EQ(outcome.message.text, "Decoder Result could not be loaded !");
}

TEST_F(ResultWindowPresenterTest, AClosingWindowReportsNothing) {
  // A close requested before the load ends silences the outcome: no message and no timer, and a
  // cancelled load is silent as well.
  presenter.RequestClose();
  const viewlogic::LoadOutcome outcome = presenter.LoadFinished(Load("<OTHER/>"));
  EXPECT_TRUE(outcome.message.text.empty());
  EXPECT_FALSE(outcome.startCloseTimer);
  EXPECT_TRUE(presenter.LoadFinished(LoadStatus::Cancelled).message.text.empty());
}

TEST_F(ResultWindowPresenterTest, SelectionBuildsUnbuiltMessagesOnlyWhereMessagesHaveTheirOwnInput) {
  presenter.Display().iniTree = false;  // nothing is built at load time
  ASSERT_EQ(Load(kTwoMessages), LoadStatus::Ok);
  presenter.LoadFinished(LoadStatus::Ok);
  // The typed input serves every message, so nothing needs building; Viewer mode gives messages
  // their own input, and node 0 then needs its message built.
  EXPECT_FALSE(presenter.PlanSelection(0).buildMessage);  // the decoded input serves every message
  presenter.Setup().mode = platform::InputMode::Viewer;
  EXPECT_TRUE(presenter.PlanSelection(0).buildMessage);
  EXPECT_FALSE(presenter.PlanSelection(kNoNode).buildMessage);

  // The second argument is whether the input window is on; with it off no input is taken.
  EXPECT_TRUE(presenter.TakesMessageInput(1, true));
  EXPECT_FALSE(presenter.TakesMessageInput(1, false));
  presenter.Select(viewlogic::SelectionSource::Tree, 1);
  // Node 1 lies in the second message, which then becomes current, so its input is not taken
  // again.
  EXPECT_EQ(presenter.CurrentNode(), 1u);
  EXPECT_EQ(presenter.CurrentMessageNo(), 2);
  EXPECT_FALSE(presenter.TakesMessageInput(1, true));  // its message is current already
}

// Busy brackets nest: the flag is set while any bracket is open, and EndBusy returns true only
// when the last one closes.
TEST_F(ResultWindowPresenterTest, BusyBracketsNestAndSetTheProcessFlagWhileOpen) {
  presenter.BeginBusy();
  presenter.BeginBusy();
  EXPECT_TRUE(flags.resultBusy);
  EXPECT_FALSE(presenter.EndBusy());
  EXPECT_TRUE(flags.resultBusy);
  EXPECT_TRUE(presenter.EndBusy());
  EXPECT_FALSE(flags.resultBusy);
  EXPECT_FALSE(presenter.Busy());
  EXPECT_FALSE(presenter.EndBusy());  // an unmatched end changes nothing
}

// Requests made inside frames cancel work at once, but closing falls due only when LeaveFrame
// reports that the outermost frame ended, and disposal only after CloseDone.
TEST_F(ResultWindowPresenterTest, CloseAndDisposalWaitForTheLastFrame) {
  presenter.EnterFrame();  // a load
  presenter.EnterFrame();  // the close box's handler inside it
  presenter.RequestClose();
  presenter.RequestDispose();
  EXPECT_TRUE(presenter.CancelRequested());
  EXPECT_FALSE(presenter.CloseDue());
  EXPECT_FALSE(presenter.LeaveFrame());
  EXPECT_FALSE(presenter.DisposeDue());
  EXPECT_TRUE(presenter.LeaveFrame());
  EXPECT_TRUE(presenter.CloseDue());
  presenter.CloseDone();
  EXPECT_FALSE(presenter.CloseDue());
  EXPECT_TRUE(presenter.DisposeDue());
  presenter.DisposeScheduled();
  EXPECT_FALSE(presenter.DisposeDue());
}

TEST_F(ResultWindowPresenterTest, TheCloseBoxStopsWorkButLeavesTheClosingToTheMainWindow) {
  presenter.EnterFrame();
  // The close box cancels work but makes no close due, even after the frame ends; only
  // RequestClose does that.
  presenter.CloseAsked();
  EXPECT_TRUE(presenter.CancelRequested());
  EXPECT_FALSE(presenter.LeaveFrame());
  EXPECT_FALSE(presenter.CloseDue());
  presenter.RequestClose();  // the main window's answer
  EXPECT_TRUE(presenter.CloseDue());
}

TEST_F(ResultWindowPresenterTest, ClosingFreesTheDocumentAndEverythingAnswersSafely) {
  ASSERT_EQ(Load(kTwoMessages), LoadStatus::Ok);
  presenter.LoadFinished(LoadStatus::Ok);
  presenter.SetDocumentState(true);
  // Once the document is freed, queries give defaults: no top message, every message visible, size
  // 0, and a selection that leaves no current node.
  presenter.ReleaseDocument();
  EXPECT_EQ(presenter.Document(), nullptr);
  EXPECT_FALSE(presenter.Loaded());
  EXPECT_EQ(presenter.TopMessageOf(1), kNoNode);
  EXPECT_TRUE(presenter.IsMessageVisible(1));
  EXPECT_EQ(presenter.ResultFileSize(), 0u);
  presenter.Select(viewlogic::SelectionSource::Tree, 1);
  EXPECT_EQ(presenter.CurrentNode(), kNoNode);
}

// Two messages as the decoder writes them for 30 03 02 01 05 05 00.
constexpr const char* kDecoded =
    "<ASN1_BER_DECODER>"
    "<UNIV_CONS_16 pos=\"0.0\" lenpos=\"1\" datpos=\"2\" datlen=\"3\">"
    "<UNIV_PRIM_2 pos=\"2.0\" lenpos=\"3\" datpos=\"4\" datlen=\"1\">05</UNIV_PRIM_2></UNIV_CONS_16>"
    "<UNIV_PRIM_5 pos=\"5.0\" lenpos=\"6\" datpos=\"7\" datlen=\"0\"></UNIV_PRIM_5>"
    "</ASN1_BER_DECODER>";

// A document whose messages carry their own input, the second's in lower case; the
// third message has no PDU of its own and reads the last one.
constexpr const char* kOwnInput =
    "<ASN1_BER_DECODER>"
    "<UNIV_CONS_16 pos=\"0.0\" lenpos=\"1\" datpos=\"2\" datlen=\"3\">"
    "<UNIV_PRIM_2 pos=\"2.0\" lenpos=\"3\" datpos=\"4\" datlen=\"1\">05</UNIV_PRIM_2></UNIV_CONS_16>"
    "<UNIV_PRIM_4 pos=\"0.0\" lenpos=\"1\" datpos=\"2\" datlen=\"4\">AABBCCDD</UNIV_PRIM_4>"
    "<BITS pos=\"0.3\" datlen=\"4\">1010</BITS>"
    "<TESSALYREQUESTINPUTDATA><TESSALY_ORDER><PDU><MESSAGEBODY>30 03 02 01 05</MESSAGEBODY></PDU>"
    "<PDU><MESSAGEBODY>0404aabbccdd</MESSAGEBODY></PDU></TESSALY_ORDER></TESSALYREQUESTINPUTDATA>"
    "</ASN1_BER_DECODER>";

struct NodeBytesRow {
  const char* note;
  const char* document;
  const char* inputText;  // what the main window hands over; empty for none
  // The pos attribute together with occurrence picks the node, since both messages of kOwnInput
  // start at pos 0.0.
  const char* pos;        // the node's pos attribute
  int occurrence;         // among nodes of that pos
  const char* bytes;      // hex of the node's bytes; empty when the commands are off
};

void PrintTo(const NodeBytesRow& row, std::ostream* out) {
  *out << row.note;
}

class NodeBytesTest : public ::testing::TestWithParam<NodeBytesRow> {
 protected:
  platform::ProcessFlags flags;
  ResultWindowPresenter presenter{flags};
};

TEST_P(NodeBytesTest, NodeCommandsNeedTheWholeItemInTheInput) {
  const NodeBytesRow& row = GetParam();
  // Set before LoadStarting so the load's settings include the typed input, or an empty one that
  // leaves only the messages' own PDUs.
  presenter.Setup().inputText = row.inputText;
  presenter.LoadStarting();
  presenter.Document()->SetSettings(presenter.LoaderSettingsForLoad());
  ASSERT_EQ(presenter.Document()->LoadResultText(row.document), LoadStatus::Ok);
  presenter.LoadFinished(LoadStatus::Ok);
  presenter.SetDocumentState(true);
  result::NodeId node = kNoNode;
  int occurrence = row.occurrence;
  const result::ResultDocument& document = *presenter.Document();
  // The loop stops at the first match left after skipping occurrence earlier matches; the
  // post-decrement makes occurrence 0 take the first.
  for (result::NodeId id = 0; id < document.Tree().Size() && node == kNoNode; ++id)
    if (result::PosText(document.Node(id).element) == row.pos && occurrence-- == 0) node = id;
  ASSERT_NE(node, kNoNode);

  // Bytes come back only when the input holds the whole item, header and contents.
  const std::optional<std::string> bytes = presenter.NodeBytes(node);
  const std::string expected = row.bytes;
  EXPECT_EQ(bytes.has_value(), !expected.empty());
  if (bytes) {
    EXPECT_EQ(ber::BytesToHex(*bytes), expected);
  }
  // The copy and save commands on the menu follow whether the node's bytes exist.
  const FinalStates on = Final(presenter.NodeBytesCommands(node));
  for (ResultCommand command :
       {ResultCommand::CopyHex, ResultCommand::CopyBase64, ResultCommand::CopyPem, ResultCommand::SaveNode}) {
    EXPECT_EQ(on.at({command, CommandSurface::Menu}), !expected.empty()) << static_cast<int>(command);
  }

  // The document commands off (another view, no document) take the node commands with them.
  presenter.EnableCommands(false);
  EXPECT_FALSE(Final(presenter.NodeBytesCommands(node)).at({ResultCommand::CopyHex, CommandSurface::Menu}));
  presenter.SetDocumentState(true);
  // With the document on again, a missing node still disables saving.
  EXPECT_FALSE(Final(presenter.NodeBytesCommands(kNoNode)).at({ResultCommand::SaveNode, CommandSurface::Menu}));
}

// In 30 03 02 01 05 05 00 the first message takes bytes 0 to 4, the INTEGER 2 to 4 and the NULL 5
// to 6. Input of five bytes ends before the NULL, and four bytes, or four and a lone digit, cut
// the INTEGER. In kOwnInput each message reads its own PDU, the lower-case one coming back as
// upper-case hex, and the BITS field element has no item.
INSTANTIATE_TEST_SUITE_P(
    Rules, NodeBytesTest,
    ::testing::Values(NodeBytesRow{"WholeMessageFromTypedInput", kDecoded, "30030201050500", "0.0", 0, "3003020105"},
                      NodeBytesRow{"InnerItem", kDecoded, "30030201050500", "2.0", 0, "020105"},
                      NodeBytesRow{"SecondMessage", kDecoded, "30030201050500", "5.0", 0, "0500"},
                      NodeBytesRow{"ItemPastTheInputEnd", kDecoded, "3003020105", "5.0", 0, ""},
                      NodeBytesRow{"ItemCutByTheInputEnd", kDecoded, "30030201", "2.0", 0, ""},
                      NodeBytesRow{"OddLastDigitIsNoByte", kDecoded, "300302010", "2.0", 0, ""},
                      NodeBytesRow{"NoInputAtAll", kDecoded, "", "0.0", 0, ""},
                      NodeBytesRow{"FirstMessageFromItsOwnInput", kOwnInput, "", "2.0", 0, "020105"},
                      NodeBytesRow{"SecondMessageFromItsOwnLowerCaseInput", kOwnInput, "", "0.0", 1, "0404AABBCCDD"},
                      NodeBytesRow{"FieldElementHasNoItem", kOwnInput, "", "0.3", 0, ""}),
    [](const ::testing::TestParamInfo<NodeBytesRow>& info) { return std::string(info.param.note); });

TEST_F(ResultWindowPresenterTest, RollUpRemembersTheHeight) {
  // The first roll-up stores the height; while rolled up, a second call keeps it, and Unroll
  // returns it and clears the rolled state.
  presenter.RollUp(640);
  presenter.RollUp(20);  // a second roll-up keeps the first height
  EXPECT_TRUE(presenter.RolledUp());
  EXPECT_EQ(presenter.Unroll(), 640);
  EXPECT_FALSE(presenter.RolledUp());
}

}  // namespace
