// The search's and the go-to's rules on a real document: where Find Next goes, what it
// reports at the end of the data, what Mark Result marks and where a number leads.
#include "viewlogic/result/search_presenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/param_names.h"
#include "viewlogic/result/goto_rules.h"
#include "viewlogic/result/result_window_presenter.h"

namespace viewlogic {
namespace {

using result::kNoNode;
using result::LoadStatus;
using result::NodeId;

// Messages 1 and 3 hold the value 42, message 2 the value 7; the last node holds 0.
constexpr const char* kSearchMessages =
    "<ASN1_BER_DECODER>"
    "<Rec pos=\"0.0\" lenpos=\"1\"><Num pos=\"1.0\" lenpos=\"2\">42</Num></Rec>"
    "<Rec pos=\"3.0\" lenpos=\"4\"><Num pos=\"4.0\" lenpos=\"5\">7</Num></Rec>"
    "<Rec pos=\"6.0\" lenpos=\"7\"><Num pos=\"7.0\" lenpos=\"8\">42</Num><End pos=\"8.0\" lenpos=\"9\">0</End></Rec>"
    "</ASN1_BER_DECODER>";

// SetUp runs the load sequence in its order: start, hand the presenter's loader settings to the
// document, load the XML, finish, mark a document present, then refresh the counts. A failing load
// stops the test here. flags is declared before presenter so it is built first, since the
// presenter is constructed from it.
class SearchPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    presenter.LoadStarting();
    presenter.Document()->SetSettings(presenter.LoaderSettingsForLoad());
    ASSERT_EQ(presenter.Document()->LoadResultText(kSearchMessages), LoadStatus::Ok);
    presenter.LoadFinished(LoadStatus::Ok);
    presenter.SetDocumentState(true);
    presenter.RefreshCounts(kNoNode);
  }

  // Builds a forward search for the text unless backward is requested.
  static SearchRequest For(const std::string& text, bool backward = false) {
    SearchRequest request;
    request.query.text = text;
    request.backward = backward;
    return request;
  }

  // Message numbers start at 1 here, and Num is the first child of that message, the node holding
  // its value.
  NodeId Message(int number) const { return presenter.Document()->Tree().MessageNode(number); }
  NodeId Num(int number) const { return presenter.Document()->Tree().Child(Message(number), 0); }

  platform::ProcessFlags flags;
  ResultWindowPresenter presenter{flags};
};

// A hit moves the search position onto it. After the last hit, the next call reports
// kEndOfDataReached with no hit, does not stop, and puts the position back on message 1. Message
// 2's 7 and the final 0 are never hits.
TEST_F(SearchPresenterTest, FindNextStepsFromHitToHitThenReportsTheEndAndStartsOver) {
  presenter.RestartSearch(kNoNode);
  EXPECT_EQ(presenter.SearchPosition(), Message(1));

  SearchStep step = presenter.FindNext(For("42"), Message(1), nullptr);
  EXPECT_EQ(step.hit, Num(1));
  EXPECT_TRUE(step.information.empty());
  EXPECT_EQ(presenter.SearchPosition(), Num(1));
  step = presenter.FindNext(For("42"), step.hit, nullptr);
  EXPECT_EQ(step.hit, Num(3));

  step = presenter.FindNext(For("42"), step.hit, nullptr);
  EXPECT_EQ(step.hit, kNoNode);
  EXPECT_EQ(step.information, kEndOfDataReached);
  EXPECT_FALSE(step.stopped);
  EXPECT_EQ(presenter.SearchPosition(), Message(1));

  // Backward from the last hit finds the first one.
  step = presenter.FindNext(For("42", true), Num(3), nullptr);
  EXPECT_EQ(step.hit, Num(1));
  // Hidden messages are passed over.
  presenter.Document()->Tree().SetHidden(Message(3), true);
  step = presenter.FindNext(For("42"), Num(1), nullptr);
  EXPECT_EQ(step.information, kEndOfDataReached);
}

// With a node given, the restart begins at that node instead of message 1.
TEST_F(SearchPresenterTest, TheDialogRestartsTheSearchAtTheFocusedNode) {
  presenter.RestartSearch(Num(2));
  EXPECT_EQ(presenter.SearchPosition(), Num(2));
}

