#pragma once
// The direct-mode input frame: a message type, the message as hex text in an editor or
// a read-only hex grid, and the button bar. Its rules live in the Qt-free presenter;
// the frame forwards the user's actions there and shows the resulting state.
#include <QWidget>
#include <cstdint>
#include <string>

#include "ui/workbench/direct_frame_host.h"
#include "viewlogic/workbench/direct_frame_presenter.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QStackedLayout;
class QToolButton;

namespace ui {

class TButton_Frame;
class THexGrid_Frame;

class TDirect_Frame : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinimumWidth = 420;
  // The message list ends this far from the right edge of its group.
  static constexpr int kMessageRightGap = 10;

  explicit TDirect_Frame(DirectFrameHost& host, QWidget* parent = nullptr);

  void TextModeCommand();
  void GridModeCommand();
  void DecimalCommand();
  void HexCommand();
  void AsciiCommand();
  void FormatCommand();
  void PasteCommand();
  void ClearCommand();

  // The message text the frame holds: the editor's, or all of a large paste.
  const std::string& DataText() const { return m_presenter.DataText(); }
  const viewlogic::DirectFramePresenter& Presenter() const { return m_presenter; }

  QGroupBox* MainDataGroup() const { return m_mainData; }
  QLabel* MainDataValue(const QString& caption) const;
  QGroupBox* MessageGroup() const { return m_messageGroup; }
  QComboBox* Message_CB() const { return m_messageCombo; }
  QGroupBox* DataGroup() const { return m_dataGroup; }
  QPlainTextEdit* Data_Memo() const { return m_dataMemo; }
  THexGrid_Frame* HexGrid_Frame() const { return m_hexGrid; }
  TButton_Frame* ButtonFrame() const { return m_buttons; }

  // The toolbar, left to right.
  QToolButton* Text_TB = nullptr;
  QToolButton* Format_TB = nullptr;
  QToolButton* Grid_TB = nullptr;
  QToolButton* Dec_TB = nullptr;
  QToolButton* Hex_TB = nullptr;
  QToolButton* Ascii_TB = nullptr;
  QToolButton* Paste_TB = nullptr;
  QToolButton* Clear_TB = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildMainData();
  QWidget* BuildMessage();
  QWidget* BuildData();
  void EditorChanged();
  void MessageChosen(int index);
  // Copies the presenter's state to the widgets.
  void ShowState();
  void ShowGrid();
  void PlaceMessageList();

  DirectFrameHost& m_host;
  viewlogic::DirectFramePresenter m_presenter;
  std::uint64_t m_shownEditorVersion = 0;

  QGroupBox* m_mainData = nullptr;
  QGroupBox* m_messageGroup = nullptr;
  QComboBox* m_messageCombo = nullptr;
  QGroupBox* m_dataGroup = nullptr;
  QPlainTextEdit* m_dataMemo = nullptr;
  THexGrid_Frame* m_hexGrid = nullptr;
  QStackedLayout* m_dataStack = nullptr;
  TButton_Frame* m_buttons = nullptr;
};

}  // namespace ui
