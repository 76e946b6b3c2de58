// The large text view on real files: loading, scroll ranges, painting, mouse and
// keyboard selection, copying and the context menu.
#include "ui/controls/large_text_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "support/param_names.h"
#include "support/temp_folder.h"

namespace large_text_view_test {
namespace {

using viewlogic::TextPosition;

// 200 rows, enough to make the text taller than the 300-pixel view so it has to scroll.
constexpr int kFillerRows = 200;

// 6 + 300 + 7 = 313 characters, wider than the 400-pixel view, so the view can scroll sideways.
std::string LongLine() {
  return "<long>" + std::string(300, 'L') + "</long>";
}

// Line ends of all three kinds, a tab, a Latin-1 byte, one long line and enough lines
// to scroll.
std::string SampleText() {
  std::string text =
      "<?xml version=\"1.0\"?>\r\n<root attr=\"caf\xe9\">\r\n\t<item>value one</item>\n" + LongLine() + "\r";
  for (int i = 0; i < kFillerRows; ++i) text += "<row n=\"" + std::to_string(i) + "\"/>\r\n";
  return text + "</root>";
}

// Four header lines, the filler rows and the unterminated last line: 4 + 200 + 1 = 205.
constexpr int kLineCount = 4 + kFillerRows + 1;

class LargeTextViewTest : public testing::Test {
 protected:
  // Each test starts with the sample file loaded into a shown 400x300 view.
  void SetUp() override {
    m_path = QString::fromStdString(m_folder.Write("result.xml", SampleText()).string());
    m_view.resize(400, 300);
    m_view.show();
    QString error;
    ASSERT_TRUE(m_view.LoadFile(m_path, &error)) << error.toStdString();
    // Lets the pending show and resize events finish, so the scroll bars and visible line count
    // are settled before the tests read them.
    QApplication::processEvents();
  }

  // The middle of the left side of character `column` of a line on screen.
  QPoint PointOf(TextPosition at) const {
    const std::string_view line = LineBytes(at.line);
    const qreal x = ui::LargeTextView::kMargin + viewlogic::ScreenColumn(line, at.column) * m_view.CharWidth() -
                    m_view.horizontalScrollBar()->value() + 1;
    const int y = static_cast<int>(at.line - m_view.FirstVisibleLine()) * m_view.LineHeight() + m_view.LineHeight() / 2;
    return {static_cast<int>(x), y};
  }

  // Converts the shown line back to Latin-1 bytes. The string lives in a mutable member because
  // the returned view must outlive the call, so the view holds only until the next call.
  std::string_view LineBytes(int64_t line) const {
    m_lineBytes = m_view.LineText(static_cast<int>(line)).toLatin1().toStdString();
    return m_lineBytes;
  }