// Without markResult the call succeeds but marks nothing. With it, the two hits join the manual
// mark on Num(2) for 3. clearBefore first drops every mark, so only the two hits remain.
TEST_F(SearchPresenterTest, MarkingIsForMarkResultAndClearsOnlyWhenAsked) {
  SearchRequest request = For("42");
  EXPECT_TRUE(presenter.MarkSearchHits(request, nullptr));
  EXPECT_EQ(presenter.MarkCount(), 0);

  request.markResult = true;
  request.clearBefore = false;
  presenter.ToggleMark(Num(2));
  EXPECT_TRUE(presenter.MarkSearchHits(request, nullptr));
  EXPECT_EQ(presenter.MarkCount(), 3);
  // Again: the hits are marked already, the count stays exact.
  EXPECT_TRUE(presenter.MarkSearchHits(request, nullptr));
  EXPECT_EQ(presenter.MarkCount(), 3);

  request.clearBefore = true;
  EXPECT_TRUE(presenter.MarkSearchHits(request, nullptr));
  EXPECT_EQ(presenter.MarkCount(), 2);
  EXPECT_FALSE(presenter.Document()->Node(Num(2)).marked);
  EXPECT_TRUE(presenter.Document()->Node(Num(3)).marked);
}

// A visible message is returned with no text. A hidden one gives kNoNode and kMessageNotVisible,
// while a number past the three messages gives kNoNode and no text.
TEST_F(SearchPresenterTest, GoToSelectsVisibleMessagesAndReportsHiddenOnes) {
  EXPECT_EQ(presenter.GoToNumber(2).message, Message(2));
  EXPECT_TRUE(presenter.GoToNumber(2).information.empty());
  presenter.Document()->Tree().SetHidden(Message(2), true);
  EXPECT_EQ(presenter.GoToNumber(2).message, kNoNode);
  EXPECT_EQ(presenter.GoToNumber(2).information, kMessageNotVisible);
  // A number without a message does nothing.
  EXPECT_EQ(presenter.GoToNumber(9).message, kNoNode);
  EXPECT_TRUE(presenter.GoToNumber(9).information.empty());
}

// accepted is what GoToFieldAccepts returns for the text, and value is what GoToFieldValue returns
// with 40 messages.
struct GoToFieldRow {
  const char* note;
  const char* text;
  bool accepted;
  std::optional<std::int32_t> value;
};
// Lets gtest print a row by its note.
void PrintTo(const GoToFieldRow& row, std::ostream* out) {
  *out << row.note;
}

class GoToFieldTest : public ::testing::TestWithParam<GoToFieldRow> {};

// GoToFieldValue clamps a number into 1 to 40. For example, "0" gives 1, "999" gives 40, and a
// digit run too long for int32 also gives 40. "-5" is refused by GoToFieldAccepts yet still yields
// 1. Text with no plain number yields nothing.
TEST_P(GoToFieldTest, TakesDigitsOnlyAndKeepsTheNumberInRange) {
  const GoToFieldRow& row = GetParam();
  EXPECT_EQ(GoToFieldAccepts(row.text), row.accepted);
  EXPECT_EQ(GoToFieldValue(row.text, 40), row.value);
}

INSTANTIATE_TEST_SUITE_P(Rules, GoToFieldTest,
                         ::testing::Values(GoToFieldRow{"a number in range", "33", true, 33},
                                           GoToFieldRow{"leading zeros", "007", true, 7},
                                           GoToFieldRow{"zero becomes one", "0", true, 1},
                                           GoToFieldRow{"beyond the last message", "999", true, 40},
                                           GoToFieldRow{"more digits than any int", "123456789012345", true, 40},
                                           GoToFieldRow{"a negative number becomes one", "-5", false, 1},
                                           GoToFieldRow{"a lone minus sign", "-", false, std::nullopt},
                                           GoToFieldRow{"a decimal point is refused", "3.5", false, std::nullopt},
                                           GoToFieldRow{"a blank is refused", " 5", false, std::nullopt},
                                           GoToFieldRow{"the empty field", "", false, std::nullopt}),
                         testsupport::NoteName());

}  // namespace
}  // namespace viewlogic
