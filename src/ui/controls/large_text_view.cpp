/*
 * Shows a file through a line index rather than a text document. paintEvent asks the index only
 * for the lines under the vertical scroll position, and draws only their visible columns. A single
 * character width measured from the font turns screen columns into pixels. The selection is an
 * anchor and a caret, clamped to the index. Every change goes through SetSelection or MoveCaretTo,
 * which scroll the caret into view, repaint, and emit selectionChanged only when a position
 * actually moved. Keys map to caret moves computed by the view logic. Mouse presses and drags
 * place the caret through PositionAt, and a timer keeps a drag going while the pointer is outside
 * the viewport.
 */
#include "ui/controls/large_text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>

namespace ui {
namespace {

using viewlogic::CaretMove;
using viewlogic::TextPosition;

// These are the caret keys. event() claims them ahead of window shortcuts when no modifier other
// than Shift, Control or Keypad is held.
bool IsCaretKey(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// Builds the clipboard text straight as UTF-16, without an 8-bit copy of a selection
// that may be as large as the file.
QString Latin1Selection(const viewlogic::LineIndex& index, const viewlogic::TextSelection& selection) {
  // The string is allocated at SelectedLength and filled in place. It gets one QChar per byte plus
  // one newline between lines, so the two counts must agree.
  const TextPosition first = viewlogic::ClampPosition(index, selection.First());
  const TextPosition last = viewlogic::ClampPosition(index, selection.Last());
  QString text(static_cast<qsizetype>(viewlogic::SelectedLength(index, selection)), Qt::Uninitialized);
  QChar* out = text.data();
  // When first equals last, the loop is skipped and the empty string is returned.
  for (int64_t line = first.line; line <= last.line && first != last; ++line) {
    const std::string_view bytes = index.Line(line);
    const auto begin = static_cast<std::size_t>(line == first.line ? first.column : 0);
    const auto end = line == last.line ? static_cast<std::size_t>(last.column) : bytes.size();
    // Each byte is widened through unsigned char, so bytes above 127 become code points 128 to 255
    // rather than negative values.
    for (std::size_t i = begin; i < end; ++i) *out++ = QChar(static_cast<unsigned char>(bytes[i]));
    if (line < last.line) *out++ = QLatin1Char('\n');
  }
  return text;
}

}  // namespace

// Metrics are measured before UpdateScrollBars, which computes its ranges from the line height and
// the character width.
LargeTextView::LargeTextView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  viewport()->setCursor(Qt::IBeamCursor);
  // While a drag is outside the viewport, the auto-scroll step runs every 50 ms.
  m_autoScroll.setInterval(50);
  connect(&m_autoScroll, &QTimer::timeout, this, &LargeTextView::AutoScrollStep);
  UpdateMetrics();
  UpdateScrollBars();
}

bool LargeTextView::LoadFile(const QString& path, QString* error) {
  // Clearing first means the view stays empty if the load fails.
  Clear();
  std::string reason;
  if (!m_index.Load(QFile::encodeName(path).toStdString(), &reason)) {
    if (error) *error = QString::fromLocal8Bit(reason.data(), static_cast<qsizetype>(reason.size()));
    return false;
  }
  // The vertical scroll bar and the line API work in int, so a file with more than INT_MAX lines
  // is refused and the index is emptied.
  if (m_index.LineCount() > INT_MAX) {
    m_index.Clear();
    if (error) *error = tr("Cannot show %1: it has more than %2 lines.").arg(path).arg(INT_MAX);
    return false;
  }
  UpdateScrollBars();
  viewport()->update();
  return true;
}

void LargeTextView::Clear() {
  // Whether a selection existed is noted first, so the signal fires only when a real selection is
  // removed.
  const bool hadSelection = HasSelection();
  m_index.Clear();
  m_selection = {};
  m_wantedScreenColumn = -1;
  // The scroll positions are reset before the ranges are recomputed for the empty index.
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  UpdateScrollBars();
  viewport()->update();
  if (hadSelection) emit selectionChanged();
}

// The narrowing cannot overflow, because LoadFile refuses files with more than INT_MAX lines.
int LargeTextView::LineCount() const {
  return static_cast<int>(m_index.LineCount());
}

QString LargeTextView::LineText(int line) const {
  // Each byte becomes one Latin-1 character.
  const std::string_view bytes = m_index.Line(line);
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString LargeTextView::SelectedText() const {
  return Latin1Selection(m_index, m_selection);
}

void LargeTextView::SetSelection(TextPosition anchor, TextPosition caret) {
  const viewlogic::TextSelection before = m_selection;
  // Both ends are clamped to positions that exist in the index. The wanted column is dropped so
  // the next Up or Down starts from the caret's real column.
  m_selection = {viewlogic::ClampPosition(m_index, anchor), viewlogic::ClampPosition(m_index, caret)};
  m_wantedScreenColumn = -1;
  EnsureCaretVisible();
  viewport()->update();
  // Anchor and caret are compared separately, so the signal fires only when either one actually
  // moved.
  if (before.anchor != m_selection.anchor || before.caret != m_selection.caret) emit selectionChanged();
}

void LargeTextView::SelectAll() {
  const viewlogic::TextSelection all = viewlogic::SelectAll(m_index);
  SetSelection(all.anchor, all.caret);
}

bool LargeTextView::Copy() {
  if (!HasSelection()) return false;
  // This check runs before the string is built, so an oversized selection is never allocated.
  if (viewlogic::SelectedLength(m_index, m_selection) > kMaxCopyCharacters) return false;
  QApplication::clipboard()->setText(SelectedText());
  return true;
}

int LargeTextView::FirstVisibleLine() const {
  // The vertical range is counted in lines, so the scroll bar value is the first line shown.
  return verticalScrollBar()->value();
}

int LargeTextView::VisibleLines() const {
  // Example: a viewport 100 pixels high with 16-pixel lines fits 6 whole lines. A viewport shorter
  // than one line still counts as 1.
  return std::max(1, viewport()->height() / m_lineHeight);
}

// Copy is disabled when nothing is selected, and Select All is disabled on an empty file. Both
// actions use this view as context, so their lambdas are disconnected if the view is deleted.
QMenu* LargeTextView::CreateContextMenu(QWidget* parent) {
  auto* menu = new QMenu(parent);
  QAction* copy = menu->addAction(tr("&Copy"), this, [this] { Copy(); });
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(HasSelection());
  menu->addSeparator();
  QAction* all = menu->addAction(tr("Select &All"), this, [this] { SelectAll(); });
  all->setShortcut(QKeySequence::SelectAll);
  all->setEnabled(m_index.LineCount() > 0);
  return menu;
}

TextPosition LargeTextView::PositionAt(QPoint viewportPoint) const {
  if (m_index.LineCount() == 0) return {};
  // Rows are found by floor division, so points above the viewport get negative rows and a drag
  // above the top reaches earlier lines. Example with 16-pixel lines: y = -5 gives -1 - 4/16 = -1,
  // and y = -17 gives -1 - 16/16 = -2.
  const int row =
      viewportPoint.y() >= 0 ? viewportPoint.y() / m_lineHeight : -1 - (-viewportPoint.y() - 1) / m_lineHeight;
  // The line is clamped to the file, so points below the last line land on that line.
  const int64_t line = std::clamp<int64_t>(int64_t{FirstVisibleLine()} + row, 0, m_index.LineCount() - 1);
  const qreal x = viewportPoint.x() - kMargin + horizontalScrollBar()->value();
  // Rounding to the nearest screen column puts the caret at the nearer character boundary. The
  // view logic then maps that screen column back to a column within the line.
  const auto screen = static_cast<int64_t>(std::llround(x / m_charWidth));
  return {line, viewlogic::ColumnNearScreenColumn(m_index.Line(line), screen)};
}

// Returns the left edge of a screen column in viewport pixels, after horizontal scrolling.
qreal LargeTextView::ScreenX(int64_t screenColumn) const {
  return kMargin + static_cast<qreal>(screenColumn) * m_charWidth - horizontalScrollBar()->value();
}

void LargeTextView::UpdateMetrics() {
  const QFontMetrics metrics(font());
  const QFontMetricsF exact(font());
  // The line height is kept at 1 or more because VisibleLines, PositionAt and paintEvent divide by
  // it.
  m_lineHeight = std::max(1, metrics.lineSpacing());
  m_ascent = metrics.ascent();
  // Measured over a run, so that columns stay where the painted text puts them.
  m_charWidth = std::max<qreal>(1, exact.horizontalAdvance(QString(100, QLatin1Char('x'))) / 100);
}

void LargeTextView::UpdateScrollBars() {
  const int visible = VisibleLines();
  QScrollBar* vertical = verticalScrollBar();
  // The range stops where the last line sits at the bottom. Example: 1000 lines with 30 visible
  // give a range of 0 to 970.
  vertical->setRange(0, std::max(0, LineCount() - visible));
  vertical->setPageStep(visible);
  vertical->setSingleStep(1);
  // The caret after the longest line's end takes one more column.
  const double width = 2.0 * kMargin + static_cast<double>(m_index.LongestLine() + 1) * m_charWidth;
  // The width is capped at INT_MAX before it becomes the scroll bar's int. Example: a longest line
  // of 80, a margin of 4 and a character width of 7.5 give 8 + 81 × 7.5 = 615.5, which rounds up
  // to 616.
  const int contentWidth = static_cast<int>(std::min<double>(std::ceil(width), INT_MAX));
  QScrollBar* horizontal = horizontalScrollBar();
  horizontal->setRange(0, std::max(0, contentWidth - viewport()->width()));
  horizontal->setPageStep(std::max(1, viewport()->width()));
  // One page is a viewport width, and one step is a character width rounded up.
  horizontal->setSingleStep(std::max(1, static_cast<int>(std::ceil(m_charWidth))));
}

void LargeTextView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QPalette& colours = palette();
  const int first = FirstVisibleLine();
  // One line more than fits whole is painted, so a partly visible last line is drawn too.
  const int64_t end = std::min<int64_t>(m_index.LineCount(), int64_t{first} + viewport()->height() / m_lineHeight + 1);
  const qreal scrolled = horizontalScrollBar()->value();
  // This is the first column at or left of the viewport's edge. Example: scrolled 100, margin 4
  // and character width 8 give floor(96/8) = 12. Adding two to the column count covers partly
  // visible characters at both edges.
  const auto firstColumn = std::max<int64_t>(0, static_cast<int64_t>(std::floor((scrolled - kMargin) / m_charWidth)));
  const auto columns = static_cast<int64_t>(std::ceil(viewport()->width() / m_charWidth)) + 2;
  painter.setFont(font());
  for (int64_t line = first; line < end; ++line) {
    const int top = static_cast<int>(line - first) * m_lineHeight;
    const std::string_view bytes = m_index.Line(line);
    // The span is the selected range on this line. lineEnd adds one character width, so a
    // selection that includes the line break shows past the text.
    const viewlogic::LineSpan span = viewlogic::SelectedSpan(m_selection, line, static_cast<int64_t>(bytes.size()));
    QRectF selected;
    if (span.Selected()) {
      const qreal left = ScreenX(viewlogic::ScreenColumn(bytes, span.begin));
      const qreal right = ScreenX(viewlogic::ScreenColumn(bytes, span.end)) + (span.lineEnd ? m_charWidth : 0);
      selected = QRectF(left, top, right - left, m_lineHeight);
      painter.fillRect(selected, colours.brush(QPalette::Highlight));
    }
    // Only the visible slice of the line is converted and drawn, so a very long line costs no more
    // than a screenful.
    const std::string shown = viewlogic::ScreenText(bytes, firstColumn, columns);
    if (shown.empty()) continue;
    const QString text = QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()));
    const QPointF baseline(ScreenX(firstColumn), top + m_ascent);
    painter.setPen(colours.color(QPalette::Text));
    painter.drawText(baseline, text);
    // Selected text is drawn twice: first in the normal colour, then in the highlight colour
    // clipped to the selection rectangle. A character cut by the selection edge thus shows both
    // colours.
    if (!selected.isEmpty()) {
      painter.save();
      painter.setClipRect(selected);
      painter.setPen(colours.color(QPalette::HighlightedText));
      painter.drawText(baseline, text);
      painter.restore();
    }
  }
  const TextPosition caret = m_selection.caret;
  // The caret is a one-pixel bar drawn only while the view has focus and only on a painted line.
  if (hasFocus() && m_index.LineCount() > 0 && caret.line >= first && caret.line < end) {
    const qreal x = ScreenX(viewlogic::ScreenColumn(m_index.Line(caret.line), caret.column));
    painter.fillRect(QRectF(x, static_cast<qreal>(caret.line - first) * m_lineHeight, 1, m_lineHeight),
                     colours.brush(QPalette::Text));
  }
}

