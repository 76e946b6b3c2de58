// The hex grid frame's side of the tool notification: requests from the owner,
// notifications to it, and the cursor reports of the grid's events.
#include <QPointer>
#include <QTimer>

#include "ui/hexview/hex_grid_frame.h"
#include "ui/hexview/hex_grid_owner.h"
#include "ui/hexview/hex_grid_view.h"
#include "viewlogic/hexgrid/owner_messages.h"

namespace ui {

using viewlogic::HexGridCode;

bool THexGrid_Frame::Notify(HexGridCode code, int64_t value) {
  if (!m_owner) return true;
  const bool ownerRequest = code != HexGridCode::BytesPerRow;
  if (ownerRequest && !m_notifyOwner) return true;
  // The owner's handler may close its window and free the grid; the grid returns to the
  // event loop right after, so the owner's changes are painted without a pump here.
  const QPointer<THexGrid_Frame> self(this);
  m_owner->HexGridNotify(code, value);
  return !self.isNull();
}

bool THexGrid_Frame::NotifyCursor() {
  return Notify(HexGridCode::GoTo, CursorByteIndex()) && Notify(HexGridCode::Split, 0);
}

void THexGrid_Frame::ReportCursor(bool userMove) {
  HexGrid->setEnabled(false);
  if (m_notifyPending && !NotifyCursor()) return;
  m_notifyPending = false;
  HexGrid->setEnabled(true);
  if (userMove) HexGrid->setFocus(Qt::OtherFocusReason);
}

void THexGrid_Frame::GoTo(int64_t byteIndex, bool move) {
  if (!Notify(HexGridCode::Split, 0)) return;
  const viewlogic::GridCell target = m_content.range.GoTo(byteIndex, m_content.layout);
  if (move && !HexGrid->isHidden()) HexGrid->SelectCell(target);
  RepaintGrid();
}

void THexGrid_Frame::SetRange(viewlogic::RangeRequest request) {
  m_content.range.SetRange(request);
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
  if (!NotifyCursor()) return;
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
  NotifyCursor();
}

}  // namespace ui
