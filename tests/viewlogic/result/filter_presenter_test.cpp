// The filter buttons' rules on a real document: what a click does, what R's colour
// means, and what switching a filter on or off reports.
#include "viewlogic/result/filter_presenter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/param_names.h"
#include "viewlogic/result/result_window_presenter.h"

namespace viewlogic {
namespace {

using result::LoadStatus;
using result::NodeId;

// Message 1 holds AA, message 2 BB, message 3 BB and CC.
constexpr const char* kFilterMessages =
    "<ASN1_BER_DECODER>"
    "<Rec pos=\"0.0\" lenpos=\"1\"><AA pos=\"1.0\" lenpos=\"2\">01</AA></Rec>"
    "<Rec pos=\"3.0\" lenpos=\"4\"><BB pos=\"4.0\" lenpos=\"5\">02</BB></Rec>"
    "<Rec pos=\"6.0\" lenpos=\"7\"><BB pos=\"7.0\" lenpos=\"8\">03</BB><CC pos=\"9.0\" lenpos=\"10\">03</CC></Rec>"
    "</ASN1_BER_DECODER>";

constexpr std::size_t kParam = static_cast<std::size_t>(result::CriterionIndex::Param);

class FilterPresenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    presenter.LoadStarting();
    presenter.Document()->SetSettings(presenter.LoaderSettingsForLoad());
    ASSERT_EQ(presenter.Document()->LoadResultText(kFilterMessages), LoadStatus::Ok);
    presenter.LoadFinished(LoadStatus::Ok);
    presenter.SetDocumentState(true);
    presenter.FiltersForNewDocument();
  }

  // Sets a filter's Param pattern as the dialog does, then the bar as the window does after it.
  void DefineParam(int n, const std::string& pattern) {
    presenter.Filters().SetPattern(n, kParam, pattern);
    presenter.UpdateFilterBorders();
    presenter.UpdateResultButton();
  }

  // A left click on filter n as the window runs it.
  FilterChange Click(int n) {
    FilterChange change;
    switch (presenter.BeginFilterClick(n)) {
      case FilterClickAction::Apply:
        change = presenter.ApplyFilter(n, nullptr);
        break;
      case FilterClickAction::Remove:
        change = presenter.RemoveFilter(n);
        break;
      case FilterClickAction::Edit:
      case FilterClickAction::Ignore:
        ADD_FAILURE() << "filter " << n << " was not switched";
        break;
    }
    presenter.EndFilterClick();
    return change;
  }

  std::vector<int> Visible() const {
    std::vector<int> numbers;
    const result::NodeTree& tree = presenter.Document()->Tree();
    for (NodeId id = 0; id < tree.MessageCount(); ++id)
      if (!tree.IsHidden(id)) numbers.push_back(static_cast<int>(id + 1));
    return numbers;
  }

  FilterBorder Border(int n) const { return presenter.FilterBar().filters[static_cast<std::size_t>(n)]; }

  platform::ProcessFlags flags;
  ResultWindowPresenter presenter{flags};
};