void LargeTextView::resizeEvent(QResizeEvent* event) {
  // A new viewport size changes the number of visible lines and the horizontal range.
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void LargeTextView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  // A new font changes the line height and character width, and therefore both scroll ranges.
  if (event->type() == QEvent::FontChange) {
    UpdateMetrics();
    UpdateScrollBars();
    viewport()->update();
  }
}

bool LargeTextView::event(QEvent* event) {
  // Copy, Select All and the caret keys belong to the view while it has the focus,
  // even when the window has shortcuts on them.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift, Control and Keypad are masked off, so Shift+Left, Control+Home and keypad arrows are
    // still claimed. Alt+Left leaves Alt in extra and goes to the window's shortcuts.
    const auto extra = key->modifiers() & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll) ||
        (IsCaretKey(key->key()) && extra == Qt::NoModifier)) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void LargeTextView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    Copy();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    SelectAll();
    return;
  }
  // Control only matters for Home and End, where it selects the document start or end. Control
  // with an arrow moves like the plain arrow.
  const bool control = event->modifiers() & Qt::ControlModifier;
  CaretMove move;
  switch (event->key()) {
    case Qt::Key_Left:
      move = CaretMove::Left;
      break;
    case Qt::Key_Right:
      move = CaretMove::Right;
      break;
    case Qt::Key_Up:
      move = CaretMove::Up;
      break;
    case Qt::Key_Down:
      move = CaretMove::Down;
      break;
    case Qt::Key_PageUp:
      move = CaretMove::PageUp;
      break;
    case Qt::Key_PageDown:
      move = CaretMove::PageDown;
      break;
    case Qt::Key_Home:
      move = control ? CaretMove::DocumentStart : CaretMove::LineStart;
      break;
    case Qt::Key_End:
      move = control ? CaretMove::DocumentEnd : CaretMove::LineEnd;
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  // The page size goes to MoveCaret, so page moves carry the caret one screenful of lines.
  const int page = VisibleLines();
  // A page key turns the page and takes the caret along, as in an editor.
  if (move == CaretMove::PageUp) verticalScrollBar()->setValue(FirstVisibleLine() - page);
  if (move == CaretMove::PageDown) verticalScrollBar()->setValue(FirstVisibleLine() + page);
  // MoveCaret reads and may update m_wantedScreenColumn, which carries the column across vertical
  // moves.
  const TextPosition to = viewlogic::MoveCaret(m_index, m_selection.caret, move, page, &m_wantedScreenColumn);
  // Shift extends the selection from the existing anchor. Without Shift the selection collapses to
  // the caret.
  MoveCaretTo(to, event->modifiers() & Qt::ShiftModifier);
}

