/*
 * Hosts a hex grid frame as the content of an input-data tool window, and stops the grid's notify
 * timer when the window closes.
 */
#include "ui/viewer/input_data_form.h"

#include "ui/hexview/hex_grid_frame.h"

namespace ui {

TInputData_Form::TInputData_Form(QWidget* parent)
    : TToolWindow(viewlogic::ToolKind::InputData, QStringLiteral("Input Data"), viewlogic::HelpContext::InputDataWindow,
                  parent) {
  setObjectName(QStringLiteral("InputData_Form"));
  m_grid = new THexGrid_Frame(this);
  m_grid->setObjectName(QStringLiteral("InputHexGrid"));
  setWidget(m_grid);
  resize(kDefaultWidth, kDefaultHeight);
}

void TInputData_Form::Closing() {
  m_grid->StopNotifyTimer();
}

}  // namespace ui
