#pragma once
// `TSaveDialog_Form`: the Save command's options, "Save Decoder Result". The
// "Messages" choice is offered as the counts allow; the whole document is saved
// whichever is chosen.
#include <QDialog>
#include <array>

#include "viewlogic/result/save_rules.h"

class QRadioButton;
class QPushButton;

namespace ui {

class ShellContext;

class TSaveDialog_Form : public QDialog {
  Q_OBJECT

 public:
  explicit TSaveDialog_Form(ShellContext& shell, QWidget* parent = nullptr);

  // Enables and selects the "Messages" choices.
  void Prepare(const viewlogic::SaveScopeChoice& choice);
  viewlogic::SaveScope Scope() const;

  QRadioButton* ScopeButton(viewlogic::SaveScope scope) const { return m_scope[static_cast<std::size_t>(scope)]; }
  QRadioButton* XmlButton() const { return m_xml; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }
  QPushButton* HelpButton() const { return m_help; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  ShellContext& m_shell;
  std::array<QRadioButton*, 4> m_scope{};
  QRadioButton* m_xml = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
  QPushButton* m_help = nullptr;
};

}  // namespace ui