void LargeTextView::MoveCaretTo(TextPosition position, bool extend) {
  const viewlogic::TextSelection before = m_selection;
  m_selection.caret = viewlogic::ClampPosition(m_index, position);
  // Without extend, the anchor follows the caret, leaving an empty selection.
  if (!extend) m_selection.anchor = m_selection.caret;
  EnsureCaretVisible();
  viewport()->update();
  if (before.anchor != m_selection.anchor || before.caret != m_selection.caret) emit selectionChanged();
}

void LargeTextView::EnsureCaretVisible() {
  const TextPosition caret = m_selection.caret;
  const int first = FirstVisibleLine();
  const int visible = VisibleLines();
  if (caret.line < first) {
    verticalScrollBar()->setValue(static_cast<int>(caret.line));
  } else if (caret.line >= int64_t{first} + visible) {
    verticalScrollBar()->setValue(static_cast<int>(caret.line - visible + 1));
  }
  QScrollBar* horizontal = horizontalScrollBar();
  const double x =
      kMargin + static_cast<double>(viewlogic::ScreenColumn(m_index.Line(caret.line), caret.column)) * m_charWidth;
  const double width = viewport()->width();
  // The caret is kept kMargin pixels inside both edges. The extra pixel on the right leaves room
  // for the one-pixel caret bar.
  if (x - horizontal->value() < kMargin) {
    horizontal->setValue(static_cast<int>(std::floor(std::max(0.0, x - kMargin))));
  } else if (x - horizontal->value() > width - kMargin - 1) {
    horizontal->setValue(static_cast<int>(std::min<double>(std::ceil(x - width + kMargin + 1), INT_MAX)));
  }
}

