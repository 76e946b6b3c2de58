/*
 * Scrolls, hit-tests and drives input for the hex grid over a shared HexGridContent that it holds
 * only by reference. The vertical scroll value counts the data rows above the view, with row 0 as
 * the fixed header, and the horizontal value shifts every column except the fixed offset column.
 * Navigation keys, left presses and the wheel all move the cursor through SelectCell, which
 * signals before and after a move; raw input is passed on as signals for the frame. After the
 * content's layout changes, Relayout brings the scroll ranges and the cursor back in line.
 */
#include "ui/hexview/hex_grid_view.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "ui/hexview/hex_grid_style.h"

namespace ui {

namespace {

// Each row, the header included, steps down by its height plus one grid line.
constexpr int kRowPitch = viewlogic::kHexRowHeight + HexGridView::kLine;
// Qt reports one standard wheel notch as an angle delta of 120.
constexpr int kWheelStep = 120;

// Ctrl only changes Home and End, into their Ctrl variants. Any other key gives nullopt, so the
// scroll area's own handling takes it.
std::optional<viewlogic::GridKey> GridKeyOf(const QKeyEvent& event) {
  const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  switch (event.key()) {
    case Qt::Key_Left:
      return viewlogic::GridKey::Left;
    case Qt::Key_Right:
      return viewlogic::GridKey::Right;
    case Qt::Key_Up:
      return viewlogic::GridKey::Up;
    case Qt::Key_Down:
      return viewlogic::GridKey::Down;
    case Qt::Key_PageUp:
      return viewlogic::GridKey::PageUp;
    case Qt::Key_PageDown:
      return viewlogic::GridKey::PageDown;
    case Qt::Key_Home:
      return ctrl ? viewlogic::GridKey::CtrlHome : viewlogic::GridKey::Home;
    case Qt::Key_End:
      return ctrl ? viewlogic::GridKey::CtrlEnd : viewlogic::GridKey::End;
    default:
      return std::nullopt;
  }
}

}  // namespace

HexGridView::HexGridView(const HexGridContent& content, QWidget* parent)
    : QAbstractScrollArea(parent), m_content(content) {
  setObjectName("HexGrid");
  setFocusPolicy(Qt::StrongFocus);
  setFont(HexGridFont());
  viewport()->setAutoFillBackground(false);
  // Measured once here, because every column width and position is computed from this width.
  m_widthOfW = QFontMetrics(HexGridFont()).horizontalAdvance(QLatin1Char('W'));
  Relayout();
}

bool HexGridView::HasCurrentCell() const {
  return m_content.layout.IsByteCellPosition(m_current);
}

void HexGridView::Relayout() {
  // The cursor takes the clamped cell only when one is returned; otherwise it stays where it is.
  if (const auto cell = viewlogic::ClampToByteCells(m_content.layout, m_current)) m_current = *cell;
  UpdateScrollBars();
  viewport()->update();
}

// Scroll value 0 puts data row 1 at the top.
int64_t HexGridView::TopRow() const {
  return int64_t{verticalScrollBar()->value()} + 1;
}

int64_t HexGridView::VisibleDataRows() const {
  // The header row's pitch is taken off first, and the result is never below 1. With a pitch of 20
  // and a 95-pixel viewport: (95 - 20) / 20 = 3 rows.
  return std::max(1, (viewport()->height() - kRowPitch) / kRowPitch);
}

// The offset column stays at x 0. Column c adds the c grid lines to its left and is shifted by the
// horizontal scroll.
int HexGridView::ColumnX(int column) const {
  if (column <= 0) return 0;
  return m_content.layout.ColumnLeft(column, m_widthOfW) + column * kLine - horizontalScrollBar()->value();
}

// The header row stays at y 0, and the top data row sits one pitch below it.
int HexGridView::RowY(int64_t row) const {
  if (row <= 0) return 0;
  return static_cast<int>((row - TopRow() + 1) * kRowPitch);
}

QRect HexGridView::CellRect(viewlogic::GridCell cell) const {
  return QRect(ColumnX(cell.column), RowY(cell.row), m_content.layout.ColumnWidth(cell.column, m_widthOfW),
               viewlogic::kHexRowHeight);
}

// A point in the header gives row 0. Rows at or past RowCount are refused. Any x left of the fixed
// edge maps to offset column 0 unless it is negative. Each scrolled column's hit area includes its
// trailing grid line.
std::optional<viewlogic::GridCell> HexGridView::CellAt(QPoint point) const {
  const auto& layout = m_content.layout;
  int64_t row = 0;
  if (point.y() >= kRowPitch) {
    row = TopRow() + (point.y() - kRowPitch) / kRowPitch;
    if (row >= layout.RowCount()) return std::nullopt;
  }
  if (point.x() < FixedRight()) return point.x() >= 0 ? std::optional(viewlogic::GridCell{row, 0}) : std::nullopt;
  for (int column = 1; column < layout.ColumnCount(); ++column) {
    const int left = ColumnX(column);
    if (point.x() >= left && point.x() < left + layout.ColumnWidth(column, m_widthOfW) + kLine) {
      return viewlogic::GridCell{row, column};
    }
  }
  return std::nullopt;
}

// Vertical range stops where the last data rows fill the view: 50 data rows with 12 visible give
// 0..38. The full width adds one grid line per column.
void HexGridView::UpdateScrollBars() {
  const auto& layout = m_content.layout;
  const int64_t visible = VisibleDataRows();
  const int64_t maxTop = std::max<int64_t>(0, layout.DataRowCount() - visible);
  verticalScrollBar()->setRange(0, static_cast<int>(maxTop));
  verticalScrollBar()->setPageStep(static_cast<int>(visible));
  verticalScrollBar()->setSingleStep(1);
  const int fullWidth = layout.TotalWidth(m_widthOfW) + layout.ColumnCount() * kLine;
  horizontalScrollBar()->setRange(0, std::max(0, fullWidth - viewport()->width()));
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
  horizontalScrollBar()->setSingleStep(viewlogic::kByteColumnWidth);
}

// A row above the view becomes the top row. A row below it becomes the bottom one: with 10
// visible, row 25 sets value 15, showing rows 16..25. Horizontally, a cell hidden under the fixed
// column scrolls left by the overlap, and one past the right edge scrolls right.
void HexGridView::ScrollIntoView(viewlogic::GridCell cell) {
  const int64_t top = TopRow();
  const int64_t visible = VisibleDataRows();
  if (cell.row < top) verticalScrollBar()->setValue(static_cast<int>(cell.row - 1));
  if (cell.row >= top + visible) verticalScrollBar()->setValue(static_cast<int>(cell.row - visible));
  const QRect rect = CellRect(cell);
  const int fixedRight = FixedRight();
  QScrollBar* bar = horizontalScrollBar();
  if (rect.left() < fixedRight) bar->setValue(bar->value() - (fixedRight - rect.left()));
  if (rect.right() >= viewport()->width()) {
    bar->setValue(bar->value() + rect.right() + kLine - viewport()->width() + 1);
  }
}

// Only positions that hold a byte are accepted. AboutToSelect fires only on a real change or when
// the old cursor was invalid, while scrolling and CurrentCellChanged happen on every accepted
// call.
bool HexGridView::SelectCell(viewlogic::GridCell cell) {
  if (!m_content.layout.IsByteCellPosition(cell)) return false;
  if (cell != m_current || !HasCurrentCell()) {
    emit AboutToSelect();
    m_current = cell;
  }
  ScrollIntoView(cell);
  viewport()->update();
  emit CurrentCellChanged();
  return true;
}

void HexGridView::keyPressEvent(QKeyEvent* event) {
  const auto key = GridKeyOf(*event);
  if (!key) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  // The visible row count sizes page moves. The key is accepted even without a target, so the
  // scroll area never handles navigation keys itself.
  if (const auto target = viewlogic::KeyTarget(m_content.layout, m_current, *key, VisibleDataRows())) {
    SelectCell(*target);
  }
  event->accept();
}

void HexGridView::keyReleaseEvent(QKeyEvent* event) {
  // Auto-repeat releases are dropped, so a held key reports a single KeyReleased when it is let
  // go.
  if (event->isAutoRepeat()) return;
  emit KeyReleased();
}

// A left press takes focus and emits LeftPressed even off a cell or on a fixed cell that
// SelectCell refuses. Right presses are reported only on byte cells.
void HexGridView::mousePressEvent(QMouseEvent* event) {
  const auto cell = CellAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    setFocus(Qt::MouseFocusReason);
    if (cell) SelectCell(*cell);
    emit LeftPressed();
    return;
  }
  if (event->button() == Qt::RightButton && cell && m_content.layout.IsByteCellPosition(*cell)) {
    emit RightPressed(*cell);
  }
}

