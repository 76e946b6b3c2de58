#pragma once
// The strip at the bottom of the input frames: a wide "Decode" and a "Help" button.
#include <QWidget>

class QPushButton;

namespace ui {

class ShellContext;

class TButton_Frame : public QWidget {
  Q_OBJECT
 public:
  explicit TButton_Frame(ShellContext& shell, QWidget* parent = nullptr);

  QPushButton* Decode_BitBtn() const { return m_decode; }
  QPushButton* Help_BitBtn() const { return m_help; }

  // Places the buttons and disables Decode; the embedding frame enables it.
  void LayoutButtons();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ShellContext& m_shell;
  void StretchDecode();

  QPushButton* m_decode;
  QPushButton* m_help;
};

}  // namespace ui