  testsupport::TempFolder m_folder{"large_text_view"};
  QString m_path;
  ui::LargeTextView m_view;
  mutable std::string m_lineBytes;
};

TEST_F(LargeTextViewTest, LoadShowsEveryLineWithoutItsEndAndBytesAsLatin1) {
  EXPECT_EQ(m_view.LineCount(), kLineCount);
  EXPECT_EQ(m_view.LineText(0), "<?xml version=\"1.0\"?>");
  // Byte 0xE9 shows up as the character U+00E9, one character per byte.
  EXPECT_EQ(m_view.LineText(1), QString("<root attr=\"caf") + QChar(0xE9) + "\">");
  EXPECT_EQ(m_view.LineText(2), "\t<item>value one</item>");
  EXPECT_EQ(m_view.LineText(3), QString::fromStdString(LongLine()));
  EXPECT_EQ(m_view.LineText(4), "<row n=\"0\"/>");
  EXPECT_EQ(m_view.LineText(kLineCount - 1), "</root>");
  // A line index past the end gives an empty string.
  EXPECT_EQ(m_view.LineText(kLineCount), "");
  EXPECT_TRUE(QFontInfo(m_view.font()).fixedPitch());
  EXPECT_FALSE(m_view.HasSelection());
}

TEST_F(LargeTextViewTest, ScrollRangesReachTheLastLineAndTheLongestLineEnd) {
  QScrollBar* vertical = m_view.verticalScrollBar();
  EXPECT_EQ(vertical->minimum(), 0);
  // Scrolled fully down, the last page ends exactly at the last line. For example, with 14 visible
  // lines the maximum is 205 - 14 = 191.
  EXPECT_EQ(vertical->maximum() + m_view.VisibleLines(), kLineCount);
  EXPECT_EQ(vertical->pageStep(), m_view.VisibleLines());
  // Integer division, so a partly shown line at the bottom is not counted as visible.
  EXPECT_EQ(m_view.VisibleLines(), m_view.viewport()->height() / m_view.LineHeight());

  // Scrolled fully right, the end of the longest line is in sight, and not far from the
  // right edge.
  QScrollBar* horizontal = m_view.horizontalScrollBar();
  horizontal->setValue(horizontal->maximum());
  // The pixel x of the end of the 313-character line after scrolling fully right. It must be in
  // sight, and short of the right edge by at most two characters plus the margin.
  const qreal longestEnd =
      ui::LargeTextView::kMargin + static_cast<qreal>(LongLine().size()) * m_view.CharWidth() - horizontal->value();
  EXPECT_LE(longestEnd, m_view.viewport()->width());
  EXPECT_GE(longestEnd, m_view.viewport()->width() - 2 * m_view.CharWidth() - ui::LargeTextView::kMargin);
}

TEST_F(LargeTextViewTest, AMissingFileFailsWithItsPathAndEmptiesTheView) {
  const QString missing = QString::fromStdString(m_folder.Path("missing.xml"));
  QString error;
  // The view had the sample file loaded from SetUp, so this also checks that a failed load clears
  // the old contents.
  EXPECT_FALSE(m_view.LoadFile(missing, &error));
  EXPECT_TRUE(error.contains(missing)) << error.toStdString();
  EXPECT_EQ(m_view.LineCount(), 0);
  EXPECT_EQ(m_view.verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(m_view.horizontalScrollBar()->maximum(), 0);
  EXPECT_FALSE(m_view.Copy());
}

TEST_F(LargeTextViewTest, ClearEmptiesTheViewAndItsSelection) {
  m_view.SelectAll();
  m_view.Clear();
  EXPECT_EQ(m_view.LineCount(), 0);
  EXPECT_FALSE(m_view.HasSelection());
  EXPECT_EQ(m_view.verticalScrollBar()->maximum(), 0);
}

// Counts the pixels of `colour` in rows [top, bottom) of the image.
int CountPixels(const QImage& image, QColor colour, int top, int bottom) {
  int count = 0;
  for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  return count;
}

TEST_F(LargeTextViewTest, PaintsTextOnTheBaseAndTheSelectionInTheHighlightColours) {
  const QPalette colours = m_view.palette();
  // Precondition: if the two colours were equal, the highlight counts below would prove nothing.
  ASSERT_NE(colours.color(QPalette::Highlight), colours.color(QPalette::Base));
  m_view.SetSelection({1, 0}, {1, 5});
  // Converted to RGB32, so pixelColor compares the same way whatever format the grab returned.
  const QImage image = m_view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const int height = m_view.LineHeight();
  // Line 0: text and base, no highlight.
  EXPECT_GT(CountPixels(image, colours.color(QPalette::Base), 0, height), 0);
  EXPECT_EQ(CountPixels(image, colours.color(QPalette::Highlight), 0, height), 0);
  EXPECT_LT(CountPixels(image, colours.color(QPalette::Base), 0, height), image.width() * height);
  // Line 1: five characters on the highlight, about their width.
  const int highlighted = CountPixels(image, colours.color(QPalette::Highlight), height, 2 * height);
  EXPECT_GT(highlighted, 0);
  // Upper bound: five character widths, truncated, plus one pixel, over one line height.
  EXPECT_LE(highlighted, static_cast<int>(5 * m_view.CharWidth() + 1) * height);
  // Below the last visible line nothing is painted but the base.
  m_view.verticalScrollBar()->setValue(m_view.verticalScrollBar()->maximum());
  const QImage end = m_view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The bottom of the last whole visible line; the partial strip below it must be plain base.
  const int lastBottom = m_view.VisibleLines() * height;
  EXPECT_LT(CountPixels(end, colours.color(QPalette::Base), lastBottom - height, lastBottom), end.width() * height);
  EXPECT_EQ(CountPixels(end, colours.color(QPalette::Base), lastBottom, end.height()),
            end.width() * (end.height() - lastBottom));
}

// One mouse gesture: press, then move and release, and optionally a shift click after it. The
// caret is expected where the last click was.
struct MouseRow {
  const char* note;
  TextPosition press;
  // Where the button is let go; the same place for a plain click.
  TextPosition release;
  bool shiftClickAfter;
  TextPosition shiftClick;
  QString selected;
};

// Lets gtest print the note instead of the raw bytes of the struct.
void PrintTo(const MouseRow& row, std::ostream* os) {
  *os << row.note;
}

class LargeTextViewMouseTest : public LargeTextViewTest, public testing::WithParamInterface<MouseRow> {};

// Expected text is the range between the two points. For example, {0, 2} to {0, 5} on "<?xml ..."
// gives "xml".
TEST_P(LargeTextViewMouseTest, SelectsFromPressToRelease) {
  const MouseRow& row = GetParam();
  QWidget* viewport = m_view.viewport();
  QTest::mousePress(viewport, Qt::LeftButton, {}, PointOf(row.press));
  QTest::mouseMove(viewport, PointOf(row.release));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, PointOf(row.release));
  if (row.shiftClickAfter) QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, PointOf(row.shiftClick));
  const TextPosition caret = row.shiftClickAfter ? row.shiftClick : row.release;
  EXPECT_EQ(m_view.CaretPosition().line, caret.line);
  EXPECT_EQ(m_view.CaretPosition().column, caret.column);
  EXPECT_EQ(m_view.SelectedText(), row.selected);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, LargeTextViewMouseTest,
    testing::Values(
        MouseRow{"click places the caret", {0, 5}, {0, 5}, false, {}, ""},
        MouseRow{"drag within a line", {0, 2}, {0, 5}, false, {}, "xml"},
        MouseRow{"drag upwards across lines", {2, 4}, {1, 15}, false, {}, QString(QChar(0xE9)) + "\">\n\t<it"},
        MouseRow{"shift click extends from the press", {0, 0}, {0, 0}, true, {1, 5}, "<?xml version=\"1.0\"?>\n<root"},
        MouseRow{"shift click after a drag keeps its anchor", {1, 1}, {1, 3}, true, {0, 19}, "?>\n<"}),
    testsupport::NoteName());

TEST_F(LargeTextViewTest, DoubleClickSelectsTheWordUnderThePointer) {
  const struct {
    TextPosition at;
    QString word;
  } rows[] = {
      {{0, 3}, "xml"}, {{0, 8}, "version"}, {{1, 14}, QString("caf") + QChar(0xE9)}, {{2, 10}, "value"}, {{4, 5}, "n"},
  };
  for (const auto& row : rows) {
    QTest::mouseDClick(m_view.viewport(), Qt::LeftButton, {}, PointOf(row.at));
    EXPECT_EQ(m_view.SelectedText(), row.word) << row.word.toStdString();
  }
}

// Holding the button below the viewport keeps scrolling with no further mouse events, so the test
// waits up to 3 s for more than two lines of scroll.
TEST_F(LargeTextViewTest, DraggingBelowTheViewScrollsOn) {
  QWidget* viewport = m_view.viewport();
  QTest::mousePress(viewport, Qt::LeftButton, {}, PointOf({0, 0}));
  QTest::mouseMove(viewport, QPoint(20, viewport->height() + 20));
  const int firstBefore = m_view.FirstVisibleLine();
  EXPECT_TRUE(QTest::qWaitFor([&] { return m_view.FirstVisibleLine() > firstBefore + 2; }, 3000));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() + 20));
  // After release, the caret sits at or below the last visible line, where the pointer was held.
  EXPECT_GE(m_view.CaretPosition().line, m_view.FirstVisibleLine() + m_view.VisibleLines() - 1);
  EXPECT_TRUE(m_view.SelectedText().startsWith("<?xml version=\"1.0\"?>\n<root"));
}

