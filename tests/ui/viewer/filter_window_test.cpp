// Filters in the result window: the start-up filter file, the filter buttons and
// their border colours, union and intersection, "*" and the filtered tree.
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include "result_window_fixture.h"
#include "support/temp_folder.h"
#include "ui/controls/color_button.h"
#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/filter_form.h"
#include "ui/viewer/filter_name_form.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tree_model.h"

namespace uitest {
namespace {

using result::NodeId;

// Message i (1-based) holds an INTEGER i; even messages also an OCTET STRING "ABCD".
std::string FilterWindowDocument(int count) {
  // Each message i takes the position i*10 for pos and lenpos alike, so a SEQUENCE and its
  // children share one position: for count 4 the messages sit at 10, 20, 30 and 40.
  std::string xml = "<?xml version=\"1.0\"?>\n<ASN1_BER_DECODER>\n";
  for (int i = 1; i <= count; ++i) {
    const std::string pos = std::to_string(i * 10);
    // The INTEGER value is 100 + i, so message 1 holds 101, message 3 holds 103 and message 4
    // holds 104, the values the Value filters in these tests look for.
    xml += "<SEQUENCE pos=\"" + pos + ".0\" lenpos=\"" + pos + "\"><INTEGER pos=\"" + pos + ".0\" lenpos=\"" + pos +
           "\">" + std::to_string(100 + i) + "</INTEGER>";
    // Only even i gets the OCTET_STRING child, so a Param OCTET filter over six messages keeps 2,
    // 4 and 6.
    if (i % 2 == 0) xml += "<OCTET_STRING pos=\"" + pos + ".0\" lenpos=\"" + pos + "\">ABCD</OCTET_STRING>";
    xml += "</SEQUENCE>\n";
  }
  return xml + "</ASN1_BER_DECODER>\n";
}

// Filter 1: Param OCTET (even messages); filter 2: Value 103 (message 3); filter 3:
// Value "nowhere"; filter 4: Param INTEGER (every message).
const char* const kStartupFilters =
    "[Main]\nFilterDefs=3\n"
    "[Filter_0]\nCaption_0=Param\nFilter_0=OCTET\nNot_0=0\n"
    "[Filter_1]\nCaption_1=Value\nFilter_1=103\nNot_1=0\n"
    "[Filter_2]\nCaption_1=Value\nFilter_1=nowhere\nNot_1=0\n"
    "[Filter_3]\nCaption_0=Param\nFilter_0=INTEGER\nNot_0=0\n";

// Each test starts with the start-up filter file written into the temporary folder and the shell
// told to load it. A test that needs other filters overwrites m_shell.filterFile before its Open.
class FilterWindowTest : public ResultWindowTest {
 protected:
  FilterWindowTest() {
    WithoutAutomaticToolWindows();
    const std::string path = m_dir.filePath("Filter_start.ini").toStdString();
    testsupport::WriteFile(path, kStartupFilters);
    // iniFilter makes an Open load filterFile, and onlyFilemode false lets it load at once;
    // StartupFiltersWaitForFileModeWhenAskedTo sets onlyFilemode back to true.
    m_shell.iniFilter = true;
    m_shell.filterFile = path;
    m_shell.onlyFilemode = false;
  }

