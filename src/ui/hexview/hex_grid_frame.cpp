/*
 * Owns the HexGridContent that the HexGridView reads by reference, and drives the view. The owner
 * fills data, bytes per row and options through setters that only store values, then calls
 * ShowGrid. ShowGrid evens the hex, clears the split range, normalises bytes per row, rebuilds the
 * layout and sends a Split notification. The toolbar switches between 10 and 16 bytes per row,
 * toggles the character column, copies a range and shows the bit frame. RefreshStatus turns the
 * cursor's byte and the shown range length into status texts after each layout, repaint and cursor
 * move.
 */
#include "ui/hexview/hex_grid_frame.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/controls/tool_button.h"
#include "ui/hexview/bitgrid/bin_grid_frame.h"
#include "ui/hexview/hex_grid_view.h"
#include "ui/hexview/hex_status_bar.h"
#include "viewlogic/hexgrid/hex_cell_texts.h"

namespace ui {

namespace {

constexpr int kSendNotifyDelayMs = 100;

}  // namespace

THexGrid_Frame::THexGrid_Frame(QWidget* parent) : QWidget(parent) {
  setObjectName("THexGrid_Frame");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildToolbar();
  layout->addWidget(ToolBar);
  // The view reads m_content by reference, so changes made here appear on its next relayout or
  // repaint.
  HexGrid = new HexGridView(m_content, this);
  layout->addWidget(HexGrid, 1);
  // Starts hidden in the layout slot after the grid, with the same stretch.
  m_binFrame = new TBinGrid_Frame(this);
  m_binFrame->hide();
  layout->addWidget(m_binFrame, 1);
  Hex_StatusBar = new HexStatusBar(this);
  layout->addWidget(Hex_StatusBar);

  SendNotifyTimer = new QTimer(this);
  SendNotifyTimer->setObjectName("SendNotifyTimer");
  // setInterval does not start the timer.
  SendNotifyTimer->setInterval(kSendNotifyDelayMs);
  connect(SendNotifyTimer, &QTimer::timeout, this, &THexGrid_Frame::SendNotifyTimerTimer);

  connect(HexGrid, &HexGridView::AboutToSelect, this, &THexGrid_Frame::HexGridAboutToSelect);
  connect(HexGrid, &HexGridView::CurrentCellChanged, this, &THexGrid_Frame::RefreshStatus);
  connect(HexGrid, &HexGridView::KeyReleased, this, &THexGrid_Frame::HexGridKeyUp);
  connect(HexGrid, &HexGridView::LeftPressed, this, &THexGrid_Frame::HexGridMouseDown);
  connect(HexGrid, &HexGridView::LeftClicked, this, &THexGrid_Frame::HexGridClick);
  connect(HexGrid, &HexGridView::RightPressed, this, &THexGrid_Frame::HexGridRightDown);
  connect(HexGrid, &HexGridView::WheelTurned, this, &THexGrid_Frame::HexGridMouseWheel);
  connect(m_binFrame, &TBinGrid_Frame::ShowHexRequested, this, &THexGrid_Frame::ShowHexFromBits);

  // Runs last, once the view and status bar it updates exist.
  ApplyLayout();
}

THexGrid_Frame::~THexGrid_Frame() = default;

void THexGrid_Frame::BuildToolbar() {
  ToolBar = new QToolBar(this);
  ToolBar->setObjectName("HexGrid_ToolBar");
  ToolBar->setFixedHeight(kToolbarHeight);
  ToolBar->setIconSize(QSize(16, 16));
  Dec_TB = MakeToolButton(ToolBar, "Dec_TB", "Decimal", ToolIconId::Decimal, true);
  Hex_TB = MakeToolButton(ToolBar, "Hex_TB", "Hex", ToolIconId::Hex, true);
  Ascii_TB = MakeToolButton(ToolBar, "Ascii_TB", "ASCII", ToolIconId::Ascii, true);
  Copy_TB = MakeToolButton(ToolBar, "Copy_TB", "Copy Data", ToolIconId::CopyData, false);
  Bin_TB = MakeToolButton(ToolBar, "Bin_TB", "Show Binary", ToolIconId::ShowBinary, true);
  ToolBar->addWidget(Dec_TB);
  ToolBar->addWidget(Hex_TB);
  ToolBar->addWidget(Ascii_TB);
  ToolBar->addSeparator();
  // The action is kept because a widget placed on a QToolBar is hidden or shown through its
  // action; ShowGrid shows it only when rangeSelect is on.
  m_copyAction = ToolBar->addWidget(Copy_TB);
  ToolBar->addSeparator();
  ToolBar->addWidget(Bin_TB);
  Dec_TB->setChecked(true);
  connect(Dec_TB, &QToolButton::clicked, this, &THexGrid_Frame::DecimalCommand);
  connect(Hex_TB, &QToolButton::clicked, this, &THexGrid_Frame::HexCommand);
  connect(Ascii_TB, &QToolButton::clicked, this, &THexGrid_Frame::AsciiCommand);
  connect(Copy_TB, &QToolButton::clicked, this, &THexGrid_Frame::CopyData);
  connect(Bin_TB, &QToolButton::clicked, this, &THexGrid_Frame::ShowBinary);
}

// Takes effect only at the next ApplyLayout, which ShowGrid runs; the two setters below work the
// same way.
void THexGrid_Frame::SetData(const std::string& hexText) {
  m_content.data = hexText;
}

void THexGrid_Frame::SetBytesPerRow(int bytesPerRow) {
  m_bytesPerRow = bytesPerRow;
}

void THexGrid_Frame::SetShowCharacters(bool show) {
  m_showCharacters = show;
}

void THexGrid_Frame::SetHighlight(bool highlight) {
  m_content.highlight = highlight;
  RepaintGrid();
}

void THexGrid_Frame::SetRangeSelect(bool rangeSelect) {
  m_content.rangeSelect = rangeSelect;
  RepaintGrid();
}

void THexGrid_Frame::SetToolbarVisible(bool visible) {
  m_toolbarVisible = visible;
  // While the binary view is shown the toolbar stays hidden whatever is asked; the wish is kept in
  // m_toolbarVisible.
  ToolBar->setVisible(visible && !m_binaryShown);
}

void THexGrid_Frame::ApplyLayout() {
  m_content.layout = viewlogic::HexGridLayout(viewlogic::HexByteCount(m_content.data), m_bytesPerRow, m_showCharacters);
  HexGrid->Relayout();
  RefreshStatus();
}

void THexGrid_Frame::ShowGrid() {
  if (m_binaryShown) ReturnToByteView();
  // Makes the digit count even, so every byte has two digits before the layout counts bytes.
  viewlogic::MakeHexEven(m_content.data);
  Ascii_TB->setChecked(m_showCharacters);
  m_content.range.ClearSplit();
  m_bytesPerRow = viewlogic::NormalisedBytesPerRow(m_bytesPerRow);
  // Only 10 and 16 check a button; any other normalised value leaves both unchecked.
  Dec_TB->setChecked(m_bytesPerRow == 10);
  Hex_TB->setChecked(m_bytesPerRow == 16);
  ApplyLayout();
  // When Notify returns false, the rest is skipped: the mouse range, the copy button's visibility
  // and the repaint stay as they were.
  if (!Notify(viewlogic::HexGridCode::Split, 0)) return;
  m_content.mouse.Clear();
  m_copyAction->setVisible(m_content.rangeSelect);
  RepaintGrid();
}

viewlogic::GridCell THexGrid_Frame::CurrentCell() const {
  return HexGrid->CurrentCell();
}

int64_t THexGrid_Frame::CursorByteIndex() const {
  const viewlogic::GridCell cell = HexGrid->CurrentCell();
  // Rows and columns of data cells start at 1. With 16 bytes per row, row 3 column 5 gives
  // (3-1)*16 + 5 - 1 = 36.
  return (cell.row - 1) * m_content.layout.BytesPerRow() + cell.column - 1;
}

void THexGrid_Frame::RefreshStatus() {
  const viewlogic::GridCell cell = HexGrid->CurrentCell();
  // Cells that hold no byte, such as the header or cells past the data, give nullopt, and the
  // status shows texts for no byte.
  const auto byte = m_content.layout.HoldsByte(cell) ? viewlogic::ByteAt(m_content.data, m_content.layout.IndexAt(cell))
                                                     : std::nullopt;
  m_status = viewlogic::MakeStatusTexts(byte, m_content.range.LengthShown());
  Hex_StatusBar->SetValues(m_status);
}

void THexGrid_Frame::RepaintGrid() {
  HexGrid->viewport()->update();
  RefreshStatus();
}

void THexGrid_Frame::DecimalCommand() {
  SwitchBytesPerRow(10);
}

void THexGrid_Frame::HexCommand() {
  SwitchBytesPerRow(16);
}

void THexGrid_Frame::SwitchBytesPerRow(int bytesPerRow) {
  Dec_TB->setChecked(bytesPerRow == 10);
  Hex_TB->setChecked(bytesPerRow == 16);
  // Both values are compared, so a count stored by SetBytesPerRow but not yet laid out still
  // triggers the relayout.
  if (m_bytesPerRow == bytesPerRow && m_content.layout.BytesPerRow() == bytesPerRow) return;
  // The old layout and cell are saved before ApplyLayout so the cursor can be moved to the same
  // byte in the new layout. If CellKeepingByte finds no such cell, the cursor stays where the view
  // left it.
  const viewlogic::HexGridLayout before = m_content.layout;
  const viewlogic::GridCell saved = HexGrid->CurrentCell();
  m_bytesPerRow = bytesPerRow;
  ApplyLayout();
  if (const auto cell = viewlogic::CellKeepingByte(before, saved, m_content.layout)) {
    HexGrid->SelectCell(*cell);
  }
  Notify(viewlogic::HexGridCode::BytesPerRow, m_bytesPerRow);
}

void THexGrid_Frame::SetAsciiDown(bool down) {
  Ascii_TB->setChecked(down);
}

void THexGrid_Frame::AsciiCommand() {
  const viewlogic::GridCell saved = HexGrid->CurrentCell();
  m_showCharacters = Ascii_TB->isChecked();
  ApplyLayout();
  RepaintGrid();
  Notify(viewlogic::HexGridCode::BytesPerRow, m_content.layout.BytesPerRow());
  // The saved row and column are restored after the relayout.
  HexGrid->SelectCell(saved);
}

void THexGrid_Frame::CopyData() {
  const auto& mouse = m_content.mouse;
  const auto& range = m_content.range;
  // A complete mouse range takes precedence over the owner's range. An empty hex text leaves the
  // clipboard untouched.
  const std::string hex = mouse.IsComplete()
                              ? viewlogic::RangeHexText(m_content.data, mouse.First(), mouse.Last())
                              : viewlogic::RangeHexText(m_content.data, range.RangeStart(), range.RangeEnd());
  if (hex.empty()) return;
  QGuiApplication::clipboard()->setText(QString::fromLatin1(hex));
}

}  // namespace ui
