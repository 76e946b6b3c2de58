/*
 * Draws a viewlogic::BinGridModel in a scroll area. The model holds the data, options and
 * selection; this class adds geometry, the cursor cell, the selection anchor and painting. Row 0
 * is the header and column 0 the offset column; both stay fixed while the scroll bars move the
 * rest, the vertical bar counting data rows and the horizontal bar pixels. Setters that change the
 * grid's shape call Relayout, which sizes the offset column, re-clamps the cursor and resets the
 * scroll ranges. Most selection and colour setters only repaint. Mouse and keys move the cursor
 * and, with boSelect on, extend a selection from the anchor.
 */
#include "ui/hexview/bitgrid/ts_bin_grid.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "ui/controls/colours.h"
#include "ui/controls/fonts.h"

namespace ui {

namespace {

// Pitches include the one-pixel grid line: columns step by 13+1=14 pixels, rows by 17+1=18, and
// the first data row starts at 12+1=13 below the top.
constexpr int kColumnPitch = TTsBinGrid::kCellWidth + TTsBinGrid::kGridLine;
constexpr int kRowPitch = TTsBinGrid::kRowHeight + TTsBinGrid::kGridLine;
constexpr int kFirstRowTop = TTsBinGrid::kHeaderHeight + TTsBinGrid::kGridLine;
// This fills the area behind the cells, so the one-pixel gaps between cells show as silver grid
// lines.
const QColor kGridLineColor = ToQColor(viewlogic::palette::kSilver);

// Small Fonts does not exist here; DejaVu Sans at the pixel size of the old
// bitmap font keeps the header and offsets as small.
QFont SmallFont(int pixelSize) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

TTsBinGrid::TTsBinGrid(QWidget* parent)
    : QAbstractScrollArea(parent), m_headerFont(SmallFont(8)), m_offsetFont(SmallFont(9)), m_cellFont(FixedFont(9)) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAutoFillBackground(false);
  // Runs once here so the offset width and scroll ranges are set before the first paint.
  Relayout();
}

void TTsBinGrid::SetValue(const std::string& hexText) {
  m_model.SetValue(hexText);
  Relayout();
}

void TTsBinGrid::SetBinGridBytes(int bytes) {
  m_model.SetBinGridBytes(bytes);
  Relayout();
}

void TTsBinGrid::SetBinGridOptions(viewlogic::BinGridOptions options) {
  m_model.SetBinGridOptions(options);
  Relayout();
}

void TTsBinGrid::SetBinGridMode(viewlogic::BinGridMode mode) {
  m_model.SetBinGridMode(mode);
  Relayout();
}

void TTsBinGrid::SetBinGridSelPos(int pos) {
  m_model.SetBinGridSelPos(pos);
  viewport()->update();
}

void TTsBinGrid::SetBinGridSelStart(int start) {
  m_model.SetBinGridSelStart(start);
  viewport()->update();
}

void TTsBinGrid::SetBinGridSelCount(int count) {
  m_model.SetBinGridSelCount(count);
  viewport()->update();
}

void TTsBinGrid::SetBinGridSelKind(viewlogic::BinGridSelKind kind) {
  m_model.SetBinGridSelKind(kind);
}

void TTsBinGrid::SetBinGridSelColor(const QColor& color) {
  m_model.SetBinGridSelColor(FromQColor(color));
  viewport()->update();
}

QColor TTsBinGrid::BinGridSelColor() const {
  return ToQColor(m_model.SelColor());
}

void TTsBinGrid::SetBinGridSelFontColor(const QColor& color) {
  m_model.SetBinGridSelFontColor(FromQColor(color));
  viewport()->update();
}

QColor TTsBinGrid::BinGridSelFontColor() const {
  return ToQColor(m_model.SelFontColor());
}

void TTsBinGrid::Relayout() {
  // The last offset is the longest (offsets are zero-padded); the font is proportional,
  // so the column makes room for that many of its widest digit.
  const qsizetype digits = static_cast<qsizetype>(m_model.OffsetText(m_model.RowCount() - 1).size());
  const QFontMetrics metrics(m_offsetFont);
  const QString digitSet =
      m_model.Options().boDecimal ? QStringLiteral("0123456789") : QStringLiteral("0123456789ABCDEF");
  QChar widest = digitSet.front();
  // Keeps the digit with the largest advance; on a tie the earlier digit stays.
  for (const QChar digit : digitSet)
    if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest)) widest = digit;
  m_offsetWidth = std::max(kOffsetWidth, 2 * kOffsetInset + metrics.horizontalAdvance(QString(digits, widest)));
  // A zero move passes the old cursor through MoveCursor again against the new rows and columns.
  m_current = viewlogic::MoveCursor(m_model, m_current, 0, 0);
  UpdateScrollBars();
  viewport()->update();
}

