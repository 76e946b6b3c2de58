#pragma once
// The hex grid frame: a byte string shown as hex rows with offsets, an optional
// character column, a status bar for the cursor byte and a toolbar; hosts the bit
// view. Hosts set data and options, then call ShowGrid; an owner synchronises it with
// a result tree through the tool notification.
#include <QWidget>
#include <cstdint>
#include <string>

#include "ui/hexview/hex_grid_content.h"
#include "viewlogic/hexgrid/owner_messages.h"
#include "viewlogic/hexgrid/status_texts.h"

class QTimer;
class QToolBar;
class QToolButton;

namespace ui {

class HexGridOwner;
class HexGridView;
class HexStatusBar;
class TBinGrid_Frame;

class THexGrid_Frame : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kToolbarHeight = 29;

  explicit THexGrid_Frame(QWidget* parent = nullptr);
  ~THexGrid_Frame() override;

  // Host settings, taken over by ShowGrid.
  void SetData(const std::string& hexText);
  const std::string& Data() const { return m_content.data; }
  void SetBytesPerRow(int bytesPerRow);
  int BytesPerRow() const { return m_bytesPerRow; }
  void SetShowCharacters(bool show);
  bool ShowCharacters() const { return m_showCharacters; }
  void SetNotifyOwner(bool notify) { m_notifyOwner = notify; }
  void SetHighlight(bool highlight);
  void SetRangeSelect(bool rangeSelect);
  void SetToolbarVisible(bool visible);
  void SetOwner(HexGridOwner* owner) { m_owner = owner; }
  // Hosts stop the wheel's delayed report when their window closes.
  void StopNotifyTimer();

  // The show operation: byte view, even data, options applied, grid laid out.
  void ShowGrid();

  // Toolbar commands; the input frame runs them from its own buttons too.
  void DecimalCommand();
  void HexCommand();
  void SetAsciiDown(bool down);
  void AsciiCommand();
  void CopyData();
  void ShowBinary(bool pressed);

  // Requests from the owner (HexGridCode GoTo, SetRange, Split and BitRange).
  void GoTo(int64_t byteIndex, bool move);
  void SetRange(viewlogic::RangeRequest request);
  void SetSplit(bool on);
  void SetBitRange(int firstBit, int64_t bitCount);

  // State for hosts and tests.
  viewlogic::GridCell CurrentCell() const;
  // Byte index under the cursor ((row - 1) * bytes per row + column - 1).
  int64_t CursorByteIndex() const;
  viewlogic::StatusTexts StatusValues() const { return m_status; }
  const viewlogic::HexRangeState& Range() const { return m_content.range; }
  const viewlogic::MouseRange& MouseSelection() const { return m_content.mouse; }
  const viewlogic::HexGridLayout& Layout() const { return m_content.layout; }
  bool NotifyPending() const { return m_notifyPending; }
  bool BinaryShown() const { return m_binaryShown; }
  HexGridView* Grid() const { return HexGrid; }
  HexStatusBar* StatusBar() const { return Hex_StatusBar; }
  // The bit view, or nullptr before the first Show Binary.
  TBinGrid_Frame* BinaryFrame() const { return m_binFrame; }

 private:
  void BuildToolbar();
  void ApplyLayout();
  void RefreshStatus();
  void RepaintGrid();
  void SwitchBytesPerRow(int bytesPerRow);
  void ReturnToByteView();
  void RefreshBitView();
  void ShowHexFromBits();

  // Sends a notification when an owner exists; 161, 164 and 165 only with notify owner.
  // False when the frame was deleted meanwhile.
  bool Notify(viewlogic::HexGridCode code, int64_t value);
  // 161 for the cursor byte, then 164.
  bool NotifyCursor();
  // Sends 161 for the cursor byte and 164 while notify pending is set.
  void ReportCursor(bool userMove);

  // Grid events.
  void HexGridAboutToSelect();
  void HexGridKeyUp();
  void HexGridMouseDown();
  void HexGridClick();
  void HexGridRightDown(viewlogic::GridCell cell);
  void HexGridMouseWheel();
  void SendNotifyTimerTimer();

  HexGridContent m_content;
  int m_bytesPerRow = 10;
  bool m_showCharacters = false;
  bool m_notifyOwner = false;
  bool m_toolbarVisible = true;
  bool m_binaryShown = false;
  bool m_notifyPending = false;
  HexGridOwner* m_owner = nullptr;
  viewlogic::StatusTexts m_status;

  QToolBar* ToolBar = nullptr;
  QToolButton* Dec_TB = nullptr;
  QToolButton* Hex_TB = nullptr;
  QToolButton* Ascii_TB = nullptr;
  QToolButton* Copy_TB = nullptr;
  QAction* m_copyAction = nullptr;
  QToolButton* Bin_TB = nullptr;
  HexGridView* HexGrid = nullptr;
  HexStatusBar* Hex_StatusBar = nullptr;
  QTimer* SendNotifyTimer = nullptr;
  TBinGrid_Frame* m_binFrame = nullptr;
};

}  // namespace ui