struct KeyRow {
  const char* note;
  TextPosition start;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  TextPosition caret;
  // -1: the first line shown is worked out from the page below.
  int firstVisible;
  QString selected;
};

void PrintTo(const KeyRow& row, std::ostream* os) {
  *os << row.note;
}

class LargeTextViewKeyTest : public LargeTextViewTest, public testing::WithParamInterface<KeyRow> {};

TEST_P(LargeTextViewKeyTest, MovesTheCaretAndKeepsItInSight) {
  const KeyRow& row = GetParam();
  // A selection from a point to itself places the caret there with nothing selected.
  m_view.SetSelection(row.start, row.start);
  for (const auto& [key, modifiers] : row.keys) QTest::keyClick(&m_view, key, modifiers);
  EXPECT_EQ(m_view.CaretPosition().line, row.caret.line);
  EXPECT_EQ(m_view.CaretPosition().column, row.caret.column);
  const int page = m_view.VisibleLines();
  const int firstVisible = row.firstVisible >= 0 ? row.firstVisible : kLineCount - page;
  EXPECT_EQ(m_view.FirstVisibleLine(), firstVisible);
  EXPECT_EQ(m_view.SelectedText(), row.selected);
}

// Typed as KeyboardModifiers, so it pairs with the combined modifier flags in the same initializer
// lists.
const Qt::KeyboardModifiers kNone = Qt::NoModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, LargeTextViewKeyTest,
    testing::Values(
        KeyRow{"down and right", {0, 0}, {{Qt::Key_Down, kNone}, {Qt::Key_Right, kNone}}, {1, 1}, 0, ""},
        KeyRow{
            "shift end selects to the line end", {0, 14}, {{Qt::Key_End, Qt::ShiftModifier}}, {0, 21}, 0, "\"1.0\"?>"},
        KeyRow{"shift down across a line end",
               {0, 10},
               {{Qt::Key_Down, Qt::ShiftModifier}},
               {1, 10},
               0,
               "ion=\"1.0\"?>\n<root attr"},
        KeyRow{"home after moving", {2, 5}, {{Qt::Key_Home, kNone}}, {2, 0}, 0, ""},
        KeyRow{"ctrl end goes to the last line",
               {0, 0},
               {{Qt::Key_End, Qt::ControlModifier}},
               {kLineCount - 1, 7},
               -1,
               ""},
        KeyRow{"ctrl home comes back", {150, 2}, {{Qt::Key_Home, Qt::ControlModifier}}, {0, 0}, 0, ""},
        KeyRow{"left at a line start goes up", {1, 0}, {{Qt::Key_Left, kNone}}, {0, 21}, 0, ""},
        KeyRow{"ctrl shift end selects to the end",
               {kLineCount - 2, 0},
               {{Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier}},
               {kLineCount - 1, 7},
               -1,
               "<row n=\"199\"/>\n</root>"}),
    testsupport::NoteName());

