// Moving through a result window: stepping by message and by kind, marks with the
// right button, the go-to dialog, and the search dialog with its history.
#include <sys/resource.h>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/registry.h"
#include "result_window_fixture.h"
#include "ui/viewer/goto_form.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/search_form.h"
#include "ui/viewer/tree_view_sync.h"
#include "viewlogic/result/status_bar_texts.h"

namespace uitest {
namespace {

using result::NodeId;
using ui::ResultCommand;

// Messages "SEQUENCE" numbered 1 .. count, each holding one INTEGER 07.
class NavigationWindowTest : public ResultWindowTest {
 protected:
  NavigationWindowTest() { WithoutAutomaticToolWindows(); }

  // Opens the document, gives the window a fixed 800x400 size and processes events, so rows are
  // laid out before RowRect and InSight measure them.
  ui::TDecoderResult_Form& OpenMessages(int count) {
    ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(count));
    window.resize(800, 400);
    QApplication::processEvents();
    return window;
  }

  NodeId Message(std::uint32_t number) const { return m_window->Presenter().Document()->Tree().MessageNode(number); }
  // Child 0 of each message is its INTEGER.
  NodeId Integer(std::uint32_t number) const {
    return m_window->Presenter().Document()->Tree().Child(Message(number), 0);
  }
  // 0 means nothing is focused, since messages are numbered from 1.
  std::uint32_t FocusedMessageNo() const {
    const NodeId focused = m_window->Presenter().FocusedNode();
    return focused == result::kNoNode ? 0 : m_window->Presenter().Document()->Node(focused).messageNo;
  }

  // The presenter's focus follows the view's current index once pending events are processed;
  // tests read FocusedNode only after this.
  void Focus(NodeId id) {
    m_window->Tree()->setCurrentIndex(m_window->Model()->IndexFromNode(id));
    QApplication::processEvents();
  }

  // Hides the messages directly in the document's tree, as a filter would, then syncs the
  // presenter once for the whole set.
  void Hide(std::initializer_list<std::uint32_t> numbers) {
    for (std::uint32_t number : numbers) m_window->Presenter().Document()->Tree().SetHidden(Message(number), true);
    m_window->Presenter().SyncHiddenMessages();
  }

  // Where the node's row stands in the viewport; invalid when it is not laid out.
  QRect RowRect(NodeId id) const { return m_window->Tree()->visualRect(m_window->Model()->IndexFromNode(id)); }
  // The whole row must lie inside the viewport's height. A row cut off at the bottom edge counts
  // as out of sight, and so does one not laid out.
  bool InSight(NodeId id) const {
    const QRect rect = RowRect(id);
    return rect.isValid() && rect.top() >= 0 && rect.bottom() < m_window->Tree()->viewport()->height();
  }

  // Clicks the centre of the row. The row must be laid out, so a caller first scrolls far rows in,
  // as the GoToMark test does for message 200.
  void RightClick(NodeId id) {
    const QRect rect = RowRect(id);
    ASSERT_TRUE(rect.isValid());
    QTest::mouseClick(m_window->Tree()->viewport(), Qt::RightButton, {}, rect.center());
  }

  // The marks panel shows the mark count zero-padded to four digits, for example "0001".
  QString MarkPanel() const {
    return m_window->Pieces().statusBar->PanelText(static_cast<int>(viewlogic::ResultStatusValue::Marks));
  }
  // The GoToMark button is enabled only while at least one mark exists.
  bool GoMarkEnabled() const { return m_window->Pieces().commands->Button(ResultCommand::GoToMark)->isEnabled(); }
};

TEST_F(NavigationWindowTest, NextMessagePassesOverHiddenMessagesAndStopsAtTheLastVisible) {
  OpenMessages(6);
  // Six messages with 2, 3 and 6 hidden leave 1, 4 and 5.
  Hide({2, 3, 6});
  Focus(Integer(1));
  // From inside message 1, NextMessage goes to message 4, the next visible one, and moves both
  // focus and current node there.
  m_window->RunCommand(ResultCommand::NextMessage);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Message(4));
  EXPECT_EQ(m_window->Presenter().CurrentNode(), Message(4));
  // 4 to 5, then no further, because the hidden message 6 is the last.
  m_window->RunCommand(ResultCommand::NextMessage);
  m_window->RunCommand(ResultCommand::NextMessage);
  EXPECT_EQ(FocusedMessageNo(), 5u);
  // Backward: 5 to 4 to 1, skipping the hidden 3 and 2.
  m_window->RunCommand(ResultCommand::PreviousMessage);
  m_window->RunCommand(ResultCommand::PreviousMessage);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Message(1));
  // At the first message PreviousMessage stays put.
  m_window->RunCommand(ResultCommand::PreviousMessage);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Message(1));
}

