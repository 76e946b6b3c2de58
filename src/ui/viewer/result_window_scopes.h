#pragma once
// Scopes of the result window's handlers: a frame for every handler that may process
// pending events, the busy bracket and the progress window. Each ends its state on
// every way out, failures included.
#include <QPointer>

#include "result/tree_walk.h"
#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"

namespace ui {

// While a frame is open the window's document, model and widgets stay; a close or a
// disposal asked for meanwhile runs when the last frame closes.
class TDecoderResult_Form::Frame {
 public:
  explicit Frame(TDecoderResult_Form& window) : m_window(&window) { window.m_presenter.EnterFrame(); }
  ~Frame() {
    if (m_window) m_window->FrameLeft();
  }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

 private:
  QPointer<TDecoderResult_Form> m_window;
};

// BeginBusy now; End() runs EndBusy with its pause. Left without End() (a failure),
// the window takes input again without processing events.
class TDecoderResult_Form::BusyScope {
 public:
  explicit BusyScope(TDecoderResult_Form& window) : m_window(&window) { window.BeginBusy(); }
  ~BusyScope() {
    if (!m_ended && m_window) m_window->EndBusyWithoutPause();
  }
  void End() {
    if (m_ended || !m_window) return;
    m_ended = true;
    m_window->EndBusy();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  QPointer<TDecoderResult_Form> m_window;
  bool m_ended = false;
};

// Shows the progress window over the window in a mode and closes it on every way out.
class TDecoderResult_Form::ProgressScope {
 public:
  ProgressScope(TDecoderResult_Form& window, viewlogic::ProgressMode mode) : m_progress(window.m_shell.Progress()) {
    window.ShowProgressOver(mode);
  }
  ~ProgressScope() { Close(); }
  void Close() {
    if (m_closed) return;
    m_closed = true;
    m_progress.Close();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  ProgressBox& m_progress;
  bool m_closed = false;
};

// Builds the messages a walk enters through the presenter's rows, so the view learns
// of the new rows. A failed build is reported by the model's signal; the walk stops
// there, and also once the window is closing.
class TDecoderResult_Form::MessageBuilder : public result::SubtreeBuilder {
 public:
  explicit MessageBuilder(TDecoderResult_Form& window) : m_window(&window) {}
  bool Build(result::NodeId message) override {
    if (!m_window || m_window->m_presenter.Closing() || !m_window->m_model) return false;
    return m_window->m_presenter.Rows().BuildMessage(message) == result::LoadStatus::Ok &&
           !m_window->m_presenter.Closing();
  }

 private:
  QPointer<TDecoderResult_Form> m_window;
};

}  // namespace ui
