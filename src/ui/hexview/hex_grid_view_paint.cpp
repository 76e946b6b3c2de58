// Painting of the hex grid: visible rows only, every text computed from the content.
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "ui/controls/colours.h"
#include "ui/hexview/hex_grid_style.h"
#include "ui/hexview/hex_grid_view.h"
#include "viewlogic/hexgrid/cell_paint.h"
#include "viewlogic/hexgrid/hex_cell_texts.h"

namespace ui {

namespace {

// Text inset from a cell's top-left corner, in pixels.
constexpr int kTextLeft = 6;
constexpr int kTextTop = 1;

// The baseline is the cell top plus the inset plus the font ascent. Empty text draws nothing.
void DrawCellText(QPainter& painter, const QRect& rect, const QString& text) {
  if (text.isEmpty()) return;
  const QFontMetrics metrics(painter.font());
  painter.drawText(QPoint(rect.left() + kTextLeft, rect.top() + kTextTop + metrics.ascent()), text);
}

}  // namespace

// Raised look: white top and left edges, grey bottom and right edges, navy text.
void HexGridView::PaintHeaderCell(QPainter& painter, const QRect& rect, const QString& text) const {
  painter.fillRect(rect, palette().color(QPalette::Button));
  painter.setPen(ToQColor(viewlogic::palette::kWhite));
  painter.drawLine(rect.topLeft(), rect.topRight());
  painter.drawLine(rect.topLeft(), rect.bottomLeft());
  painter.setPen(ToQColor(viewlogic::palette::kGrey));
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  painter.drawLine(rect.topRight(), rect.bottomRight());
  painter.setPen(ToQColor(viewlogic::palette::kNavy));
  DrawCellText(painter, rect, text);
}

// DecideCellPaint picks the colours and cursor frame from the highlight and range-select flags,
// the range state and the mouse selection. The frame is shrunk by one pixel so its outline stays
// inside the cell.
void HexGridView::PaintByteCell(QPainter& painter, const QRect& rect, int64_t index, bool cursor) const {
  const viewlogic::CellPaint paint = viewlogic::DecideCellPaint(
      {index, cursor, false, m_content.highlight, m_content.rangeSelect}, m_content.range, m_content.mouse);
  painter.fillRect(rect, ToQColor(viewlogic::Colour(paint.background)));
  painter.setPen(ToQColor(viewlogic::Colour(paint.text)));
  DrawCellText(painter, rect, QString::fromLatin1(viewlogic::ByteCellText(m_content.data, index)));
  if (paint.cursorFrame) {
    painter.setPen(ToQColor(viewlogic::kCursorFrame));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}

// Scrolled cells are clipped to the right of the fixed column so they never cover the offset cell,
// and columns wholly outside the view are skipped. The character column is drawn black on white
// from the row's bytes, outside the highlight rules.
void HexGridView::PaintDataRow(QPainter& painter, int64_t row) const {
  const auto& layout = m_content.layout;
  const int top = RowY(row);
  const int width = viewport()->width();
  const int fixedRight = FixedRight();
  const bool cursorRow = row == m_current.row;
  painter.save();
  painter.setClipRect(QRect(fixedRight, top, std::max(0, width - fixedRight), viewlogic::kHexRowHeight + kLine));
  for (int column = 1; column < layout.ColumnCount(); ++column) {
    const QRect rect = CellRect({row, column});
    if (rect.right() < fixedRight || rect.left() >= width) continue;
    if (column == layout.CharacterColumn()) {
      painter.fillRect(rect, Qt::white);
      painter.setPen(Qt::black);
      DrawCellText(painter, rect,
                   QString::fromLatin1(viewlogic::DrawnCharacterText(
                       viewlogic::CharacterCellText(m_content.data, row, layout.BytesPerRow()))));
      continue;
    }
    PaintByteCell(painter, rect, layout.IndexAt({row, column}), cursorRow && column == m_current.column);
  }
  // The offset cell is painted after the clip is restored, since it lies left of the clipped area.
  painter.restore();
  PaintHeaderCell(painter, CellRect({row, 0}),
                  QString::fromLatin1(viewlogic::RowOffsetText(row, layout.BytesPerRow())));
}

// Draws the background first, then the data rows, then the header row on top, so a partial row
// under the header is covered.
void HexGridView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(HexGridFont());
  const auto& layout = m_content.layout;
  const QRect area = viewport()->rect();
  painter.fillRect(area, palette().color(QPalette::Button));
  const int fullRight = ColumnX(layout.ColumnCount());
  const int64_t first = TopRow();
  // One row past the full rows is included, so a partly visible bottom row is painted; it is
  // capped at the last data row.
  const int64_t last = std::min(layout.RowCount() - 1, first + VisibleDataRows());
  // Grid lines show through the one-pixel gaps between the cells.
  painter.fillRect(QRect(0, 0, fullRight, RowY(last + 1)), ToQColor(viewlogic::palette::kSilver));
  for (int64_t row = first; row <= last; ++row) PaintDataRow(painter, row);

  // The corner cell above the offset column has no text.
  PaintHeaderCell(painter, CellRect({0, 0}), QString());
  painter.save();
  // Column headers are clipped the same way as the data cells, so they never cover the corner
  // cell.
  painter.setClipRect(QRect(FixedRight(), 0, std::max(0, area.width() - FixedRight()), area.height()));
  for (int column = 1; column < layout.ColumnCount(); ++column) {
    PaintHeaderCell(painter, CellRect({0, column}),
                    QString::fromLatin1(viewlogic::ColumnHeaderText(column, layout.BytesPerRow())));
  }
  painter.restore();
}

}  // namespace ui