TEST_F(NavigationWindowTest, SteppingShowsAFarTargetCentredWithTwoLinesAhead) {
  // 300 messages, so the far targets lie well outside the 400-pixel window.
  OpenMessages(300);
  Focus(Integer(1));
  // The height of one row, used as both the step and the tolerance below.
  const int rowHeight = RowRect(Integer(1)).height();
  // The INTEGER of message 2 is its next node of the kind; it is in sight and does not move.
  m_window->RunCommand(ResultCommand::NextNode);
  // NextNode steps to the next node of the focused node's kind, here the INTEGER of message 2.
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Integer(2));
  EXPECT_TRUE(InSight(Integer(2)));

  // Message 250 is far outside: it comes to the middle, then two lines further on.
  Focus(Message(249));
  // Message 249 keeps the focus while the view scrolls back to the top, so message 250 is far out
  // of sight.
  m_window->Tree()->scrollToTop();
  m_window->RunCommand(ResultCommand::NextMessage);
  ASSERT_EQ(m_window->Presenter().FocusedNode(), Message(250));
  ASSERT_TRUE(InSight(Message(250)));
  const int middle = m_window->Tree()->viewport()->height() / 2;
  const int top = RowRect(Message(250)).center().y();
  // A forward step puts the row's centre two rows above the middle, within one row. With 20-pixel
  // rows and a 360-pixel viewport that is 140, so 120..160 passes.
  EXPECT_NEAR(top, middle - 2 * rowHeight, rowHeight);

  // Backward: two lines up, so the row stands below the middle.
  m_window->Tree()->scrollToTop();
  // PreviousNode goes from message 250 to the previous SEQUENCE, message 249.
  m_window->RunCommand(ResultCommand::PreviousNode);
  ASSERT_EQ(m_window->Presenter().FocusedNode(), Message(249));
  // Mirror of the forward case: the centre lands two rows below the middle.
  EXPECT_NEAR(RowRect(Message(249)).center().y(), middle + 2 * rowHeight, rowHeight);
}

TEST_F(NavigationWindowTest, SameKindStepsInBothDirectionsAndStopsAtTheLastOfItsKind) {
  OpenMessages(4);
  // Message 3 is hidden, so its INTEGER is skipped.
  Hide({3});
  Focus(Integer(2));
  // From message 2's INTEGER, the next INTEGER that is shown belongs to message 4.
  m_window->RunCommand(ResultCommand::NextNode);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Integer(4));
  // No later INTEGER exists, so the focus stays.
  m_window->RunCommand(ResultCommand::NextNode);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Integer(4));
  m_window->RunCommand(ResultCommand::PreviousNode);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Integer(2));
}

TEST_F(NavigationWindowTest, RightButtonTogglesTheMarkWithoutMovingFocus) {
  OpenMessages(5);
  Focus(Integer(1));
  // Without marks, GoToMark is disabled.
  EXPECT_FALSE(GoMarkEnabled());
  // The right button toggles the mark on message 3, and neither focus nor current node moves.
  RightClick(Message(3));
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Integer(1));
  EXPECT_EQ(m_window->Presenter().CurrentNode(), Integer(1));
  EXPECT_TRUE(m_window->Presenter().Document()->Node(Message(3)).marked);
  EXPECT_EQ(m_window->Presenter().MarkCount(), 1);
  EXPECT_EQ(MarkPanel(), "0001");
  EXPECT_TRUE(GoMarkEnabled());
  EXPECT_TRUE(m_window->Pieces().commands->MenuEntry(ResultCommand::ClearMark)->isEnabled());
  // The marked row is drawn on the mark colour, the focused one keeps its own.
  const QModelIndex marked = m_window->Model()->IndexFromNode(Message(3));
  // The model reports the mark colour 234,234,234 through BackgroundRole.
  EXPECT_EQ(marked.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(234, 234, 234));

  // A second right click on the same row removes the mark, and the commands are disabled again.
  RightClick(Message(3));
  EXPECT_FALSE(m_window->Presenter().Document()->Node(Message(3)).marked);
  EXPECT_EQ(MarkPanel(), "0000");
  EXPECT_FALSE(GoMarkEnabled());
  EXPECT_FALSE(m_window->Pieces().commands->MenuEntry(ResultCommand::ClearMark)->isEnabled());
}

