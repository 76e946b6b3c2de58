#pragma once
// `TSearch_Form`: the search dialog of one result window. It keeps the options, the
// text and the history between shows; its target does the searching and marking.
#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "result/node_search.h"
#include "viewlogic/result/search_dialog_rules.h"
#include "viewlogic/result/search_history.h"
#include "viewlogic/result/search_presenter.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ui {

// What the dialog needs from its result window.
class SearchDialogTarget {
 public:
  virtual ~SearchDialogTarget() = default;
  // The window the dialog belongs to and is centred over.
  virtual QWidget& DialogOwner() = 0;
  virtual int SlotIndex() const = 0;
  // The window is closing: the dialog does nothing more with it.
  virtual bool Closing() const = 0;
  // DialogActive of the shell's process-wide flags.
  virtual void SetDialogActive(bool on) = 0;
  // The dialog shows: the search continues from the focused node.
  virtual void SearchShown() = 0;
  // The three calls below come only while Closing is false; each may process events.
  // Marks every hit of the request.
  virtual void MarkHits(const viewlogic::SearchRequest& request) = 0;
  // Finds and selects the next hit; what it found, for the dialog to report.
  virtual viewlogic::SearchStep FindNext(const viewlogic::SearchRequest& request) = 0;
  // The end-of-data box was closed: the window comes to the front again.
  virtual void EndOfDataShown() = 0;
  virtual void RefreshCounts() = 0;
  // The long-names dialog over `over`; empty unless a name was chosen.
  virtual std::string ChooseLongName(QWidget* over) = 0;
};

class TSearch_Form : public QDialog {
  Q_OBJECT

 public:
  // `target` owns the dialog, as the parent of it; the history lives in `registry`.
  TSearch_Form(SearchDialogTarget& target, platform::Registry registry);

  // The Search command: caption, start position, history, enabling, then shown.
  void ShowForTarget();
  // One entry per additional column after the fixed three, unchecked.
  void SetAdditionalColumns(const std::vector<std::string>& titles);
  // The window closes: the history is written and the dialog hides.
  void CloseForWindow();

  // The search the options ask for.
  viewlogic::SearchRequest Request() const;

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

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

  SearchDialogTarget& m_target;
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