  // Buttons count from 0, so FilterButton(0) belongs to the file's first filter section; the
  // pointer is dereferenced without a check.
  ui::ColorButton& FilterButton(int n) { return *m_window->Pieces().filters->FilterButtons()->FilterButton(n); }
  // In these tests the border colour is the button's state: kLime on, kRed defined but off, kGrey
  // nothing defined.
  QColor Border(int n) { return FilterButton(n).BorderColor(); }
  void Click(ui::ColorButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

  // Message numbers of the tree's top-level rows.
  std::vector<int> Rows() const {
    // Walks the model's top-level rows, maps each index back to its node and reads its messageNo,
    // so the vector lists exactly the messages the filtered tree shows, in order.
    std::vector<int> numbers;
    const ui::ResultTreeModel& model = *m_window->Model();
    for (int row = 0; row < model.rowCount(); ++row)
      numbers.push_back(
          static_cast<int>(m_window->Presenter().Document()->Node(model.NodeFromIndex(model.index(row, 0))).messageNo));
    return numbers;
  }

  // QColor equality is exact, so the buttons must use these RGB values and no others.
  const QColor kGrey{128, 128, 128};
  const QColor kRed{255, 0, 0};
  const QColor kLime{0, 255, 0};
};

TEST_F(FilterWindowTest, StartupFiltersShowTheirButtonsAndHints) {
  Open(FilterWindowDocument(6));
  EXPECT_TRUE(m_window->Pieces().filters->FilterButtons()->isVisible());
  // Defined filters start off and are drawn red.
  EXPECT_EQ(Border(0), kRed);
  EXPECT_EQ(Border(1), kRed);
  // The fifth button has no definition behind it and stays grey.
  EXPECT_EQ(Border(4), kGrey);
  // The tool tip joins caption and pattern with " : ".
  EXPECT_EQ(FilterButton(0).toolTip(), "Param : OCTET");
  // All is lime while no filter is on, so every message is listed.
  EXPECT_EQ(m_window->Pieces().filters->FilterButtons()->AllButton()->BorderColor(), kLime);
  // R starts red, which the later tests read as union mode.
  EXPECT_EQ(m_window->Pieces().filters->FilterButtons()->ResultButton()->BorderColor(), kRed);
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(FilterWindowTest, ButtonsSwitchFiltersOnAndOffAsUnionOrIntersection) {
  Open(FilterWindowDocument(6));
  // The first filter switched on in union mode keeps only the messages with an OCTET_STRING.
  Click(FilterButton(0));
  EXPECT_EQ(Rows(), (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(Border(0), kLime);
  EXPECT_EQ(m_window->Pieces().filters->FilterButtons()->AllButton()->BorderColor(), kRed);
  // The presenter's count follows the tree: 3 of 6.
  EXPECT_EQ(m_window->Presenter().VisibleMessageCount(), 3);
  Click(FilterButton(1));
  // Union: the Value 103 filter adds message 3 to 2, 4 and 6.
  EXPECT_EQ(Rows(), (std::vector<int>{2, 3, 4, 6}));

  // Off again: the other filter stays on.
  Click(FilterButton(0));
  EXPECT_EQ(Border(0), kRed);
  // With the OCTET filter off, only the hit of the Value 103 filter is left.
  EXPECT_EQ(Rows(), std::vector<int>{3});

  // "R": filter 4 keeps only what is visible and it hits.
  Click(*m_window->Pieces().filters->FilterButtons()->ResultButton());
  EXPECT_EQ(m_window->Pieces().filters->FilterButtons()->ResultButton()->BorderColor(), kLime);
  Click(FilterButton(3));
  // INTEGER hits every message, so intersecting it with {3} still gives {3}.
  EXPECT_EQ(Rows(), std::vector<int>{3});
  EXPECT_EQ(Border(3), kLime);

  // All switches every filter off and brings back the full list.
  Click(*m_window->Pieces().filters->FilterButtons()->AllButton());
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Border(1), kRed);
  EXPECT_EQ(Border(3), kRed);
  EXPECT_EQ(m_window->Pieces().filters->FilterButtons()->AllButton()->BorderColor(), kLime);
}

TEST_F(FilterWindowTest, AFilterThatHitsNothingIsReportedAndSwitchedOff) {
  Open(FilterWindowDocument(4));
  // The "nowhere" filter hits none of the four messages.
  Click(FilterButton(2));
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].text, "No match found !");
  EXPECT_EQ(m_messages.shown[0].caption, "Error");
  // After the box the button falls back to red, and the tree keeps every row.
  EXPECT_EQ(Border(2), kRed);
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(m_window->Pieces().filters->FilterButtons()->AllButton()->BorderColor(), kLime);
}

TEST_F(FilterWindowTest, FocusStaysOnAVisibleNodeOrMovesToTheFirstVisible) {
  Open(FilterWindowDocument(6));
  const result::NodeTree& tree = m_window->Presenter().Document()->Tree();
  // Focus the INTEGER inside message 4, which the OCTET filter keeps.
  m_window->Tree()->setCurrentIndex(m_window->Model()->IndexFromNode(tree.Child(tree.MessageNode(4), 0)));
  Click(FilterButton(0));
  // The focused node survives the filter because its message stays visible.
  EXPECT_EQ(m_window->Presenter().FocusedNode(), tree.Child(tree.MessageNode(4), 0));
  // Message 6 is focused. The OCTET filter then goes off and Value 103 comes on, which leaves only
  // message 3.
  m_window->Tree()->setCurrentIndex(m_window->Model()->IndexFromNode(tree.MessageNode(6)));
  Click(FilterButton(0));
  Click(FilterButton(1));
  // The focused message was filtered out, so focus and current node both move to the first visible
  // message.
  EXPECT_EQ(m_window->Presenter().FocusedNode(), tree.MessageNode(3));
  EXPECT_EQ(m_window->Presenter().CurrentNode(), tree.MessageNode(3));
}

TEST_F(FilterWindowTest, CollapseAllFocusesTheFirstVisibleMessage) {
  Open(FilterWindowDocument(6));
  Click(FilterButton(0));
  const result::NodeTree& tree = m_window->Presenter().Document()->Tree();
  m_window->Tree()->setCurrentIndex(m_window->Model()->IndexFromNode(tree.MessageNode(4)));
  // CollapseAll moves focus to the first visible message, 2, and not to the focused message 4.
  m_window->RunCommand(ui::ResultCommand::CollapseAll);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), tree.MessageNode(2));
  // With no current index, ExpandAll leaves the focus where CollapseAll put it.
  m_window->Tree()->setCurrentIndex({});
  m_window->RunCommand(ui::ResultCommand::ExpandAll);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), tree.MessageNode(2));
}