TEST_F(NavigationWindowTest, GoToMarkWrapsAndFindsASingleMarkFromItself) {
  OpenMessages(200);
  Focus(Message(1));
  // The only mark sits on the focused message.
  RightClick(Message(1));
  // GoToMark searches from the focused node and wraps, so a single mark on the focus finds itself.
  m_window->RunCommand(ResultCommand::GoToMark);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Message(1));

  const QModelIndex last = m_window->Model()->IndexFromNode(Integer(200));
  // Scrolling first is needed because RightClick asserts that the row is laid out.
  m_window->Tree()->scrollTo(last);
  RightClick(Integer(200));
  ASSERT_EQ(m_window->Presenter().MarkCount(), 2);
  Focus(Message(1));
  // From message 1 the next mark is the INTEGER of message 200.
  m_window->RunCommand(ResultCommand::GoToMark);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Integer(200));
  EXPECT_TRUE(InSight(Integer(200)));
  EXPECT_EQ(m_window->Presenter().CurrentNode(), Integer(200));
  // No mark follows, so the search wraps back to message 1.
  m_window->RunCommand(ResultCommand::GoToMark);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Message(1));
  EXPECT_EQ(MarkPanel(), "0002");

  // A filter hiding both marked messages: nothing is selected.
  Hide({1, 200});
  // Both marked messages are now hidden, so GoToMark finds nothing and the focus stays on message
  // 5.
  Focus(Message(5));
  m_window->RunCommand(ResultCommand::GoToMark);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Message(5));

  // ClearMark removes every mark at once.
  m_window->RunCommand(ResultCommand::ClearMark);
  EXPECT_EQ(m_window->Presenter().MarkCount(), 0);
  EXPECT_FALSE(m_window->Presenter().Document()->Node(Integer(200)).marked);
  EXPECT_FALSE(GoMarkEnabled());
}

class GoToDialogTest : public NavigationWindowTest {
 protected:
  // The dialog is created on the host before any window opens and belongs to the test.
  GoToDialogTest() { m_host.goTo = new ui::TGoTo_Form(m_host.shell); }
  // QPointer::data() is null if the dialog is already gone, and deleting null does nothing.
  ~GoToDialogTest() override { delete m_host.goTo.data(); }
  // Dereferenced without a check, so it is only valid while the dialog lives.
  ui::TGoTo_Form& Dialog() { return *m_host.goTo; }
};

TEST_F(GoToDialogTest, OpensOnTheWindowWithOneAndKeepsTheNumberInRange) {
  OpenMessages(40);
  // GoToMessage shows the dialog aimed at this window's DialogTargets.
  m_window->RunCommand(ResultCommand::GoToMessage);
  ASSERT_TRUE(Dialog().isVisible());
  EXPECT_EQ(Dialog().windowTitle(), "GoTo Message");
  EXPECT_EQ(Dialog().Target(), static_cast<ui::GoToDialogTarget*>(&m_window->DialogTargets()));
  // The field's range is 1 up to the message count, here 1..40.
  EXPECT_EQ(Dialog().NumberField()->value(), 1);
  // QSpinBox clamps setValue to its range: 0 becomes 1 and 41 becomes 40.
  Dialog().NumberField()->setValue(0);
  EXPECT_EQ(Dialog().NumberField()->value(), 1);
  Dialog().NumberField()->setValue(41);
  EXPECT_EQ(Dialog().NumberField()->value(), 40);
  QSpinBox* field = Dialog().NumberField();
  field->selectAll();
  // Typed digits that would exceed the maximum are refused, so the value stays 40.
  QTest::keyClicks(field, "999");
  EXPECT_EQ(field->value(), 40);

  field->setValue(33);
  // OK focuses message 33, brings it into sight and leaves the dialog open for another jump.
  QTest::mouseClick(Dialog().OkButton(), Qt::LeftButton);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Message(33));
  EXPECT_TRUE(InSight(Message(33)));
  EXPECT_TRUE(Dialog().isVisible());

  // Every opening starts at 1 again.
  m_window->RunCommand(ResultCommand::GoToMessage);
  // Every new opening starts at 1 again.
  EXPECT_EQ(Dialog().NumberField()->value(), 1);
  // Cancel only hides the dialog.
  QTest::mouseClick(Dialog().CancelButton(), Qt::LeftButton);
  EXPECT_FALSE(Dialog().isVisible());
}

