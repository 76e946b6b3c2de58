/*
 * Holds bodies for two window-work helpers: the progress window closes at most once, and a walked
 * message is built only while window, model and presenter remain.
 */
#include "ui/viewer/result_window_work.h"

#include "ui/viewer/progress_window.h"
#include "viewlogic/result/result_window_presenter.h"

namespace ui {

void ResultWindowWork::ProgressScope::Close() {
  if (m_closed) return;
  m_closed = true;
  m_progress.Close();
}

bool ResultWindowWork::MessageBuilder::Build(result::NodeId message) {
  if (!m_window || m_presenter.Closing() || !m_work->Model()) return false;
  return m_presenter.Rows().BuildMessage(message) == result::LoadStatus::Ok && !m_presenter.Closing();
}

}  // namespace ui
