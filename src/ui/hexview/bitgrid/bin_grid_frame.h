#pragma once
// The bit view: a small toolbar, the bit grid and the selected bits as text. It
// lives inside the hex grid frame, which shows it for Show Binary.
#include <QWidget>

class QLabel;
class QLineEdit;
class QSpinBox;
class QToolButton;

namespace ui {

class TTsBinGrid;

class TBinGrid_Frame : public QWidget {
  Q_OBJECT

 public:
  explicit TBinGrid_Frame(QWidget* parent = nullptr);

  TTsBinGrid* Grid() { return TsBinGrid1; }
  // The selection field from the grid's selection, then the selection scrolled into view.
  void RefreshBits();
  // Run by the hex grid frame after showing this frame.
  void Initialise();

 signals:
  // Show Hex: the hex grid frame returns to its byte view, goes to
  // Grid()->BinGridSelPos() and reports that position as a user move.
  void ShowHexRequested();

 private:
  void HexGrid_TBClick();
  void ByteMode_TBClick();
  void StreamMode_TBClick();
  void Little_TBClick();
  void Big_TBClick();
  void Byte_SpinEditChange(int value);

  QToolButton* HexGrid_TB = nullptr;
  QToolButton* ByteMode_TB = nullptr;
  QToolButton* StreamMode_TB = nullptr;
  QToolButton* Little_TB = nullptr;
  QToolButton* Big_TB = nullptr;
  QSpinBox* Byte_SpinEdit = nullptr;
  TTsBinGrid* TsBinGrid1 = nullptr;
  QLabel* Selection_Label = nullptr;
  QLineEdit* Selection_Edit = nullptr;
};

}  // namespace ui
