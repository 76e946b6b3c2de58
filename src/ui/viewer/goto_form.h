#pragma once
// `TGoTo_Form`: the program's one go-to dialog. Each Goto Message command makes
// its window the target; the dialog stays open over that window until closed.
#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <string>

class QPushButton;
class QSpinBox;

namespace ui {

// What the dialog needs from the window it targets.
class GoToDialogTarget {
 public:
  virtual ~GoToDialogTarget() = default;
  // The window the dialog sits over.
  virtual QWidget& DialogOwner() = 0;
  // The highest number the field takes.
  virtual int32_t MessageCount() const = 0;
  // Goes to message `number`; the text of a box to show instead, empty when done.
  virtual std::string GoToNumber(int32_t number) = 0;
};

class TGoTo_Form : public QDialog {
  Q_OBJECT

 public:
  explicit TGoTo_Form(QWidget* parent = nullptr);

  // Targets `window` and shows the dialog over it: the field runs from 1 to the
  // window's top and shows 1.
  void OpenFor(GoToDialogTarget* window);
  // The window is closing: the dialog lets go of it, hides and goes back to `home`.
  void TargetClosing(const QWidget* window, QWidget* home);

  // The target; none once its window is gone.
  GoToDialogTarget* Target() const { return m_owner ? m_target : nullptr; }
  QSpinBox* NumberField() const { return m_number; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }

 private:
  void OkClicked();
  void NumberChanged(int value);

  GoToDialogTarget* m_target = nullptr;
  // The target's window: the target lives while it does.
  QPointer<QWidget> m_owner;
  int m_top = 1;
  QSpinBox* m_number = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace ui