void LargeTextView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  // A click drops the wanted column, so later Up and Down moves use the clicked column.
  m_wantedScreenColumn = -1;
  m_dragging = true;
  m_lastDragPoint = event->position().toPoint();
  // Shift-click extends the selection from the current anchor.
  MoveCaretTo(PositionAt(m_lastDragPoint), event->modifiers() & Qt::ShiftModifier);
}

void LargeTextView::mouseMoveEvent(QMouseEvent* event) {
  // Moves without the left button held, or not begun by a left press, go to the base class.
  if (!m_dragging || !(event->buttons() & Qt::LeftButton)) {
    QAbstractScrollArea::mouseMoveEvent(event);
    return;
  }
  DragTo(event->position().toPoint());
}

void LargeTextView::DragTo(QPoint viewportPoint) {
  m_lastDragPoint = viewportPoint;
  // A drag always extends the selection from the anchor set at the press.
  MoveCaretTo(PositionAt(viewportPoint), true);
  // Outside the viewport the text keeps scrolling towards the pointer until it returns.
  if (viewport()->rect().contains(viewportPoint)) {
    m_autoScroll.stop();
  } else if (!m_autoScroll.isActive()) {
    m_autoScroll.start();
  }
}

// Each tick repeats DragTo at the last pointer point. PositionAt reaches lines beyond the edges
// and EnsureCaretVisible scrolls to the caret, so the text advances on each tick. Example: a
// pointer just above the top gives row -1, so each tick scrolls up one line.
void LargeTextView::AutoScrollStep() {
  if (!m_dragging) {
    m_autoScroll.stop();
    return;
  }
  DragTo(m_lastDragPoint);
}