TEST_F(FilterWindowTest, UnbuiltMessagesAreFilteredOnTheirNodes) {
  // With iniThreshold at 1, later messages are opened without their children built; the assert
  // checks this for message 8.
  m_shell.iniThreshold = 1;
  Open(FilterWindowDocument(8));
  ASSERT_FALSE(
      m_window->Presenter().Document()->Node(m_window->Presenter().Document()->Tree().MessageNode(8)).childrenBuilt);
  // The INTEGER filter still finds every message although most of their children are unbuilt, so
  // all eight rows stay and no box appears.
  Click(FilterButton(3));
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(m_messages.shown.empty());
  // In union with INTEGER the OCTET filter changes nothing. All then resets, and OCTET alone keeps
  // the even messages.
  Click(FilterButton(0));
  Click(*m_window->Pieces().filters->FilterButtons()->AllButton());
  Click(FilterButton(0));
  EXPECT_EQ(Rows(), (std::vector<int>{2, 4, 6, 8}));
}

TEST_F(FilterWindowTest, RightButtonOpensTheDialogOnThatFilterAndItsEditsReachTheButtons) {
  Open(FilterWindowDocument(4));
  // Filter 1 is switched on first so the test can check that the dialog edit switches it off
  // again.
  Click(FilterButton(0));
  ASSERT_EQ(Border(0), kLime);
  // Stays -1 unless the timer callback runs inside the dialog.
  int shownTab = -1;
  // The dialog is modal: the test edits and closes it from inside its wait.
  QTimer::singleShot(0, [&] {
    // This runs inside the modal loop of the dialog opened by the right click. A failed ASSERT
    // here only returns from the lambda.
    ui::TFilter_Form* dialog = m_window->Pieces().filters->FilterForm();
    ASSERT_NE(dialog, nullptr);
    // The tab the dialog opened on, which should be the index of the clicked button.
    shownTab = dialog->FilterTabs()->currentIndex();
    dialog->PatternEdit()->setText("OCTET");
    // Accepting ends the modal loop, so the mouseClick below returns.
    dialog->accept();
  });
  // The right button on the fifth button opens the dialog on that filter, and the call returns
  // only once the dialog is closed.
  QTest::mouseClick(&FilterButton(4), Qt::RightButton);
  EXPECT_EQ(shownTab, 4);
  // The host keeps the tab as filterStartTab.
  EXPECT_EQ(m_host.filterStartTab, 4);
  // The fifth filter is now defined, so its button turns from grey to red.
  EXPECT_EQ(Border(4), kRed);
  EXPECT_EQ(FilterButton(4).toolTip(), "Param : OCTET");
  // Every edit ends with all filters off and all messages shown.
  EXPECT_EQ(Border(0), kRed);
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(FilterWindowTest, ABrokenStartupFileIsReportedAndChangesNothing) {
  // This file has no [Main] section and so no FilterDefs.
  testsupport::WriteFile(m_shell.filterFile, "[Filter_0]\nCaption_0=Param\nFilter_0=x\n");
  Open(FilterWindowDocument(2));
  ASSERT_EQ(m_messages.shown.size(), 1u);
  // The message names the file by its base name only.
  EXPECT_EQ(m_messages.shown[0].text, "Filter file Filter_start.ini holds no filter definitions (no FilterDefs) !");
  // Nothing is loaded: the bar stays hidden and the first button grey.
  EXPECT_FALSE(m_window->Pieces().filters->FilterButtons()->isVisible());
  EXPECT_EQ(Border(0), kGrey);
}

TEST_F(FilterWindowTest, StartupFiltersWaitForFileModeWhenAskedTo) {
  // With onlyFilemode set, this Open does not load the filters, and no filter is counted as
  // defined.
  m_shell.onlyFilemode = true;
  Open(FilterWindowDocument(2));
  EXPECT_EQ(Border(0), kGrey);
  EXPECT_EQ(m_window->Presenter().Filters().DefinedCount(), 0);
}

// Edits filter n's Param pattern in the filter dialog, opened by a right click on its button.
void EditParam(ui::TDecoderResult_Form& window, int n, const QString& pattern) {
  // The pattern is captured by value because the callback runs later, inside the modal loop that
  // the right click below starts.
  QTimer::singleShot(0, [&window, pattern] {
    ui::TFilter_Form* dialog = window.Pieces().filters->FilterForm();
    ASSERT_NE(dialog, nullptr);
    dialog->PatternEdit()->setText(pattern);
    dialog->accept();
  });
  // Blocks until the callback's accept closes the dialog.
  QTest::mouseClick(window.Pieces().filters->FilterButtons()->FilterButton(n), Qt::RightButton);
}

// Red means union: R grey in between (fewer than two filters defined) ends intersection.
TEST_F(FilterWindowTest, RedResultButtonMeansUnionAfterItWasGrey) {
  // Exactly two filters: Param OCTET and Param INTEGER.
  testsupport::WriteFile(m_shell.filterFile,
                         "[Main]\nFilterDefs=3\n"
                         "[Filter_0]\nCaption_0=Param\nFilter_0=OCTET\nNot_0=0\n"
                         "[Filter_1]\nCaption_0=Param\nFilter_0=INTEGER\nNot_0=0\n");
  Open(FilterWindowDocument(4));
  ui::ColorButton& result = *m_window->Pieces().filters->FilterButtons()->ResultButton();
  // With two filters defined R starts red, meaning union.
  ASSERT_EQ(result.BorderColor(), kRed);
  Click(result);
  // Clicked once, R is lime: intersection.
  ASSERT_EQ(result.BorderColor(), kLime);
  // An empty pattern leaves only one filter defined, so R turns grey.
  EditParam(*m_window, 1, "");
  EXPECT_EQ(result.BorderColor(), kGrey);
  // Defining the filter again brings R back to red, not lime: once R has been grey, intersection
  // is gone.
  EditParam(*m_window, 1, "INTEGER");
  EXPECT_EQ(result.BorderColor(), kRed);

  Click(FilterButton(0));
  // Union: OCTET alone gives 2 and 4, and INTEGER then adds 1 and 3 without a box.
  EXPECT_EQ(Rows(), (std::vector<int>{2, 4}));
  Click(FilterButton(1));
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(m_messages.shown.empty());
}

// 01 and 02 as union, 03 within them; switching 02 off applies 01 and 03 again, where
// 03 hits nothing shown: it is reported and switched off, and 01's message stays.
TEST_F(FilterWindowTest, RemovingAFilterNeverEmptiesTheTree) {
  // Value 101 hits message 1, Param OCTET hits messages 2 and 4, and Value 104 hits message 4.
  testsupport::WriteFile(m_shell.filterFile,
                         "[Main]\nFilterDefs=3\n"
                         "[Filter_0]\nCaption_1=Value\nFilter_1=101\nNot_1=0\n"
                         "[Filter_1]\nCaption_0=Param\nFilter_0=OCTET\nNot_0=0\n"
                         "[Filter_2]\nCaption_1=Value\nFilter_1=104\nNot_1=0\n");
  Open(FilterWindowDocument(4));
  Click(FilterButton(0));
  Click(FilterButton(1));
  // Union of the first two filters: {1} plus {2, 4}.
  ASSERT_EQ(Rows(), (std::vector<int>{1, 2, 4}));
  // R goes to intersection, so Value 104 applied to {1, 2, 4} leaves {4}.
  Click(*m_window->Pieces().filters->FilterButtons()->ResultButton());
  Click(FilterButton(2));
  ASSERT_EQ(Rows(), std::vector<int>{4});
  ASSERT_TRUE(m_messages.shown.empty());

  // Switching OCTET off applies 101 and then 104 again. 104 finds nothing within {1}, so it is
  // reported and switched off, and the tree keeps message 1 and is not left empty.
  Click(FilterButton(1));
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].text, "No match found !");
  EXPECT_EQ(m_messages.shown[0].caption, "Error");
  EXPECT_EQ(Rows(), std::vector<int>{1});
  EXPECT_EQ(Border(0), kLime);
  EXPECT_EQ(Border(1), kRed);
  EXPECT_EQ(Border(2), kRed);
  EXPECT_EQ(m_window->Presenter().VisibleMessageCount(), 1);
  // Focus goes to the only visible message.
  EXPECT_EQ(m_window->Presenter().FocusedNode(), m_window->Presenter().Document()->Tree().MessageNode(1));
}