void HexGridView::mouseReleaseEvent(QMouseEvent* event) {
  // A left release counts as a click only inside the viewport.
  if (event->button() == Qt::LeftButton && viewport()->rect().contains(event->position().toPoint())) {
    emit LeftClicked();
  }
}

void HexGridView::wheelEvent(QWheelEvent* event) {
  // Partial deltas from fine-grained wheels add up until a whole notch: 60 then 60 make one step,
  // and 250 makes two steps with 10 left over. Turning away from the user moves the cursor up,
  // clamped to rows 1..RowCount-1.
  m_wheelRemainder += event->angleDelta().y();
  const int steps = m_wheelRemainder / kWheelStep;
  m_wheelRemainder -= steps * kWheelStep;
  if (steps != 0 && HasCurrentCell()) {
    // The wheel moves the cursor a row per notch, as the grid's keyboard does.
    viewlogic::GridCell target = m_current;
    target.row = std::clamp<int64_t>(target.row - steps, 1, m_content.layout.RowCount() - 1);
    SelectCell(target);
  }
  event->accept();
  // Emitted after every wheel event, even one that moved nothing.
  emit WheelTurned();
}

void HexGridView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The base class updates the viewport size first, and the ranges are then computed from that new
  // size.
  UpdateScrollBars();
}

// Paint positions come straight from the scroll values, so a repaint is all a scroll needs.
void HexGridView::scrollContentsBy(int, int) {
  viewport()->update();
}

}  // namespace ui
