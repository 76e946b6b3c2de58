#pragma once
// The program's one dialog for picking a parameter's long name ("Rec.callingNumber") from the
// tree of all name paths of a result document. The tree is built for the paths it is given
// and kept while the same paths ask again unchanged.
#include <QDialog>
#include <string>

#include "viewlogic/result/long_name_source.h"
#include "viewlogic/result/long_name_tree.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace result {
class NamePaths;
}

namespace ui {

class TFilterName_Form : public QDialog {
  Q_OBJECT

 public:
  explicit TFilterName_Form(QWidget* parent = nullptr);

  // The next Choose builds the tree again from the paths it is given.
  void MarkNotBuilt();

  // Shows the dialog modally over owner; the chosen long name, empty unless accepted.
  std::string Choose(QWidget* owner, const result::NamePaths& paths);

  // Choose up to its wait: empties the field and the result, builds the tree unless it was
  // built from these paths as they are, and centres the dialog over owner (over the parent
  // without one).
  void Prepare(QWidget* owner, const result::NamePaths& paths);

  // The long name taken by OK or a double click; empty after Cancel or without a current node.
  const std::string& Result() const { return m_result; }

  bool IsBuilt() const { return m_source.Built(); }

  QTreeWidget* Tree() const { return m_treeWidget; }
  QLineEdit* LongnameEdit() const { return m_longnameEdit; }
  QWidget* Panel() const { return m_panel; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }
  QToolButton* ExpandButton() const { return m_expand; }
  QToolButton* CollapseButton() const { return m_collapse; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build(const result::NamePaths& paths);
  void CentreOver(QWidget* owner);
  void LayOutPanel();
  void ShowLongName(QTreeWidgetItem* item);
  void TakeCurrent();
  void SetImage(QTreeWidgetItem* item);
  void Recolour();
  void Colour(QTreeWidgetItem* item, bool highlighted);

  viewlogic::LongNameTree m_tree;
  viewlogic::LongNameSource m_source;
  std::string m_result;
  // The node painted in the selected colours, which hold only while the tree has the focus.
  QTreeWidgetItem* m_highlighted = nullptr;

  QToolButton* m_expand = nullptr;
  QToolButton* m_collapse = nullptr;
  QTreeWidget* m_treeWidget = nullptr;
  QWidget* m_panel = nullptr;
  QLineEdit* m_longnameEdit = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace ui
