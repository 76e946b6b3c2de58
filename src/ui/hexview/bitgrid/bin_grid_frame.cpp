/*
 * Builds the bit view: toolbar buttons and a byte-count spin box set the mode, bit order and byte
 * count of the TTsBinGrid below, and a read-only field shows the selected bits. Every handler
 * except Show Hex changes the grid first and then calls RefreshBits. RefreshBits rewrites the
 * field from the grid's selection text and scrolls the selection into view, so both follow the
 * latest setting. Show Hex only emits ShowHexRequested for the owning frame to act on.
 */
#include "ui/hexview/bitgrid/bin_grid_frame.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ber/hex_text.h"
#include "ui/controls/colours.h"
#include "ui/controls/fonts.h"
#include "ui/controls/tool_button.h"
#include "ui/hexview/bitgrid/ts_bin_grid.h"
#include "viewlogic/bitgrid/bin_grid_navigation.h"

namespace ui {

namespace {

// Creates the button and appends it to the bar, so the toolbar shows the buttons in the order of
// these calls.
QToolButton* ToolButton(QToolBar* bar, const char* name, const QString& hint, ToolIconId icon, bool checkable) {
  QToolButton* button = MakeToolButton(bar, name, hint, icon, checkable);
  bar->addWidget(button);
  return button;
}

// Checking one button of the group unchecks the other. The first starts checked, matching the byte
// mode and little-endian kind the grid is given below. The group is a child of owner, so
// discarding the returned pointer leaves it owned.
QButtonGroup* ExclusivePair(QWidget* owner, QToolButton* first, QToolButton* second) {
  auto* group = new QButtonGroup(owner);
  group->setExclusive(true);
  group->addButton(first);
  group->addButton(second);
  first->setChecked(true);
  return group;
}

}  // namespace

TBinGrid_Frame::TBinGrid_Frame(QWidget* parent) : QWidget(parent) {
  setObjectName("BinGrid_Frame");
  auto* toolBar = new QToolBar(this);
  toolBar->setObjectName("BinGrid_ToolBar");
  toolBar->setIconSize(QSize(16, 16));
  HexGrid_TB = ToolButton(toolBar, "HexGrid_TB", "Show Hex", ToolIconId::ShowHex, false);
  toolBar->addSeparator();
  ByteMode_TB = ToolButton(toolBar, "ByteMode_TB", "Byte Mode", ToolIconId::ByteMode, true);
  StreamMode_TB = ToolButton(toolBar, "StreamMode_TB", "Stream Mode", ToolIconId::StreamMode, true);
  ExclusivePair(this, ByteMode_TB, StreamMode_TB);
  toolBar->addSeparator();
  Little_TB = ToolButton(toolBar, "Little_TB", "Little Endian", ToolIconId::LittleEndian, true);
  Big_TB = ToolButton(toolBar, "Big_TB", "Big Endian", ToolIconId::BigEndian, true);
  ExclusivePair(this, Little_TB, Big_TB);
  toolBar->addSeparator();
  Byte_SpinEdit = new QSpinBox(toolBar);
  Byte_SpinEdit->setObjectName("Byte_SpinEdit");
  // The range is 1 to 4 bytes. The start value 1 matches SetBinGridBytes(1) below, so the spin box
  // and the grid agree before any change.
  Byte_SpinEdit->setRange(1, 4);
  Byte_SpinEdit->setValue(1);
  toolBar->addWidget(Byte_SpinEdit);
  auto* bytesLabel = new QLabel(" byte(s)", toolBar);
  toolBar->addWidget(bytesLabel);

  TsBinGrid1 = new TTsBinGrid(this);
  TsBinGrid1->setObjectName("TsBinGrid1");
  TsBinGrid1->SetBinGridBytes(1);
  // With boSelect off, clicks and Shift moves in the grid move the cursor but make no selection.
  // The only selection is the one set through the SetBinGridSel calls.
  TsBinGrid1->SetBinGridOptions({.boHexCol = true, .boSelect = false, .boDecimal = true});
  TsBinGrid1->SetBinGridMode(viewlogic::BinGridMode::gmByte);
  TsBinGrid1->SetBinGridSelKind(viewlogic::BinGridSelKind::skLittle);
  TsBinGrid1->SetBinGridSelColor(ToQColor(viewlogic::palette::kLightRed));
  TsBinGrid1->SetBinGridSelFontColor(Qt::black);

  Selection_Label = new QLabel("Selection", this);
  Selection_Label->setObjectName("Selection_Label");
  QPalette labelPalette = Selection_Label->palette();
  labelPalette.setColor(QPalette::WindowText, ToQColor(viewlogic::palette::kNavy));
  Selection_Label->setPalette(labelPalette);
  Selection_Edit = new QLineEdit(this);
  Selection_Edit->setObjectName("Selection_Edit");
  Selection_Edit->setReadOnly(true);
  Selection_Edit->setFont(FixedFont(9));
  QPalette editPalette = Selection_Edit->palette();
  // The read-only field draws with the palette's tooltip base and text colours instead of the
  // usual edit colours.
  editPalette.setColor(QPalette::Base, editPalette.color(QPalette::ToolTipBase));
  editPalette.setColor(QPalette::Text, editPalette.color(QPalette::ToolTipText));
  Selection_Edit->setPalette(editPalette);

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(4, 2, 10, 2);  // the field keeps 10 pixels from the right edge
  bottom->addWidget(Selection_Label);
  bottom->addWidget(Selection_Edit, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar);
  layout->addWidget(TsBinGrid1, 1);
  layout->addLayout(bottom);

  // These connect to clicked, not toggled, so setChecked calls made in code, such as the one in
  // StreamMode_TBClick, run no handler.
  connect(HexGrid_TB, &QToolButton::clicked, this, &TBinGrid_Frame::HexGrid_TBClick);
  connect(ByteMode_TB, &QToolButton::clicked, this, &TBinGrid_Frame::ByteMode_TBClick);
  connect(StreamMode_TB, &QToolButton::clicked, this, &TBinGrid_Frame::StreamMode_TBClick);
  connect(Little_TB, &QToolButton::clicked, this, &TBinGrid_Frame::Little_TBClick);
  connect(Big_TB, &QToolButton::clicked, this, &TBinGrid_Frame::Big_TBClick);
  // valueChanged fires on each step and each typed change, and every one sets the grid's byte
  // count and refreshes.
  connect(Byte_SpinEdit, &QSpinBox::valueChanged, this, &TBinGrid_Frame::Byte_SpinEditChange);
}

void TBinGrid_Frame::RefreshBits() {
  // The selection text holds only 0 and 1, plus the '.' given to GroupRight, so Latin-1 is enough
  // for the conversion.
  const std::string text = ber::GroupRight(TsBinGrid1->SelectionText(), 4, '.');
  Selection_Edit->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  // Setting the current cell to the first row and then to the last row scrolls each into view in
  // turn. When the range is taller than the view, the last row wins, and the cursor ends on that
  // row in its old column.
  const viewlogic::BinGridScrollRows rows = viewlogic::RefreshBitsScrollRows(
      TsBinGrid1->BinGridSelPos(), TsBinGrid1->BinGridBytes(), TsBinGrid1->VisibleRowCount(), TsBinGrid1->RowCount());
  TsBinGrid1->SetCurrentCell(rows.first, TsBinGrid1->CurrentCol());
  TsBinGrid1->SetCurrentCell(rows.last, TsBinGrid1->CurrentCol());
}

// The scroll in RefreshBits depends on VisibleRowCount, which comes from the viewport height, so
// it only makes sense once the frame is shown and sized.
void TBinGrid_Frame::Initialise() {
  RefreshBits();
}

void TBinGrid_Frame::HexGrid_TBClick() {
  emit ShowHexRequested();
}

void TBinGrid_Frame::ByteMode_TBClick() {
  TsBinGrid1->SetBinGridMode(viewlogic::BinGridMode::gmByte);
  RefreshBits();
}

// Stream mode forces the big-endian kind and checks Big_TB to match. The exclusive group unchecks
// Little_TB, and since setChecked emits no clicked, Big_TBClick does not run again.
void TBinGrid_Frame::StreamMode_TBClick() {
  TsBinGrid1->SetBinGridMode(viewlogic::BinGridMode::gmStream);
  TsBinGrid1->SetBinGridSelKind(viewlogic::BinGridSelKind::skBig);
  Big_TB->setChecked(true);
  RefreshBits();
}

void TBinGrid_Frame::Little_TBClick() {
  TsBinGrid1->SetBinGridSelKind(viewlogic::BinGridSelKind::skLittle);
  RefreshBits();
}

void TBinGrid_Frame::Big_TBClick() {
  TsBinGrid1->SetBinGridSelKind(viewlogic::BinGridSelKind::skBig);
  RefreshBits();
}

void TBinGrid_Frame::Byte_SpinEditChange(int value) {
  TsBinGrid1->SetBinGridBytes(value);
  RefreshBits();
}

}  // namespace ui
