#pragma once
// `TSearch_Form`: the search dialog of one result window. It keeps the options, the
// text and the history between shows; the window does the searching and marking.
#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "result/node_search.h"
#include "viewlogic/result/search_dialog_rules.h"
#include "viewlogic/result/search_history.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ui {

class TDecoderResult_Form;

class TSearch_Form : public QDialog {
  Q_OBJECT

 public:
  // `target` owns the dialog; the history lives in `registry`.
  TSearch_Form(TDecoderResult_Form& target, platform::Registry registry);

  // The Search command: caption, start position, history, enabling, then shown.
  void ShowForTarget();
  // One entry per additional column after the fixed three, unchecked.
  void SetAdditionalColumns(const std::vector<std::string>& titles);
  // The window closes: the history is written and the dialog hides.
  void CloseForWindow();

  // What the window's search reads.
  result::SearchQuery Query() const;
  bool Backward() const;
  bool MarkResult() const;
  bool ClearBefore() const;
  // Find Next is enabled again once a search has ended.
  void SearchEnded();
  // Hidden around the "End of Data reached !" box and shown again after it.
  void HideForMessage();
  void ShowAfterMessage();

  // Controls, for tests.
  QComboBox* SearchText() const { return m_text; }
  QRadioButton* ForwardButton() const { return m_forward; }
  QRadioButton* BackwardButton() const { return m_backward; }
  QCheckBox* MarkBox() const { return m_mark; }
  QCheckBox* ClearBeforeBox() const { return m_clearBefore; }
  QCheckBox* LongNameBox() const { return m_longName; }
  QListWidget* Columns() const { return m_columns; }
  QPushButton* LongNameButton() const { return m_getLongName; }
  QPushButton* CancelButton() const { return m_cancel; }
  QPushButton* FindNextButton() const { return m_findNext; }
  std::vector<std::string> History() const;
  bool MarkPending() const { return m_state.MarkPending(); }

  // Cancel, Escape, the close box and the window's close: the history is written.
  void reject() override;

 private:
  void BuildLayout();
  void TextChanged(const QString& text);
  void ColumnClicked();
  void MarkOrLongNameClicked();
  void FindNextClicked();
  void GetLongNameClicked();
  void ReadHistory();
  void WriteHistory();
  std::vector<bool> ColumnChecks() const;

  QPointer<TDecoderResult_Form> m_target;
  viewlogic::SearchHistoryStore m_history;
  viewlogic::SearchDialogState m_state;

  QComboBox* m_text = nullptr;
  QRadioButton* m_forward = nullptr;
  QRadioButton* m_backward = nullptr;
  QCheckBox* m_mark = nullptr;
  QCheckBox* m_clearBefore = nullptr;
  QListWidget* m_columns = nullptr;
  QCheckBox* m_longName = nullptr;
  QPushButton* m_getLongName = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_findNext = nullptr;
};

}  // namespace ui
