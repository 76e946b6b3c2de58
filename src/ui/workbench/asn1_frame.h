#pragma once
// The ASN.1 input frame: the data-stream page (hex text in a memo or a read-only
// hex grid), the value page, the program's toolbar and the Decode button. The rules
// are the input-frame presenter's; the frame forwards each action and shows its state.
#include <QWidget>

#include "ui/workbench/asn1_frame_host.h"
#include "viewlogic/workbench/input_frame_presenter.h"

class QPlainTextEdit;
class QTabWidget;

namespace ui {

class Asn1Toolbar;
class Asn1ValuePage;
class TButton_Frame;
class THexGrid_Frame;

class TASN1_Frame : public QWidget {
  Q_OBJECT
 public:
  enum Page { DataStreamPage = 0, ValuePage = 1 };

  explicit TASN1_Frame(Asn1FrameHost& host, QWidget* parent = nullptr);

  // Start state: data-stream page, text mode, empty memos, "Boolean", Decimal.
  void Initialise();

  void TextModeCommand();
  void GridModeCommand();
  void DecimalCommand();
  void HexCommand();
  void AsciiCommand();
  void FormatCommand();
  void PasteCommand();
  void ClearCommand();
  void DecodeCommand();
  void OpenResultCommand();
  void OpenBerFileCommand();
  // Opens a file as the user holds it: a result document as a result, anything else
  // as BER data decoded at once. False when it was not opened (the user was told).
  bool OpenFile(const QString& path);
  void SettingsCommand();

  Asn1Toolbar* Toolbar() const { return m_toolbar; }
  QTabWidget* PageControl() const { return m_pages; }
  QPlainTextEdit* Data_Memo() const { return m_dataMemo; }
  THexGrid_Frame* HexGrid_Frame() const { return m_hexGrid; }
  Asn1ValuePage* ValuePageWidget() const { return m_valuePage; }
  TButton_Frame* ButtonFrame() const { return m_buttons; }
  bool IsGridMode() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void DataChanged();
  void PageChanged(int index);
  void DecodeDataStream();
  // The toolbar, the Decode button and the data page's view as the presenter has them.
  void ShowState();
  // Reads the memo's text into the grid and shows it.
  void ShowGrid();

  Asn1FrameHost& m_host;
  viewlogic::InputFramePresenter m_presenter{viewlogic::InputFrameKind::Asn1};
  Asn1Toolbar* m_toolbar;
  QTabWidget* m_pages;
  QWidget* m_dataPage;
  QPlainTextEdit* m_dataMemo;
  THexGrid_Frame* m_hexGrid;
  Asn1ValuePage* m_valuePage;
  TButton_Frame* m_buttons;
};

}  // namespace ui