// Digits only: "-5" is a number below 1 and goes to message 1, never to 5; "3.5" never
// reads as 35 and leaves the number typed before the point.
TEST_F(GoToDialogTest, TheFieldTakesDigitsOnly) {
  OpenMessages(40);
  m_window->RunCommand(ResultCommand::GoToMessage);
  QSpinBox* field = Dialog().NumberField();
  // Selects the whole text so the typed text replaces it, then presses Return to jump.
  const auto typeAndGo = [&](const char* text) {
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  };
  // Starts from message 20, so any jump shows in the focus.
  Focus(Message(20));
  typeAndGo("-5");
  EXPECT_EQ(field->value(), 1);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Message(1));
  // Typing stops at the point, leaving 3.
  typeAndGo("3.5");
  EXPECT_EQ(field->value(), 3);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Message(3));
  typeAndGo("12");
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Message(12));
}

TEST_F(GoToDialogTest, HiddenMessageIsReportedAndTheFocusStays) {
  OpenMessages(10);
  Hide({7});
  Focus(Message(2));
  m_window->RunCommand(ResultCommand::GoToMessage);
  // The dialog's place before OK, for comparison during and after the box.
  const QPoint at = Dialog().pos();
  int dialogLeftDuringBox = 0;
  // Records the dialog's x while the box is up.
  m_messages.whileShown = [&](QWidget*) { dialogLeftDuringBox = Dialog().x(); };
  Dialog().NumberField()->setValue(7);
  QTest::mouseClick(Dialog().OkButton(), Qt::LeftButton);
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].text, "Message is not visible !");
  EXPECT_EQ(m_messages.shown[0].caption, "Information");
  // The dialog sits further right while the box shows and returns to its old place afterwards.
  EXPECT_GT(dialogLeftDuringBox, at.x());
  EXPECT_EQ(Dialog().pos(), at);
  // The hidden target does not take the focus.
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Message(2));
}

TEST_F(GoToDialogTest, ClosingTheTargetLeavesTheDialogWithoutOne) {
  OpenMessages(3);
  m_window->RunCommand(ResultCommand::GoToMessage);
  // Closing the window clears the dialog's target and hides it.
  m_window->CloseResultForm();
  EXPECT_EQ(Dialog().Target(), nullptr);
  EXPECT_FALSE(Dialog().isVisible());
  // The dialog outlives the window it sat on.
  delete m_window.data();
  // Deleting the window leaves the dialog alive.
  ASSERT_TRUE(m_host.goTo);
  // OK without a target: the test only needs this to return.
  QTest::mouseClick(Dialog().OkButton(), Qt::LeftButton);
}

// ---- The search dialog

// Message 3 carries the one value "4242"; every message is a SEQUENCE with INTEGERs.
std::string SearchDocument(int count) {
  // Every message i sits at position i*10 and carries the description "record i" in its dr
  // attribute, which the backward search below finds.
  std::string xml = "<?xml version=\"1.0\"?>\n<ASN1_BER_DECODER>\n";
  for (int i = 1; i <= count; ++i) {
    const std::string pos = std::to_string(i * 10);
    // Only the last message, where i == count, gets 4242 and the others get 07. Each message also
    // has an OCTET_STRING as child 1.
    xml += "<SEQUENCE pos=\"" + pos + ".0\" lenpos=\"" + pos + "\" dr=\"record " + std::to_string(i) +
           "\"><INTEGER pos=\"" + pos + ".0\" lenpos=\"" + pos + "\">" + (i == count ? "4242" : "07") +
           "</INTEGER><OCTET_STRING pos=\"" + pos + ".0\" lenpos=\"" + pos + "\">AB</OCTET_STRING></SEQUENCE>\n";
  }
  return xml + "</ASN1_BER_DECODER>\n";
}

