// The result window as a user handles it: the keyboard moves the highlight, the
// focused name stays readable, the status bar shows whole texts, F1 opens the
// window's help, the roll-up can be undone from what is on screen, and activation
// brings the window's own dialogs to the front.
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "result/column_texts.h"
#include "result_window_fixture.h"
#include "ui/services/help.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tree_model.h"
#include "viewlogic/result/result_commands.h"

namespace uitest {
namespace {

using result::NodeId;
using ui::ResultCommand;

// The row of a node whose Parameter cell draws a text background now.
NodeId NodeWithTextBackground(const ui::TDecoderResult_Form& window) {
  const result::NodeTree& tree = window.Presenter().Document()->Tree();
  NodeId found = result::kNoNode;
  for (NodeId id = 0; id < tree.Size(); ++id) {
    const QModelIndex index = window.Model()->IndexFromNode(id, kParameter);
    if (index.isValid() && index.data(ui::kTextBackgroundRole).isValid()) {
      EXPECT_EQ(found, result::kNoNode) << "a second row with a text background";
      found = id;
    }
  }
  return found;
}

// Shortcuts and the focus colours need the window active with the tree focused.
bool Activate(ui::TDecoderResult_Form& window) {
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) return false;
  window.Tree()->setFocus();
  QApplication::processEvents();
  return window.Tree()->hasFocus();
}

TEST_F(ResultWindowTest, EveryKeyThatMovesTheCurrentRowMovesTheHighlight) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(40));
  ASSERT_TRUE(window.Presenter().Loaded());
  ASSERT_TRUE(Activate(window));
  QTreeView* tree = window.Tree();
  const NodeId first =
      tree->model()->rowCount() > 0 ? window.Model()->NodeFromIndex(tree->model()->index(0, 0)) : result::kNoNode;
  const NodeId last = window.Model()->NodeFromIndex(tree->model()->index(39, 0));
  struct Step {
    const char* note;
    Qt::Key key;
    NodeId expected;
  };
  for (const Step& step :
       {Step{"End", Qt::Key_End, last}, Step{"Home", Qt::Key_Home, first},
        Step{"PageDown", Qt::Key_PageDown, result::kNoNode}, Step{"Down", Qt::Key_Down, result::kNoNode}}) {
    SCOPED_TRACE(step.note);
    const NodeId before = window.Presenter().CurrentNode();
    QTest::keyClick(tree, step.key);
    const NodeId now = window.Model()->NodeFromIndex(tree->currentIndex());
    if (step.expected != result::kNoNode) {
      EXPECT_EQ(now, step.expected);
    } else {
      EXPECT_NE(now, before);
    }
    // The selection handling ran: the current node, its status text and the one
    // highlighted row all follow the key.
    EXPECT_EQ(window.Presenter().CurrentNode(), now);
    EXPECT_EQ(NodeWithTextBackground(window), now);
    EXPECT_TRUE(window.Pieces().statusBar->PanelText(1).startsWith(
        QStringLiteral("%1").arg(window.Presenter().CurrentMessageNo(), 4, 10, QLatin1Char('0'))));
  }
}

TEST_F(ResultWindowTest, TheFocusedNameIsWhiteOnNavyAndTheRowHasNoStyleTint) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(3));
  ASSERT_TRUE(window.Presenter().Loaded());
  ASSERT_TRUE(Activate(window));
  QTest::keyClick(window.Tree(), Qt::Key_Home);
  QApplication::processEvents();
  const QModelIndex current = window.Tree()->currentIndex().siblingAtColumn(kParameter);
  const QRect cell = window.Tree()->visualRect(current);
  ASSERT_TRUE(cell.isValid());
  const QImage image = window.Tree()->viewport()->grab(cell).toImage();
  int navy = 0;
  int white = 0;
  int tinted = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      navy += pixel == QColor(0, 0, 128);
      white += pixel == QColor(255, 255, 255);
      tinted += pixel == QColor(231, 229, 202);
    }
  }
  EXPECT_GT(navy, image.height() * 10) << "no dark rectangle behind the name";
  EXPECT_GT(white, 20) << "no white text";
  EXPECT_EQ(tinted, 0);

  // Without the focus the name is drawn in its own colour on the row's background.
  window.Pieces().commands->ToolBar()->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(current.data(ui::kTextBackgroundRole).isValid());
}

