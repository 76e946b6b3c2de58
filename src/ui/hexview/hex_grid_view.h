#pragma once
// The string grid of the hex grid frame: a fixed header row, a fixed offset column and
// the byte cells, drawn straight from the content. Only the visible rows are painted,
// so the cost of a paint does not depend on the size of the data.
#include <QAbstractScrollArea>
#include <cstdint>
#include <optional>

#include "ui/hexview/hex_grid_content.h"
#include "viewlogic/hexgrid/cursor_moves.h"

namespace ui {

class HexGridView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kLine = 1;  // grid line between cells

  explicit HexGridView(const HexGridContent& content, QWidget* parent = nullptr);

  // Takes over a new layout of the content: scroll ranges, cursor kept in the cells.
  void Relayout();
  // The cursor cell; meaningful only while HasCurrentCell.
  viewlogic::GridCell CurrentCell() const { return m_current; }
  bool HasCurrentCell() const;
  // Moves the cursor (AboutToSelect first) and scrolls it into view; the character
  // column and cells outside the byte columns are refused.
  bool SelectCell(viewlogic::GridCell cell);
  // First data row in view and the number of data rows that fit.
  int64_t TopRow() const;
  int64_t VisibleDataRows() const;
  // Cell under a viewport point (fixed cells included), if any.
  std::optional<viewlogic::GridCell> CellAt(QPoint point) const;
  // Rectangle of a cell in viewport coordinates, without its grid lines.
  QRect CellRect(viewlogic::GridCell cell) const;
  // Width of the letter W in the grid font.
  int WidthOfW() const { return m_widthOfW; }

 signals:
  // The cursor is about to leave its cell.
  void AboutToSelect();
  void CurrentCellChanged();
  void KeyReleased();
  void LeftPressed();
  void LeftClicked();
  void RightPressed(viewlogic::GridCell cell);
  void WheelTurned();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Right edge of the fixed offset column with its grid line; scrolled cells start here.
  static constexpr int FixedRight() { return viewlogic::kOffsetColumnWidth + kLine; }
  int ColumnX(int column) const;
  int RowY(int64_t row) const;
  void UpdateScrollBars();
  void ScrollIntoView(viewlogic::GridCell cell);
  void PaintHeaderCell(QPainter& painter, const QRect& rect, const QString& text) const;
  void PaintDataRow(QPainter& painter, int64_t row) const;
  void PaintByteCell(QPainter& painter, const QRect& rect, int64_t index, bool cursor) const;

  const HexGridContent& m_content;
  viewlogic::GridCell m_current{1, 1};
  int m_widthOfW = 0;
  int m_wheelRemainder = 0;
};

}  // namespace ui