void LargeTextView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mouseReleaseEvent(event);
    return;
  }
  // Releasing stops the timer. AutoScrollStep also stops it if a tick arrives after the drag has
  // ended.
  m_dragging = false;
  m_autoScroll.stop();
}

void LargeTextView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || m_index.LineCount() == 0) {
    QAbstractScrollArea::mouseDoubleClickEvent(event);
    return;
  }
  // The word of the character under the pointer, not of the nearer boundary.
  const QPoint point = event->position().toPoint();
  // PositionAt supplies only the clamped line. The column is recomputed with floor instead of
  // rounding, so it names the character under the pointer.
  const int64_t line = PositionAt(point).line;
  const qreal x = point.x() - kMargin + horizontalScrollBar()->value();
  const std::string_view bytes = m_index.Line(line);
  int64_t column = viewlogic::ColumnNearScreenColumn(bytes, static_cast<int64_t>(std::floor(x / m_charWidth)));
  // If the found column starts right of the pointer, the code steps back one column so the result
  // is the character that contains the point.
  if (viewlogic::ScreenColumn(bytes, column) * m_charWidth > x) column = std::max<int64_t>(0, column - 1);
  const viewlogic::WordSpan word = viewlogic::WordAt(bytes, column);
  m_dragging = false;
  // The word is selected with its start as the anchor and its end as the caret, on the clicked
  // line.
  SetSelection({line, word.begin}, {line, word.end});
}

void LargeTextView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateContextMenu(this);
  // popup returns at once, so WA_DeleteOnClose frees the menu when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// Repaints so the caret appears on focus in and disappears on focus out.
void LargeTextView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void LargeTextView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

// The viewport is repainted whole instead of shifting pixels, because paintEvent reads the scroll
// positions directly.
void LargeTextView::scrollContentsBy(int, int) {
  viewport()->update();
}

}  // namespace ui