void TTsBinGrid::UpdateScrollBars() {
  // Row 0 is the header, so dataRows excludes it. With 100 data rows and 20 visible, the bar runs
  // 0..80, and TopRow 81 shows rows 81 to 100. The max with 1 keeps a one-row page when not even
  // one row fits.
  const int dataRows = m_model.RowCount() - 1;
  verticalScrollBar()->setRange(0, std::max(0, dataRows - std::max(VisibleRowCount(), 1)));
  verticalScrollBar()->setPageStep(std::max(VisibleRowCount(), 1));
  verticalScrollBar()->setSingleStep(1);
  // The width spans the offset column, its grid line and the data columns. With an offset width of
  // 32 and 10 columns: 32 + 1 + 9*14 = 159 pixels; the bar's range is whatever exceeds the
  // viewport width.
  const int contentWidth = m_offsetWidth + kGridLine + (m_model.ColumnCount() - 1) * kColumnPitch;
  horizontalScrollBar()->setRange(0, std::max(0, contentWidth - viewport()->width()));
  horizontalScrollBar()->setPageStep(std::max(viewport()->width(), 1));
  horizontalScrollBar()->setSingleStep(kColumnPitch);
}

int TTsBinGrid::TopRow() const {
  // Scroll value 0 shows data row 1 first, directly under the header.
  return verticalScrollBar()->value() + 1;
}

int TTsBinGrid::VisibleRowCount() const {
  // Only whole rows count: a 200-pixel viewport gives (200-13)/18 = 10 rows. A viewport shorter
  // than the header gives 0, not a negative count.
  return std::max(0, (viewport()->height() - kFirstRowTop) / kRowPitch);
}

int TTsBinGrid::ColumnLeft(int col) const {
  if (col == 0) return 0;
  // Column 0 stays at x 0. Other columns start after the offset column and its line and shift left
  // by the scroll value; column 1 sits at m_offsetWidth+1 when unscrolled.
  return m_offsetWidth + kGridLine + (col - 1) * kColumnPitch - horizontalScrollBar()->value();
}

QRect TTsBinGrid::CellRect(int row, int col) const {
  // Gives an empty rect for indices outside the model and for data rows scrolled above TopRow.
  if (row < 0 || row >= m_model.RowCount() || col < 0 || col >= m_model.ColumnCount()) return {};
  const int width = col == 0 ? m_offsetWidth : kCellWidth;
  if (row == 0) return QRect(ColumnLeft(col), 0, width, kHeaderHeight);
  if (row < TopRow()) return {};
  return QRect(ColumnLeft(col), kFirstRowTop + (row - TopRow()) * kRowPitch, width, kRowHeight);
}

viewlogic::BinGridCell TTsBinGrid::CellAt(const QPoint& point) const {
  viewlogic::BinGridCell cell{-1, -1};
  // The band from y 0 to 12, including the header's grid line, counts as the header row.
  if (point.y() >= 0 && point.y() < kFirstRowTop) cell.row = 0;
  if (point.y() >= kFirstRowTop) {
    const int row = TopRow() + (point.y() - kFirstRowTop) / kRowPitch;
    // Points below the last data row keep row -1.
    if (row < m_model.RowCount()) cell.row = row;
  }
  // The pixel at x == m_offsetWidth, the offset column's grid line, counts as column 0.
  if (point.x() >= 0 && point.x() <= m_offsetWidth) {
    cell.col = 0;
  } else if (point.x() > m_offsetWidth) {
    const int x = point.x() - m_offsetWidth - kGridLine + horizontalScrollBar()->value();
    // Points right of the last column give ColumnCount(); paintEvent clamps that to the last
    // column.
    cell.col = std::min(1 + x / kColumnPitch, m_model.ColumnCount());
  }
  return cell;
}

