#pragma once
// `TFilter_Form`: the dialog that edits the ten filters of one result window. Every edit
// goes straight into the window's filter slots; OK and Cancel only close the dialog.
//
// The window owns the dialog: it keeps it as a member and deletes it with itself. The
// dialog has no Qt parent, so that it is a top-level window of its own and not one that
// stays above the window or closes with it.
#include <QDialog>
#include <QPointer>
#include <string>

#include "result/filter_file.h"
#include "result/filters.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolButton;
class QTreeWidget;

namespace ui {

class ShellContext;

// What the dialog needs from its result window.
class FilterDialogTarget {
 public:
  virtual ~FilterDialogTarget() = default;
  virtual result::FilterSet& Filters() = 0;
  // The long-names dialog over `over`; empty unless a name was chosen.
  virtual std::string ChooseLongName(QWidget* over) = 0;
  // DialogActive of the shell's process-wide flags.
  virtual void SetDialogActive(bool on) = 0;
  // The program-wide starting tab (0..9), kept between dialogs.
  virtual int& FilterStartTab() = 0;
};

class TFilter_Form : public QDialog {
  Q_OBJECT

 public:
  // `owner` is the window the dialog is centred over, not its parent; its boxes, file
  // dialogs and help come from `shell`.
  TFilter_Form(ShellContext& shell, QWidget* owner, FilterDialogTarget& target);

  // Shows the dialog modally; DialogActive is on while it is open.
  void Execute();
  // Execute up to its wait: DialogActive on, the start tab and its data shown, the
  // dialog centred over its owner.
  void Prepare();

  const std::string& FileName() const { return m_fileName; }
  void SetFileName(const std::string& fileName) { m_fileName = fileName; }

  // Reads the filter file into the window's filters; a non-empty file name becomes part
  // of the caption. The caller shows the message of a file that could not be used.
  result::FilterFileStatus ReadFile();

  // The window's document brought other additional columns: one criterion tab and one
  // definitions row per criterion again.
  void CriteriaChanged();

  // Controls, for tests.
  QTabBar* FilterTabs() const { return m_filterTabs; }
  QTabBar* CriterionTabs() const { return m_criterionTabs; }
  QLineEdit* PatternEdit() const { return m_pattern; }
  QCheckBox* NotFilterBox() const { return m_notFilter; }
  QComboBox* LinkCombo() const { return m_link; }
  QTreeWidget* Definitions() const { return m_definitions; }
  QToolButton* LoadButton() const { return m_load; }
  QToolButton* SaveButton() const { return m_save; }
  QToolButton* LongNameButton() const { return m_longName; }
  QToolButton* ResetButton() const { return m_reset; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }
  QPushButton* HelpButton() const { return m_help; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildLayout();
  void BuildCriteria();
  int FilterIndex() const;
  std::size_t CriterionIndex() const;
  result::FilterSlot& CurrentSlot();
  void ShowFilter(int n);
  void ShowData();
  void RedrawTabs();
  void UpdateDefinitions();
  void UpdateLinkEnabled();
  void PatternEdited(const QString& text);
  void NotFilterToggled(bool on);
  void LinkChosen(int index);
  void DefinitionClicked();
  void LongNameClicked();
  void LoadClicked();
  void SaveClicked();
  void ResetClicked();

  ShellContext& m_shell;
  QPointer<QWidget> m_owner;
  FilterDialogTarget& m_target;
  std::string m_fileName;

  QToolButton* m_load = nullptr;
  QToolButton* m_save = nullptr;
  QToolButton* m_longName = nullptr;
  QToolButton* m_reset = nullptr;
  QTabBar* m_filterTabs = nullptr;
  QTabBar* m_criterionTabs = nullptr;
  QLineEdit* m_pattern = nullptr;
  QCheckBox* m_notFilter = nullptr;
  QComboBox* m_link = nullptr;
  QTreeWidget* m_definitions = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_help = nullptr;
};

}  // namespace ui
