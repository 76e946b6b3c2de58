#pragma once
// `TInputData_Form`: the decoder's input bytes in a hex grid, with the focused node's
// bytes highlighted. The result window is the grid's owner; the window passes the
// owner's requests on to its grid.
#include "ui/viewer/tool_window.h"

namespace ui {

class THexGrid_Frame;

class TInputData_Form : public TToolWindow {
  Q_OBJECT

 public:
  static constexpr int kDefaultWidth = 479;
  static constexpr int kDefaultHeight = 323;

  explicit TInputData_Form(QWidget* parent);

  THexGrid_Frame* Grid() const { return m_grid; }

 protected:
  void Closing() override;

 private:
  THexGrid_Frame* m_grid = nullptr;
};

}  // namespace ui