void TTsBinGrid::SetCurrentCell(int row, int col) {
  // A zero move through MoveCursor lets the navigation rules decide which cell becomes current,
  // instead of taking row and col as given.
  m_current = viewlogic::MoveCursor(m_model, {row, col}, 0, 0);
  const int visible = std::max(VisibleRowCount(), 1);
  // Scrolls as little as needed. If the row is above, it becomes the top row. If it is below, it
  // becomes the last visible row: with 10 visible, row 25 sets the value to 15, so rows 16 to 25
  // show.
  if (m_current.row < TopRow()) verticalScrollBar()->setValue(m_current.row - 1);
  if (m_current.row >= TopRow() + visible) verticalScrollBar()->setValue(m_current.row - visible);
  const int left = ColumnLeft(m_current.col);
  // A cell hidden under the fixed offset column is scrolled right into view by the overlap; a cell
  // past the right edge is scrolled left into view by the excess.
  if (left < m_offsetWidth + kGridLine) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (m_offsetWidth + kGridLine - left));
  } else if (left + kCellWidth > viewport()->width()) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left + kCellWidth - viewport()->width());
  }
  viewport()->update();
}

void TTsBinGrid::ClearSelection() {
  m_anchor.reset();
  SetBinGridSelCount(0);
}

void TTsBinGrid::SelectTo(viewlogic::BinGridCell cell) {
  // With no anchor, the first SelectTo fixes the anchor at the target, so the range starts as that
  // one cell. The range is written straight into the model, which takes one repaint instead of one
  // per setter.
  if (!m_anchor) m_anchor = cell;
  const viewlogic::BinGridBitRange range = viewlogic::BitRangeBetween(m_model, *m_anchor, cell);
  m_model.SetBinGridSelPos(range.pos);
  m_model.SetBinGridSelStart(range.start);
  m_model.SetBinGridSelCount(range.count);
  viewport()->update();
}

void TTsBinGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void TTsBinGrid::scrollContentsBy(int, int) {
  viewport()->update();
}

void TTsBinGrid::mousePressEvent(QMouseEvent* event) {
  const viewlogic::BinGridCell cell = CellAt(event->position().toPoint());
  setFocus(Qt::MouseFocusReason);
  // Clicks on the header or the offset column only take focus.
  if (cell.row < 1 || cell.col < 1) return;
  const bool select = m_model.Options().boSelect;
  if (event->button() == Qt::RightButton && !select) return;
  // The cursor column is the one CursorColumnForClick derives from the clicked column, not always
  // the clicked column itself.
  SetCurrentCell(cell.row, viewlogic::CursorColumnForClick(m_model, cell.col));
  if (!select) return;
  // With selection on, a left click clears the selection and anchor, and a right click extends the
  // selection from the anchor to the new cursor.
  if (event->button() == Qt::LeftButton) ClearSelection();
  if (event->button() == Qt::RightButton) SelectTo(m_current);
}

