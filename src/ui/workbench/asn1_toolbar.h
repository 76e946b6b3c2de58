#pragma once
// The toolbar strip of the ASN.1 input frame: flat 23 x 22 buttons laid out from
// the left and, for the last four, from the right edge.
#include <QWidget>
#include <vector>

class QToolButton;
class QFrame;

namespace ui {

class Asn1Toolbar : public QWidget {
  Q_OBJECT
 public:
  explicit Asn1Toolbar(QWidget* parent = nullptr);

  QToolButton* Text_TB;
  QToolButton* Format_TB;
  QToolButton* Grid_TB;
  QToolButton* Dec_TB;
  QToolButton* Hex_TB;
  QToolButton* Ascii_TB;
  QToolButton* pmiPaste;
  QToolButton* Clear_TB;
  QToolButton* OpenResult_TB;
  QToolButton* OpenBer_TB;
  QToolButton* Setting_TB;
  QToolButton* Help_TB;
  QToolButton* About_TB;
  QToolButton* Exit_TB;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayoutControls();

  std::vector<QWidget*> m_leftGroup;   // buttons and separators, left to right
  std::vector<QWidget*> m_rightGroup;  // right to left, from Exit_TB
};

}  // namespace ui