class SearchDialogTest : public NavigationWindowTest {
 protected:
  // Creates a registry folder whose user store holds the program's root key, then points the host
  // registry at that store and a machine store.
  SearchDialogTest() {
    std::filesystem::create_directories(m_registryDir);
    // Without this section there is no key, and WithoutTheKeyThereIsNoHistory removes the file to
    // get that case.
    std::ofstream(m_registryDir / "user.ini") << "[SOFTWARE\\Tessaly\\KAV]\n";
    m_host.registry = platform::Registry((m_registryDir / "machine.ini").string(), UserStore());
  }
  std::string UserStore() const { return (m_registryDir / "user.ini").string(); }

  // The dialog is fetched from the window after the Search command, so it is the instance that
  // command showed.
  ui::TSearch_Form& ShowSearch() {
    m_window->RunCommand(ResultCommand::Search);
    ui::TSearch_Form* dialog = m_window->DialogTargets().SearchForm();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }

  // Clears the text, then types it key by key so the dialog reacts as it does to a user.
  void Type(ui::TSearch_Form& dialog, const QString& text) {
    dialog.SearchText()->lineEdit()->clear();
    QTest::keyClicks(dialog.SearchText()->lineEdit(), text);
  }

  void FindNext(ui::TSearch_Form& dialog) { QTest::mouseClick(dialog.FindNextButton(), Qt::LeftButton); }

  // Reads SearchStr_<index> under the Search subkey, and is empty when that value does not exist.
  std::optional<std::string> Stored(int index) const {
    return m_host.registry.ReadString(platform::RegistryRoot::User, "SOFTWARE\\Tessaly\\KAV\\Search",
                                      "SearchStr_" + std::to_string(index));
  }

  // Member initialisers run before the constructor body, so the path is ready when the constructor
  // creates the folder.
  std::filesystem::path m_registryDir = std::filesystem::path(m_dir.path().toStdString()) / "registry";
};

