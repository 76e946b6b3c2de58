// The window's side of the go-to dialog: the presenter says where a number leads.
#include "ui/viewer/result_window.h"

namespace ui {

std::string TDecoderResult_Form::GoToNumber(int32_t number) {
  if (!m_model || m_presenter.Closing()) return {};
  const viewlogic::GoToStep step = m_presenter.GoToNumber(number);
  if (!step.information.empty()) return step.information;
  if (step.message != result::kNoNode) GoToMessage(number);
  return {};
}

}  // namespace ui