// R is red for union and lime for intersection; a grey R in between must not leave
// intersection on under the red border that follows.
TEST_F(FilterPresenterTest, RedResultButtonAlwaysMeansUnion) {
  DefineParam(0, "AA");
  DefineParam(1, "BB");
  ASSERT_EQ(presenter.FilterBar().result, FilterBorder::Red);
  presenter.ToggleWithinResult();
  ASSERT_EQ(presenter.FilterBar().result, FilterBorder::Lime);
  ASSERT_TRUE(presenter.Filters().withinResult);

  DefineParam(1, "");
  EXPECT_EQ(presenter.FilterBar().result, FilterBorder::Grey);
  EXPECT_FALSE(presenter.Filters().withinResult);
  DefineParam(1, "BB");
  EXPECT_EQ(presenter.FilterBar().result, FilterBorder::Red);

  EXPECT_TRUE(Click(0).error.empty());
  const FilterChange second = Click(1);
  EXPECT_TRUE(second.error.empty());
  EXPECT_EQ(Visible(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Border(1), FilterBorder::Lime);
}

// Union of 01 and 02, then 03 within that; removing 02 applies 01 and 03 again under
// today's R, where 03 hits nothing shown: it goes off and says so, and 01's messages stay.
TEST_F(FilterPresenterTest, RemovalThatWouldEmptyTheTreeSwitchesTheFilterOffAndSaysSo) {
  DefineParam(0, "AA");
  DefineParam(1, "BB");
  DefineParam(2, "CC");
  Click(0);
  Click(1);
  ASSERT_EQ(Visible(), (std::vector<int>{1, 2, 3}));
  presenter.ToggleWithinResult();
  Click(2);
  ASSERT_EQ(Visible(), std::vector<int>{3});

  const FilterChange change = Click(1);
  EXPECT_EQ(change.error, kNoMatchFound);
  EXPECT_EQ(change.switchedOff, std::vector<int>{2});
  EXPECT_EQ(Visible(), std::vector<int>{1});
  EXPECT_EQ(Border(0), FilterBorder::Lime);
  EXPECT_EQ(Border(1), FilterBorder::Red);
  EXPECT_EQ(Border(2), FilterBorder::Red);
  EXPECT_EQ(presenter.FilterBar().all, FilterBorder::Red);
  EXPECT_EQ(presenter.VisibleMessageCount(), 1);

  // The last one off: every message shows and "*" is lime again.
  const FilterChange last = Click(0);
  EXPECT_TRUE(last.error.empty());
  EXPECT_EQ(Visible(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(presenter.FilterBar().all, FilterBorder::Lime);
}

TEST_F(FilterPresenterTest, AFilterThatHitsNothingIsReportedAndOffAgainAtOnce) {
  DefineParam(0, "AA");
  DefineParam(1, "nowhere");
  Click(0);
  const FilterChange change = Click(1);
  EXPECT_EQ(change.error, kNoMatchFound);
  EXPECT_EQ(change.switchedOff, std::vector<int>{1});
  EXPECT_FALSE(change.stopped);
  EXPECT_EQ(Border(1), FilterBorder::Red);
  EXPECT_FALSE(presenter.Filters().Slot(1).applied);
  // The filter that was on before stays on, with its messages.
  EXPECT_EQ(Border(0), FilterBorder::Lime);
  EXPECT_EQ(Visible(), std::vector<int>{1});
}

struct ClickRow {
  const char* note;
  // Filter 0 defined, then switched on before the click.
  bool defined;
  bool on;
  // The click comes while an earlier click is still handled.
  bool earlierClickRunning;
  bool loaded;
  FilterClickAction action;
};
void PrintTo(const ClickRow& row, std::ostream* out) {
  *out << row.note;
}

class FilterClickRuleTest : public FilterPresenterTest, public ::testing::WithParamInterface<ClickRow> {};

TEST_P(FilterClickRuleTest, ButtonStateDecidesWhatAClickDoes) {
  const ClickRow& row = GetParam();
  if (row.defined) DefineParam(0, "AA");
  if (row.on) Click(0);
  DefineParam(1, "BB");
  if (!row.loaded) presenter.SetDocumentState(false);
  if (row.earlierClickRunning) {
    ASSERT_NE(presenter.BeginFilterClick(1), FilterClickAction::Ignore);
  }
  EXPECT_EQ(presenter.BeginFilterClick(0), row.action);
  presenter.EndFilterClick();
  // Once the click ended, the next one is taken again.
  if (row.loaded) {
    EXPECT_NE(presenter.BeginFilterClick(1), FilterClickAction::Ignore);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FilterClickRuleTest,
    ::testing::Values(ClickRow{"undefined filter opens the dialog", false, false, false, true, FilterClickAction::Edit},
                      ClickRow{"red filter is switched on", true, false, false, true, FilterClickAction::Apply},
                      ClickRow{"lime filter is switched off", true, true, false, true, FilterClickAction::Remove},
                      ClickRow{"click during a click is ignored", true, false, true, true, FilterClickAction::Ignore},
                      ClickRow{"no document no click", true, false, false, false, FilterClickAction::Ignore}),
    testsupport::NoteName());

}  // namespace
}  // namespace viewlogic