TEST_F(SearchDialogTest, CaptionEnablingAndOptionsFollowTheRules) {
  Open(SearchDocument(3), 4);
  ui::TSearch_Form& dialog = ShowSearch();
  EXPECT_EQ(dialog.windowTitle(), "Search - Decoder Result (5)");
  // A tool window parented to the result window.
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(dialog.parentWidget(), m_window.data());
  // With no text, Find Next is disabled.
  EXPECT_FALSE(dialog.FindNextButton()->isEnabled());
  EXPECT_TRUE(dialog.ForwardButton()->isChecked());
  EXPECT_FALSE(dialog.MarkBox()->isChecked());
  EXPECT_TRUE(dialog.ClearBeforeBox()->isChecked());
  // Clear before starts checked but stays disabled while Mark is off.
  EXPECT_FALSE(dialog.ClearBeforeBox()->isEnabled());
  // The three column boxes all start checked.
  ASSERT_EQ(dialog.Columns()->count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(dialog.Columns()->item(i)->checkState(), Qt::Checked);
  // The search starts from message 1.
  EXPECT_EQ(m_window->Presenter().SearchPosition(), m_window->Presenter().Document()->Tree().MessageNode(1));

  // Text enables Find Next, and the tool tip follows the text.
  Type(dialog, "int");
  EXPECT_TRUE(dialog.FindNextButton()->isEnabled());
  EXPECT_EQ(dialog.SearchText()->toolTip(), "int");
  // With no column checked, Find Next is disabled again even though text is present.
  for (int i = 0; i < 3; ++i) dialog.Columns()->item(i)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(dialog.FindNextButton()->isEnabled());
  dialog.Columns()->item(1)->setCheckState(Qt::Checked);
  EXPECT_TRUE(dialog.FindNextButton()->isEnabled());
  // Mark on enables Clear before and makes a mark pass pending.
  QTest::mouseClick(dialog.MarkBox(), Qt::LeftButton);
  EXPECT_TRUE(dialog.ClearBeforeBox()->isEnabled());
  EXPECT_TRUE(dialog.MarkPending());
}

TEST_F(SearchDialogTest, FindsAValueInTheLastMessageAndReportsTheEnd) {
  Open(SearchDocument(50));
  ui::TSearch_Form& dialog = ShowSearch();
  Type(dialog, "4242");
  bool dialogVisibleDuringBox = true;
  // Records whether the dialog was visible while a box was shown.
  m_messages.whileShown = [&](QWidget*) { dialogVisibleDuringBox = dialog.isVisible(); };
  // A forward search from message 1 finds 4242 in message 50, shows it in sight and makes it the
  // current node.
  FindNext(dialog);
  const NodeId hit = m_window->Presenter().FocusedNode();
  ASSERT_NE(hit, result::kNoNode);
  EXPECT_EQ(m_window->Presenter().Document()->Node(hit).messageNo, 50u);
  EXPECT_TRUE(InSight(hit));
  EXPECT_EQ(m_window->Presenter().CurrentNode(), hit);
  EXPECT_TRUE(dialog.FindNextButton()->isEnabled());
  EXPECT_TRUE(m_messages.shown.empty());

  // Nothing after it: the box, with the dialog out of the way, and the focus stays.
  FindNext(dialog);
  // The second search finds nothing after the hit, so one box is shown.
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].text, "End of Data reached !");
  EXPECT_EQ(m_messages.shown[0].caption, "Information");
  // The dialog was hidden while the box was up and is shown again afterwards.
  EXPECT_FALSE(dialogVisibleDuringBox);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(m_window->Presenter().FocusedNode(), hit);
  // At the end of the data the search position goes back to message 1, while the focus stays on
  // the hit.
  EXPECT_EQ(m_window->Presenter().SearchPosition(), m_window->Presenter().Document()->Tree().MessageNode(1));

  // Backward from there finds the record description of message 49 ("record 49" holds "4").
  QTest::mouseClick(dialog.BackwardButton(), Qt::LeftButton);
  Type(dialog, "record 4");
  // Searching backward from the hit in message 50: "record 50" does not contain "record 4",
  // "record 49" does.
  FindNext(dialog);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), m_window->Presenter().Document()->Tree().MessageNode(49));
}

