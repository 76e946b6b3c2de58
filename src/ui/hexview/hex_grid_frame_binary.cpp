// The hex grid frame's bit view: Show Binary swaps the byte view for the bit grid
// frame over the same data; Show Hex there swaps back.
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "result/highlight_flags.h"
#include "ui/hexview/bitgrid/bin_grid_frame.h"
#include "ui/hexview/bitgrid/ts_bin_grid.h"
#include "ui/hexview/hex_grid_frame.h"
#include "ui/hexview/hex_grid_view.h"
#include "ui/hexview/hex_status_bar.h"
#include "viewlogic/hexgrid/owner_messages.h"

namespace ui {

void THexGrid_Frame::ShowBinary(bool pressed) {
  Bin_TB->setChecked(pressed);
  if (!pressed) {
    ReturnToByteView();
    return;
  }
  m_binaryShown = true;
  HexGrid->hide();
  for (QToolButton* button : {Dec_TB, Hex_TB, Ascii_TB, Copy_TB}) button->setEnabled(false);
  ToolBar->hide();
  Hex_StatusBar->hide();
  m_binFrame->show();
  m_binFrame->Grid()->SetValue(m_content.data);
  RefreshBitView();
  m_binFrame->Initialise();
}

void THexGrid_Frame::ReturnToByteView() {
  m_binaryShown = false;
  m_binFrame->hide();
  ToolBar->setVisible(m_toolbarVisible);
  Hex_StatusBar->show();
  HexGrid->show();
  for (QToolButton* button : {Dec_TB, Hex_TB, Ascii_TB, Copy_TB}) button->setEnabled(true);
  Bin_TB->setChecked(false);
}

void THexGrid_Frame::RefreshBitView() {
  if (!m_binaryShown) return;
  TTsBinGrid* grid = m_binFrame->Grid();
  const auto& range = m_content.range;
  if (range.Flags() & result::kHasChildrenFlag) {
    grid->SetBinGridSelCount(0);
  } else {
    grid->SetBinGridSelPos(static_cast<int>(range.FirstContentByte()));
    if (!Notify(viewlogic::HexGridCode::BitRange, 0)) return;
  }
  m_binFrame->RefreshBits();
}

void THexGrid_Frame::SetBitRange(int firstBit, int64_t bitCount) {
  if (!m_binaryShown) return;
  TTsBinGrid* grid = m_binFrame->Grid();
  grid->SetBinGridSelStart(firstBit);
  grid->SetBinGridSelCount(static_cast<int>(std::clamp<int64_t>(bitCount, 0, INT32_MAX)));
  m_binFrame->RefreshBits();
}

void THexGrid_Frame::ShowHexFromBits() {
  ReturnToByteView();
  GoTo(m_binFrame->Grid()->BinGridSelPos(), true);
  m_notifyPending = true;
  ReportCursor(true);
}

}  // namespace ui
