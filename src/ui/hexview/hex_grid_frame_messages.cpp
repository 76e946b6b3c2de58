// The hex grid frame's side of the tool notification: messages from the owner,
// notifications to it, and the cursor reports of the grid's events.
#include <QCoreApplication>
#include <QTimer>

#include "ui/hexview/hex_grid_frame.h"
#include "ui/hexview/hex_grid_owner.h"
#include "ui/hexview/hex_grid_view.h"
#include "viewlogic/hexgrid/owner_messages.h"

namespace ui {

using viewlogic::HexGridCode;

void THexGrid_Frame::Notify(HexGridCode code, int32_t value) {
  if (!m_owner) return;
  const bool ownerRequest = code != HexGridCode::BytesPerRow;
  if (ownerRequest && !m_notifyOwner) return;
  m_owner->HexGridNotify(code, value);
  if (ownerRequest) QCoreApplication::processEvents();
}

void THexGrid_Frame::ReportCursor(bool userMove) {
  HexGrid->setEnabled(false);
  if (m_notifyPending) {
    Notify(HexGridCode::GoTo, static_cast<int32_t>(CursorByteIndex()));
    Notify(HexGridCode::Split, 0);
  }
  m_notifyPending = false;
  HexGrid->setEnabled(true);
  if (userMove) HexGrid->setFocus(Qt::OtherFocusReason);
}

void THexGrid_Frame::HandleOwnerMessage(uint32_t wParam, int32_t lParam) {
  const viewlogic::ToolMessage message{wParam, lParam};
  switch (static_cast<HexGridCode>(viewlogic::MessageCode(wParam))) {
    case HexGridCode::GoTo: {
      const auto request = viewlogic::ReadGoTo(message);
      GoTo(request.byteIndex, request.move);
      return;
    }
    case HexGridCode::SetRange: {
      const auto request = viewlogic::ReadRange(message);
      SetRange(request.flags, request.lengthOctets, request.totalLength);
      return;
    }
    case HexGridCode::Split:
      SetSplit(viewlogic::ReadSplitOn(message));
      return;
    case HexGridCode::BitRange: {
      const auto request = viewlogic::ReadBitRange(message);
      SetBitRange(request.firstBit, request.bitCount);
      return;
    }
    case HexGridCode::BytesPerRow:
      return;
  }
}

void THexGrid_Frame::GoTo(int32_t byteIndex, bool move) {
  Notify(HexGridCode::Split, 0);
  const viewlogic::GridCell target = m_content.range.GoTo(byteIndex, m_content.layout);
  if (move && !HexGrid->isHidden()) HexGrid->SelectCell(target);
  RepaintGrid();
}

void THexGrid_Frame::SetRange(uint16_t flags, uint16_t lengthOctets, uint16_t totalLength) {
  m_content.range.SetRange(viewlogic::RangeRequest{flags, lengthOctets, totalLength});
  if (HexGrid->isHidden()) {
    RefreshBitView();
    return;
  }
  RepaintGrid();
}

void THexGrid_Frame::SetSplit(bool on) {
  if (!m_content.range.SetSplit(on)) return;
  // Split went on and the last range request was applied again.
  if (HexGrid->isHidden()) {
    RefreshBitView();
    return;
  }
  RepaintGrid();
}

void THexGrid_Frame::HexGridAboutToSelect() {
  if (!m_notifyPending) return;
  Notify(HexGridCode::GoTo, static_cast<int32_t>(CursorByteIndex()));
  Notify(HexGridCode::Split, 0);
  m_notifyPending = false;
}

void THexGrid_Frame::HexGridKeyUp() {
  m_notifyPending = true;
  ReportCursor(true);
}

void THexGrid_Frame::HexGridMouseDown() {
  m_notifyPending = true;
  ReportCursor(true);
  m_content.mouse.Clear();
  RepaintGrid();
}

void THexGrid_Frame::HexGridClick() {
  ReportCursor(true);
}

void THexGrid_Frame::HexGridRightDown(viewlogic::GridCell cell) {
  if (!m_content.rangeSelect || !m_content.layout.HoldsByte(cell)) return;
  HexGrid->SelectCell(cell);
  m_content.mouse.Click(m_content.layout.IndexAt(cell));
  if (m_content.mouse.IsComplete()) m_content.range.SetLengthShown(m_content.mouse.Length());
  RepaintGrid();
}

void THexGrid_Frame::HexGridMouseWheel() {
  SendNotifyTimer->start();
}

void THexGrid_Frame::StopNotifyTimer() {
  SendNotifyTimer->stop();
}

void THexGrid_Frame::SendNotifyTimerTimer() {
  SendNotifyTimer->stop();
  m_notifyPending = true;
  Notify(HexGridCode::GoTo, static_cast<int32_t>(CursorByteIndex()));
  Notify(HexGridCode::Split, 0);
}

}  // namespace ui