void TTsBinGrid::keyPressEvent(QKeyEvent* event) {
  // Escape clears the selection even when boSelect is off.
  if (event->key() == Qt::Key_Escape) {
    ClearSelection();
    return;
  }
  int dx = 0;
  int dy = 0;
  const int page = std::max(VisibleRowCount(), 1);
  switch (event->key()) {
    case Qt::Key_Left:
      dx = -1;
      break;
    case Qt::Key_Right:
      dx = 1;
      break;
    case Qt::Key_Up:
      dy = -1;
      break;
    case Qt::Key_Down:
      dy = 1;
      break;
    case Qt::Key_PageUp:
      dy = -page;
      break;
    case Qt::Key_PageDown:
      dy = page;
      break;
    case Qt::Key_Home:
      // Home and End move by the whole column count, more than any row's data columns, whatever
      // the cursor's column.
      dx = -m_model.ColumnCount();
      break;
    case Qt::Key_End:
      dx = m_model.ColumnCount();
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  // from is kept so that the first Shift move anchors at the cell the cursor left, not the one it
  // reached.
  const viewlogic::BinGridCell from = m_current;
  const viewlogic::BinGridCell to = viewlogic::MoveCursor(m_model, from, dx, dy);
  SetCurrentCell(to.row, to.col);
  // A move without Shift leaves any existing selection and anchor as they are.
  if (m_model.Options().boSelect && (event->modifiers() & Qt::ShiftModifier)) {
    if (!m_anchor) m_anchor = from;
    SelectTo(m_current);
  }
}

void TTsBinGrid::PaintCell(QPainter& painter, int row, int col) const {
  const QRect rect = CellRect(row, col);
  const viewlogic::BinGridCellColors colors = m_model.CellColors(row, col);
  painter.fillRect(rect, ToQColor(colors.background));
  const std::string text = m_model.CellText(row, col);
  if (!text.empty()) {
    // Text insets per cell kind: data cells 3,1, header cells 1,1, offset cells kOffsetInset,3.
    QPoint corner(3, 1);
    if (row == 0) {
      painter.setFont(m_headerFont);
      corner = QPoint(1, 1);
    } else if (col == 0) {
      painter.setFont(m_offsetFont);
      corner = QPoint(kOffsetInset, 3);
    } else {
      painter.setFont(m_cellFont);
    }
    painter.setPen(ToQColor(colors.text));
    painter.drawText(rect.adjusted(corner.x(), corner.y(), 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  }
  // Byte lines are 2-pixel grey strips on data rows only. Hex dividers are 1-pixel black strips in
  // every row, the header included. The cursor frame is drawn last so it lies on top, with the
  // rect shrunk by one pixel so the pen stays inside the cell.
  if (row > 0 && m_model.HasByteLineLeft(col)) {
    painter.fillRect(QRect(rect.left(), rect.top(), 2, rect.height()), ToQColor(viewlogic::palette::kGrey));
  }
  if (m_model.HasHexDividerLeft(col)) {
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), ToQColor(viewlogic::palette::kBlack));
  }
  if (row == m_current.row && col == m_current.col) {
    painter.setPen(ToQColor(viewlogic::palette::kBlue));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

void TTsBinGrid::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const QRect area = viewport()->rect();
  painter.fillRect(area, palette().base());
  // Paints one row past those that fit fully, so a partly shown bottom row is drawn too: TopRow 1
  // with 10 visible paints rows 1 to 11, capped at the last data row.
  const int lastRow = std::min(m_model.RowCount() - 1, TopRow() + VisibleRowCount());
  const int cellsRight = ColumnLeft(m_model.ColumnCount() - 1) + kCellWidth + kGridLine;
  const int cellsBottom = kFirstRowTop + (lastRow - TopRow() + 1) * kRowPitch;
  // The silver backing covers only the cells, so the area beyond them keeps the base colour.
  painter.fillRect(QRect(0, 0, std::min(cellsRight, area.width()), std::min(cellsBottom, area.height())),
                   kGridLineColor);

  // Scrolling columns first, clipped right of the fixed offset column.
  const int firstCol = std::max(1, CellAt(QPoint(m_offsetWidth + kGridLine, 0)).col);
  const int lastCol = std::min(m_model.ColumnCount() - 1, CellAt(QPoint(area.width() - 1, 0)).col);
  // The clip keeps scrolled cells from drawing over the offset column. That column is painted
  // afterwards, unclipped, together with its header corner.
  painter.setClipRect(QRect(m_offsetWidth + kGridLine, 0, area.width(), area.height()));
  for (int col = firstCol; col <= lastCol; ++col) {
    PaintCell(painter, 0, col);
    for (int row = TopRow(); row <= lastRow; ++row) PaintCell(painter, row, col);
  }
  painter.setClipping(false);
  PaintCell(painter, 0, 0);
  for (int row = TopRow(); row <= lastRow; ++row) PaintCell(painter, row, 0);
}

}  // namespace ui
