#pragma once
// The value page: seven converter choices, the input memo and the result memo.
#include <QWidget>

#include "viewlogic/workbench/value_page.h"

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace ui {

class Asn1ValuePage : public QWidget {
  Q_OBJECT
 public:
  explicit Asn1ValuePage(QWidget* parent = nullptr);

  QPlainTextEdit* Input_Edit() const { return m_input; }
  QPlainTextEdit* Output_Memo() const { return m_output; }
  QRadioButton* ConverterButton(viewlogic::ValueConverter converter) const;

  viewlogic::ValueConverter SelectedConverter() const;
  void SelectConverter(viewlogic::ValueConverter converter);

  // Runs the selected converter on the input; an empty input leaves the output as it is.
  void Decode();
  // Both memo panels are this wide.
  void SetPanelWidth(int width);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayoutPanels();

  QButtonGroup* m_converters;
  QLabel* m_inputLabel;
  QLabel* m_resultLabel;
  QWidget* m_inputPanel;
  QWidget* m_outputPanel;
  QPlainTextEdit* m_input;
  QPlainTextEdit* m_output;
  int m_panelWidth = 0;
};

}  // namespace ui