// A click that comes while the box of an earlier click is up does nothing.
TEST_F(FilterWindowTest, AClickDuringAnEarlierClickIsIgnored) {
  Open(FilterWindowDocument(4));
  // whileShown runs while the box is up, so this nested click comes in during the earlier click's
  // handling.
  m_messages.whileShown = [&](QWidget*) { m_window->Pieces().filters->FilterButtonClicked(0); };
  Click(FilterButton(2));
  ASSERT_EQ(m_messages.shown.size(), 1u);
  // The nested click left filter 1 off.
  EXPECT_EQ(Border(0), kRed);
  EXPECT_EQ(Rows(), (std::vector<int>{1, 2, 3, 4}));
  m_messages.whileShown = nullptr;
  // Once the hook is cleared, the same button works as usual.
  Click(FilterButton(0));
  EXPECT_EQ(Rows(), (std::vector<int>{2, 4}));
}

// The one long-names dialog shows the names of the window that opens it.
TEST_F(FilterWindowTest, LongNamesDialogShowsTheNamesOfTheWindowThatOpensIt) {
  // Document B's only top-level element is Other, so its name list differs from window A's
  // SEQUENCE.
  const std::string documentB =
      "<ASN1_BER_DECODER><Other pos=\"0.0\" lenpos=\"1\"><inner pos=\"1.0\">07</inner></Other></ASN1_BER_DECODER>";
  // QPointer turns null when the window is destroyed, which the assert below relies on.
  QPointer<ui::TDecoderResult_Form> windowA = &Open(FilterWindowDocument(2));
  Open(documentB, 1);
  QPointer<ui::TDecoderResult_Form> windowB = m_window;
  ASSERT_TRUE(windowA && windowB && windowA != windowB);
  // A single dialog serves both windows, and each Prepare replaces the tree it shows.
  ui::TFilterName_Form dialog;
  // Collects the texts of the dialog tree's top-level items.
  const auto topLevel = [&dialog] {
    std::vector<std::string> names;
    for (int i = 0; i < dialog.Tree()->topLevelItemCount(); ++i)
      names.push_back(dialog.Tree()->topLevelItem(i)->text(0).toStdString());
    return names;
  };
  dialog.Prepare(windowB, windowB->Presenter().Document()->State().namePaths);
  EXPECT_EQ(topLevel(), std::vector<std::string>{"Other"});
  dialog.Prepare(windowA, windowA->Presenter().Document()->State().namePaths);
  EXPECT_EQ(topLevel(), std::vector<std::string>{"SEQUENCE"});
  // Window A is no longer m_window after the second Open, so the test deletes it here.
  delete windowA.data();
}

}  // namespace
}  // namespace uitest