TEST_F(SearchDialogTest, UnbuiltMessagesAreSearchedToo) {
  // Unbuilt later messages, as in the filter test.
  m_shell.iniThreshold = 1;
  Open(SearchDocument(30));
  ASSERT_FALSE(
      m_window->Presenter().Document()->Node(m_window->Presenter().Document()->Tree().MessageNode(30)).childrenBuilt);
  ui::TSearch_Form& dialog = ShowSearch();
  Type(dialog, "4242");
  // The search reaches 4242 in message 30 although its children were unbuilt at open.
  FindNext(dialog);
  ASSERT_NE(m_window->Presenter().FocusedNode(), result::kNoNode);
  EXPECT_EQ(m_window->Presenter().Document()->Node(m_window->Presenter().FocusedNode()).messageNo, 30u);
  EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(SearchDialogTest, MarkResultMarksEveryHitOnceUntilAnOptionIsClicked) {
  Open(SearchDocument(6));
  // Message 2 is hidden in the tree without syncing the presenter.
  m_window->Presenter().Document()->Tree().SetHidden(m_window->Presenter().Document()->Tree().MessageNode(2), true);
  ui::TSearch_Form& dialog = ShowSearch();
  // Mark on before the first search.
  QTest::mouseClick(dialog.MarkBox(), Qt::LeftButton);
  Type(dialog, "octet");
  FindNext(dialog);
  // Six marks for six messages: the lowercase text finds the OCTET_STRING nodes, including the one
  // in message 2.
  EXPECT_EQ(m_window->Presenter().MarkCount(), 6);
  EXPECT_TRUE(GoMarkEnabled());
  EXPECT_EQ(MarkPanel(), "0006");
  // A marking pass clears the pending flag.
  EXPECT_FALSE(dialog.MarkPending());
  // A new text does not mark again ...
  Type(dialog, "integer");
  // Changing the text alone does not start another marking pass, so the count stays 6.
  FindNext(dialog);
  EXPECT_EQ(m_window->Presenter().MarkCount(), 6);
  // ... until an option is clicked: Clear before is on, so only the new hits stay marked.
  dialog.Columns()->item(2)->setCheckState(Qt::Unchecked);
  // Unchecking and rechecking a column counts as an option click and makes marking pending again.
  dialog.Columns()->item(2)->setCheckState(Qt::Checked);
  FindNext(dialog);
  // Clear before is on, so the OCTET marks are removed and the six INTEGER hits are marked.
  EXPECT_EQ(m_window->Presenter().MarkCount(), 6);
  EXPECT_TRUE(m_window->Presenter().Document()->Node(Integer(2)).marked);
  EXPECT_FALSE(m_window->Presenter()
                   .Document()
                   ->Tree()
                   .Node(m_window->Presenter().Document()->Tree().Child(Message(2), 1))
                   .marked);
}

TEST_F(SearchDialogTest, HistoryKeepsTheMostRecentFirstAndSurvivesTheWindow) {
  Open(SearchDocument(3));
  // Each Cancel stores the typed text into the history.
  for (const char* text : {"first", "second", "third"}) {
    ui::TSearch_Form& dialog = ShowSearch();
    Type(dialog, text);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
  }
  // The most recent text is at index 0.
  EXPECT_EQ(Stored(0), "third");
  EXPECT_EQ(Stored(1), "second");
  EXPECT_EQ(Stored(2), "first");
  // A text searched again keeps its place.
  ui::TSearch_Form& dialog = ShowSearch();
  // The dialog's list shows the stored order.
  EXPECT_EQ(dialog.History(), (std::vector<std::string>{"third", "second", "first"}));
  // Typing a text that is already stored keeps the order and adds no duplicate, so no fourth value
  // appears.
  Type(dialog, "second");
  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(Stored(0), "third");
  EXPECT_EQ(Stored(1), "second");
  EXPECT_FALSE(Stored(3).has_value());

  // The window's close writes too.
  ShowSearch();
  Type(*m_window->DialogTargets().SearchForm(), "fourth");
  // Closing the result window writes the dialog's current text as well.
  m_window->CloseResultForm();
  EXPECT_EQ(Stored(0), "fourth");
}

// The store trims values; the history keeps the blanks at a text's ends all the same.
TEST_F(SearchDialogTest, HistoryKeepsTheBlanksAtTheEndsOfATextThroughTheFile) {
  Open(SearchDocument(3));
  ui::TSearch_Form& dialog = ShowSearch();
  // The text has blanks at both ends.
  Type(dialog, "  07 ");
  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  // Typed but not stored, because the dialog is not cancelled afterwards.
  Type(dialog, "07");
  // Every show reads the list from the file again.
  ShowSearch();
  // The history read back from the file holds the one entry with its blanks intact.
  EXPECT_EQ(dialog.History(), std::vector<std::string>{"  07 "});
  dialog.SearchText()->setCurrentIndex(0);
  EXPECT_EQ(dialog.SearchText()->currentText(), "  07 ");
}

// The history list opens as the user types; Return there searches at once, with the
// entry chosen in the list when there is one.
TEST_F(SearchDialogTest, ReturnInTheOpenHistoryListSearchesWithOnePress) {
  Open(SearchDocument(6));
  // Appends a Search section with two entries to the user store.
  std::ofstream(UserStore(), std::ios::app) << "[SOFTWARE\\Tessaly\\KAV\\Search]\nSearchStr_0=4242\nSearchStr_1=42\n";
  ui::TSearch_Form& dialog = ShowSearch();
  // The history list the test waits for is the completer's popup.
  QAbstractItemView* list = dialog.SearchText()->completer()->popup();
  Type(dialog, "42");
  // Polls for up to 2000 ms until the popup appears.
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
  // No row is chosen, so Return searches the typed "42", which first matches 4242 in message 6.
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_FALSE(list->isVisible());
  ASSERT_NE(m_window->Presenter().FocusedNode(), result::kNoNode);
  EXPECT_EQ(m_window->Presenter().Document()->Node(m_window->Presenter().FocusedNode()).messageNo, 6u);

  // Moves the focus back to message 1 so the second search has a hit to find.
  Focus(Message(1));
  Type(dialog, "42");
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
  // Chooses the first row, 4242.
  list->setCurrentIndex(list->model()->index(0, 0));
  QTest::keyClick(list, Qt::Key_Return);
  // The chosen entry replaces the typed text before the search.
  EXPECT_EQ(dialog.SearchText()->currentText(), "4242");
  EXPECT_EQ(m_window->Presenter().Document()->Node(m_window->Presenter().FocusedNode()).messageNo, 6u);
}

// A long history entry keeps the dialog as wide as it is without one.
TEST_F(SearchDialogTest, ALongHistoryEntryKeepsTheDialogsWidth) {
  Open(SearchDocument(2));
  ui::TSearch_Form& dialog = ShowSearch();
  const int width = dialog.width();
  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  // A single 300-character history entry.
  std::ofstream(UserStore(), std::ios::app)
      << "[SOFTWARE\\Tessaly\\KAV\\Search]\nSearchStr_0=" << std::string(300, 'W') << "\n";
  ShowSearch();
  ASSERT_EQ(dialog.History().size(), 1u);
  EXPECT_EQ(dialog.width(), width);
  // The combo box's size hint does not grow past the dialog's width.
  EXPECT_LE(dialog.SearchText()->sizeHint().width(), width);
}

// Writes that would grow a file fail while this lives, for root as for anyone.
class SearchFileSizeLimit {
 public:
  explicit SearchFileSizeLimit(rlim_t bytes) {
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Saves the current limits so the destructor can restore them.
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit limited = m_saved;
    // Only the soft limit changes; any process may lower it.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Restores the saved limits at scope end.
  ~SearchFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
  // Not copyable, since each copy would restore the limits again.
  SearchFileSizeLimit(const SearchFileSizeLimit&) = delete;
  SearchFileSizeLimit& operator=(const SearchFileSizeLimit&) = delete;

 private:
  rlimit m_saved{};
};

TEST_F(SearchDialogTest, AStoreThatCannotBeWrittenLeavesTheSearchWorking) {
  Open(SearchDocument(4));
  ui::TSearch_Form& dialog = ShowSearch();
  Type(dialog, "4242");
  {
    // The limit is the store's current size, so the store cannot grow. The limit covers the whole
    // process while the search and Cancel run.
    const SearchFileSizeLimit limit(std::filesystem::file_size(UserStore()));
    FindNext(dialog);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  }
  // The search itself worked under the limit and reached message 4.
  EXPECT_EQ(m_window->Presenter().Document()->Node(m_window->Presenter().FocusedNode()).messageNo, 4u);
  // The failed write left no history value.
  EXPECT_FALSE(Stored(0).has_value());
  // The text stays in the dialog's own list and is written at the next close.
  EXPECT_EQ(dialog.History(), std::vector<std::string>{"4242"});
  ShowSearch();
  // With the limit lifted, this Cancel writes the list.
  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(Stored(0), "4242");
}

TEST_F(SearchDialogTest, WithoutTheKeyThereIsNoHistory) {
  // Without the user store the key is gone.
  std::filesystem::remove(UserStore());
  Open(SearchDocument(2));
  ui::TSearch_Form& dialog = ShowSearch();
  Type(dialog, "07");
  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  // Cancel does not create the store when the key is missing.
  EXPECT_FALSE(std::filesystem::exists(UserStore()));
}

TEST_F(SearchDialogTest, GetLongnameTakesTheChosenName) {
  Open(SearchDocument(2));
  ui::TSearch_Form& dialog = ShowSearch();
  // The host returns this name when the dialog asks for a long name.
  m_host.chosenLongName = "SEQUENCE.INTEGER";
  QTest::mouseClick(dialog.LongNameButton(), Qt::LeftButton);
  // The button asks the host exactly once.
  EXPECT_EQ(m_host.longNameRequests, 1);
  EXPECT_EQ(dialog.SearchText()->currentText(), "SEQUENCE.INTEGER");
  EXPECT_TRUE(dialog.FindNextButton()->isEnabled());
  // With the long-name box on, "SEQUENCE.INTEGER" finds each message's INTEGER in turn: message
  // 1's first, then message 2's.
  QTest::mouseClick(dialog.LongNameBox(), Qt::LeftButton);
  FindNext(dialog);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Integer(1));
  FindNext(dialog);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Integer(2));
}

}  // namespace
}  // namespace uitest