// With, say, 14 visible lines, the caret goes from {5, 3} to {19, 3} and the first visible line
// from 0 to 14. The column is kept each time.
TEST_F(LargeTextViewTest, PageKeysTurnAPageAndTakeTheCaretAlong) {
  const int page = m_view.VisibleLines();
  ASSERT_GT(page, 2);
  m_view.SetSelection({5, 3}, {5, 3});
  QTest::keyClick(&m_view, Qt::Key_PageDown);
  EXPECT_EQ(m_view.FirstVisibleLine(), page);
  EXPECT_EQ(m_view.CaretPosition().line, 5 + page);
  EXPECT_EQ(m_view.CaretPosition().column, 3);
  QTest::keyClick(&m_view, Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(m_view.FirstVisibleLine(), 2 * page);
  EXPECT_EQ(m_view.CaretPosition().line, 5 + 2 * page);
  EXPECT_TRUE(m_view.HasSelection());
  // A plain PageUp after a shift PageDown drops the selection.
  QTest::keyClick(&m_view, Qt::Key_PageUp);
  EXPECT_EQ(m_view.FirstVisibleLine(), page);
  EXPECT_EQ(m_view.CaretPosition().line, 5 + page);
  EXPECT_FALSE(m_view.HasSelection());
}

TEST_F(LargeTextViewTest, EndOfTheLongLineScrollsRightAndHomeBack) {
  m_view.SetSelection({3, 0}, {3, 0});
  QTest::keyClick(&m_view, Qt::Key_End);
  QScrollBar* horizontal = m_view.horizontalScrollBar();
  EXPECT_GT(horizontal->value(), 0);
  const QPoint caret = PointOf(m_view.CaretPosition());
  EXPECT_TRUE(m_view.viewport()->rect().contains(caret)) << caret.x();
  QTest::keyClick(&m_view, Qt::Key_Home);
  EXPECT_EQ(horizontal->value(), 0);
}

TEST_F(LargeTextViewTest, WheelScrollsByLines) {
  const QPoint at(50, 50);
  // An angle delta of -120 is one notch turned toward the user, which scrolls down.
  QWheelEvent down(at, m_view.viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(m_view.viewport(), &down);
  // One notch scrolls the system's lines-per-notch setting, and the caret does not move.
  EXPECT_EQ(m_view.FirstVisibleLine(), QApplication::wheelScrollLines());
  EXPECT_EQ(m_view.CaretPosition(), (TextPosition{0, 0}));
}

TEST_F(LargeTextViewTest, CtrlAAndCtrlCCopyTheWholeTextWithLfBetweenLines) {
  QApplication::clipboard()->clear();
  QTest::keyClick(&m_view, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&m_view, Qt::Key_C, Qt::ControlModifier);
  QString expected = QString::fromLatin1(SampleText());
  // CRLF is replaced first; if bare CR went first, each CRLF would become two LFs.
  expected.replace("\r\n", "\n").replace('\r', '\n');
  EXPECT_EQ(QApplication::clipboard()->text(), expected);
  // Select all leaves the caret at the end of the last line, {204, 7}.
  EXPECT_EQ(m_view.CaretPosition(), (TextPosition{kLineCount - 1, 7}));
}

TEST(LargeTextViewShortcutTest, CopyAndCaretKeysReachTheViewBeforeTheWindowsShortcuts) {
  testsupport::TempFolder folder("large_text_view_keys");
  const std::string path = folder.Write("keys.xml", "first line\r\nsecond line\r\n").string();
  QWidget window;
  auto* view = new ui::LargeTextView(&window);
  view->resize(300, 200);
  int triggered = 0;
  // The window holds shortcuts for Copy, Down and Ctrl+K. The view must use the first two itself
  // before the window's shortcuts see them.
  const QKeySequence keys[] = {QKeySequence::Copy, QKeySequence(Qt::Key_Down), QKeySequence(Qt::CTRL | Qt::Key_K)};
  for (const QKeySequence& key : keys) {
    auto* action = new QAction(&window);
    action->setShortcut(key);
    QObject::connect(action, &QAction::triggered, [&] { ++triggered; });
    window.addAction(action);
  }
  window.show();
  window.activateWindow();
  // The window must be active for the key clicks to reach the focused view.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  view->setFocus();
  QString error;
  ASSERT_TRUE(view->LoadFile(QString::fromStdString(path), &error)) << error.toStdString();
  // Columns 0 to 5 of "first line", which is the "first" expected on the clipboard.
  view->SetSelection({0, 0}, {0, 5});
  QApplication::clipboard()->clear();

  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "first");
  QTest::keyClick(view, Qt::Key_Down);
  // Down moves from the selection's end, {0, 5}, to the same column on the next line.
  EXPECT_EQ(view->CaretPosition(), (TextPosition{1, 5}));
  EXPECT_EQ(triggered, 0);
  // A key the view leaves alone still reaches the window's shortcut.
  QTest::keyClick(view, Qt::Key_K, Qt::ControlModifier);
  EXPECT_EQ(triggered, 1);
}

TEST_F(LargeTextViewTest, ContextMenuOffersCopyOnlyWithASelection) {
  QApplication::clipboard()->clear();
  const auto actionNamed = [](QMenu& menu, const QString& text) -> QAction* {
    for (QAction* action : menu.actions())
      if (action->text() == text) return action;
    return nullptr;
  };
  // The menu is owned by the caller, hence the unique_ptr. With no selection, Copy is present but
  // disabled.
  std::unique_ptr<QMenu> empty(m_view.CreateContextMenu(nullptr));
  ASSERT_NE(actionNamed(*empty, "&Copy"), nullptr);
  EXPECT_FALSE(actionNamed(*empty, "&Copy")->isEnabled());
  QAction* selectAll = actionNamed(*empty, "Select &All");
  ASSERT_NE(selectAll, nullptr);
  ASSERT_TRUE(selectAll->isEnabled());
  selectAll->trigger();
  EXPECT_TRUE(m_view.SelectedText().startsWith("<?xml version"));
  EXPECT_TRUE(m_view.SelectedText().endsWith("\n</root>"));

  // Columns 1 to 4 of "<row n=\"0\"/>" are "row".
  m_view.SetSelection({4, 1}, {4, 4});
  std::unique_ptr<QMenu> selected(m_view.CreateContextMenu(nullptr));
  QAction* copy = actionNamed(*selected, "&Copy");
  ASSERT_TRUE(copy->isEnabled());
  copy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "row");
}

}  // namespace
}  // namespace large_text_view_test