TEST_F(ResultWindowTest, StatusBarShowsItsTextsWhole) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  ui::ResultStatusBar* bar = window.Pieces().statusBar;
  ASSERT_TRUE(bar->isVisible());
  for (int i = 0; i < viewlogic::kResultStatusPanelCount; ++i) {
    SCOPED_TRACE(i);
    const QLabel* panel = bar->Panel(i);
    // A line of text below the top margin, inside the frame.
    const QMargins margins = panel->contentsMargins();
    EXPECT_GE(panel->height(),
              panel->fontMetrics().height() + margins.top() + margins.bottom() + 2 * panel->frameWidth());
    EXPECT_LE(panel->geometry().bottom(), bar->height() - 1);
  }
  EXPECT_LE(bar->geometry().bottom(), window.height() - 1);
}

// Open File belongs to the viewer, Save to every other mode; each shows on the tool
// bar and in the File menu only where it belongs, and a hidden one leaves no gap.
void ExpectOpenShown(ui::TDecoderResult_Form& window, bool openShown) {
  QToolBar* bar = window.Pieces().commands->ToolBar();
  // The tool bar shows and hides its buttons when it lays itself out.
  QApplication::processEvents();
  EXPECT_EQ(window.Pieces().commands->Button(ResultCommand::Open)->isVisible(), openShown);
  EXPECT_EQ(window.Pieces().commands->Button(ResultCommand::Save)->isVisible(), !openShown);
  EXPECT_EQ(window.Pieces().commands->MenuEntry(ResultCommand::Open)->isVisible(), openShown);
  EXPECT_EQ(window.Pieces().commands->MenuEntry(ResultCommand::Save)->isVisible(), !openShown);
  QWidget* first = nullptr;
  for (QAction* action : bar->actions()) {
    if (action->isVisible() && bar->widgetForAction(action)) {
      first = bar->widgetForAction(action);
      break;
    }
  }
  EXPECT_EQ(first, window.Pieces().commands->Button(openShown ? ResultCommand::Open : ResultCommand::Save));
}

TEST_F(ResultWindowTest, OpenFileIsNotOfferedOutsideTheViewer) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  ExpectOpenShown(window, false);
}

TEST_F(ResultWindowTest, OpenFileIsOfferedInTheViewer) {
  ui::TDecoderResult_Form& window = Create(WriteDocument(ManyMessagesDocument(2)), 0, platform::InputMode::Viewer);
  window.show();
  // The viewer loads nothing by itself; its caption says the load step ran.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.windowTitle().startsWith(QStringLiteral("Decoder Result")); }));
  ExpectOpenShown(window, true);
}

TEST_F(ResultWindowTest, F1OpensTheWindowsHelpTopic) {
  RecordingUrls& urls = m_host.shell.urls;
  const QString helpFile = QString::fromStdString(WriteDocument("<html></html>", "help.html"));
  m_host.shell.Help().SetPath(helpFile);
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  ASSERT_TRUE(Activate(window));
  QTest::keyClick(window.Tree(), Qt::Key_F1);
  EXPECT_TRUE(m_messages.shown.empty());
  ASSERT_EQ(urls.opened.size(), 1u);
  EXPECT_TRUE(urls.opened[0].toString().contains(QStringLiteral("1020"))) << urls.opened[0].toString().toStdString();
}

TEST_F(ResultWindowTest, RolledUpWindowShowsTheWayBack) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  ASSERT_TRUE(Activate(window));
  const int height = window.height();
  QTest::keyClick(&window, Qt::Key_U, Qt::ControlModifier);
  ASSERT_TRUE(window.Presenter().RolledUp());
  auto* bar = window.findChild<QToolButton*>(QStringLiteral("RollUpBar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(window.Pieces().statusBar->isVisible());
  QTest::mouseClick(bar, Qt::LeftButton);
  EXPECT_FALSE(window.Presenter().RolledUp());
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(window.height(), height);
}

TEST_F(ResultWindowTest, ActivationBringsTheSharedDialogsForward) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  const int before = m_host.sharedDialogsRaised;
  emit qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_EQ(m_host.sharedDialogsRaised, before + 1);
}

}  // namespace
}  // namespace uitest
