#pragma once
// The bit grid control: one bit per cell, the row's hex digits beside them, and a
// marked bit range. Paints only the visible rows, so large data stays fast.
#include <QAbstractScrollArea>
#include <QColor>
#include <optional>
#include <string>

#include "viewlogic/bitgrid/bin_grid_model.h"
#include "viewlogic/bitgrid/bin_grid_navigation.h"

namespace ui {

class TTsBinGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kCellWidth = 13;
  static constexpr int kRowHeight = 17;
  static constexpr int kHeaderHeight = 12;
  static constexpr int kOffsetWidth = 28;  // the least; wider when the offsets need it
  static constexpr int kOffsetInset = 2;   // offset text from the cell's left edge
  static constexpr int kGridLine = 1;

  explicit TTsBinGrid(QWidget* parent = nullptr);

  void SetValue(const std::string& hexText);
  const std::string& Value() const { return m_model.Value(); }
  void SetBinGridBytes(int bytes);
  int BinGridBytes() const { return m_model.BinGridBytes(); }
  void SetBinGridOptions(viewlogic::BinGridOptions options);
  viewlogic::BinGridOptions BinGridOptions() const { return m_model.Options(); }
  void SetBinGridMode(viewlogic::BinGridMode mode);
  viewlogic::BinGridMode BinGridMode() const { return m_model.Mode(); }
  void SetBinGridSelPos(int pos);
  int BinGridSelPos() const { return m_model.BinGridSelPos(); }
  void SetBinGridSelStart(int start);
  int BinGridSelStart() const { return m_model.BinGridSelStart(); }
  void SetBinGridSelCount(int count);
  int BinGridSelCount() const { return m_model.BinGridSelCount(); }
  void SetBinGridSelKind(viewlogic::BinGridSelKind kind);
  viewlogic::BinGridSelKind BinGridSelKind() const { return m_model.SelKind(); }
  void SetBinGridSelColor(const QColor& color);
  QColor BinGridSelColor() const;
  void SetBinGridSelFontColor(const QColor& color);
  QColor BinGridSelFontColor() const;

  // The selected bits as 0 and 1 in the order of BinGridSelKind.
  std::string SelectionText() const { return m_model.SelectionText(); }
  const viewlogic::BinGridModel& Model() const { return m_model; }

  int RowCount() const { return m_model.RowCount(); }
  int ColumnCount() const { return m_model.ColumnCount(); }
  int CurrentRow() const { return m_current.row; }
  int CurrentCol() const { return m_current.col; }
  // Makes a cell current and scrolls it into view.
  void SetCurrentCell(int row, int col);
  // First data row shown below the header row.
  int TopRow() const;
  // Data rows that fit completely below the header row.
  int VisibleRowCount() const;
  int OffsetColumnWidth() const { return m_offsetWidth; }
  const QFont& OffsetFont() const { return m_offsetFont; }
  // A cell's rectangle in viewport coordinates (empty when it is not shown).
  QRect CellRect(int row, int col) const;
  // The cell under a viewport point; row or column -1 outside the cells.
  viewlogic::BinGridCell CellAt(const QPoint& point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void Relayout();
  void UpdateScrollBars();
  int ColumnLeft(int col) const;
  void SelectTo(viewlogic::BinGridCell cell);
  void ClearSelection();
  void PaintCell(QPainter& painter, int row, int col) const;

  viewlogic::BinGridModel m_model;
  viewlogic::BinGridCell m_current;
  std::optional<viewlogic::BinGridCell> m_anchor;
  int m_offsetWidth = kOffsetWidth;
  QFont m_headerFont;
  QFont m_offsetFont;
  QFont m_cellFont;
};

}  // namespace ui
