#include "viewlogic/shell/main_window_presenter.h"

namespace viewlogic {

MainFrame MainWindowPresenter::ShowMode(platform::InputMode mode) {
  MainFrame frame = MainFrame::None;
  switch (mode) {
    case platform::InputMode::Info:
      frame = MainFrame::Info;
      break;
    case platform::InputMode::Direct:
      frame = MainFrame::Direct;
      break;
    case platform::InputMode::File:
      frame = MainFrame::File;
      break;
    case platform::InputMode::Asn1:
      frame = MainFrame::Asn1;
      break;
    default:
      return MainFrame::None;  // opening a result or a viewer is no frame of its own
  }
  m_settings.currentMode = mode;
  return frame;
}

OpenStep MainWindowPresenter::PlanOpen(bool needsResultFile, bool resultFileExists, bool anyWindowOpen) const {
  if (needsResultFile && !resultFileExists) return OpenStep::Refuse;
  if (!m_settings.newResultWnd && anyWindowOpen) return OpenStep::ReplaceFirst;
  return OpenStep::Open;
}

ResultInput MainWindowPresenter::TakeInputSource() {
  switch (m_settings.currentMode) {
    case platform::InputMode::Asn1:
      return ResultInput::Asn1Text;
    case platform::InputMode::OpenResult:
      m_settings.currentMode = platform::InputMode::Asn1;
      return ResultInput::None;
    case platform::InputMode::File:
      return ResultInput::BatchFile;
    case platform::InputMode::Direct:
      return ResultInput::DirectText;
    default:
      return ResultInput::None;  // the viewer has no input
  }
}

// The window manager moves and stacks windows without asking, so the guard acts on
// activation: a busy result window keeps the front, otherwise the dialog flag ends.
ActivationStep MainWindowPresenter::Activated() {
  if (!m_flags.appRunning || !m_flags.dialogActive) return ActivationStep::Nothing;
  if (m_flags.resultBusy) return ActivationStep::RaiseBusyWindows;
  // Activation ends a dialog's flag: no scope of the dialog's own is left to do so.
  m_flags.dialogActive = false;
  return ActivationStep::EndDialog;
}

}  // namespace viewlogic
