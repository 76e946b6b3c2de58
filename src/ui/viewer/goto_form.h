#pragma once
// `TGoTo_Form`: the program's one go-to dialog. Each Goto Message command makes
// its window the target; the dialog stays open over that window until closed.
#include <QDialog>
#include <QPointer>

class QPushButton;
class QSpinBox;

namespace ui {

class TDecoderResult_Form;

class TGoTo_Form : public QDialog {
  Q_OBJECT

 public:
  explicit TGoTo_Form(QWidget* parent = nullptr);

  // Targets `window` and shows the dialog over it: the field runs from 1 to the
  // window's message count and shows 1.
  void OpenFor(TDecoderResult_Form* window);
  // The target is closing: the dialog lets go of it, hides and goes back to `home`.
  void TargetClosing(const TDecoderResult_Form* window, QWidget* home);

  TDecoderResult_Form* Target() const { return m_target; }
  QSpinBox* NumberField() const { return m_number; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* CancelButton() const { return m_cancel; }

 private:
  void OkClicked();
  void NumberChanged(int value);

  QPointer<TDecoderResult_Form> m_target;
  int m_top = 1;
  QSpinBox* m_number = nullptr;
  QPushButton* m_ok = nullptr;
  QPushButton* m_cancel = nullptr;
};

}  // namespace ui
