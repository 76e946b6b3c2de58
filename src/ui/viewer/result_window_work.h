#pragma once
// What the result window's parts run their handlers in, without reaching into the
// window: a frame for every handler that may process pending events, the busy bracket,
// the progress window and the window's life as a pump sees it. The window implements
// it and hands it to its parts. Each scope ends its state on every way out, failures
// included.
#include <QPointer>
#include <QWidget>

#include "result/tree_walk.h"
#include "ui/services/event_pump.h"
#include "viewlogic/progress/progress_placement.h"

namespace viewlogic {
class ResultWindowPresenter;
}

namespace ui {

class ProgressBox;
class ResultTreeModel;

class ResultWindowWork {
 public:
  class Frame;
  class BusyScope;
  class ProgressScope;
  class MessageBuilder;

  // The window the work runs for.
  virtual QWidget& WorkWindow() = 0;
  // The tree's model; none once the window has begun to close.
  virtual ResultTreeModel* Model() const = 0;
  // What a pump of a handler looks at: the window still exists and is not closing.
  virtual WindowLife Life() const = 0;
  // What a pump of the close steps looks at: the window, closing by then, still exists.
  virtual WindowLife ClosingLife() const = 0;

 protected:
  ResultWindowWork() = default;
  ~ResultWindowWork() = default;
  ResultWindowWork(const ResultWindowWork&) = delete;
  ResultWindowWork& operator=(const ResultWindowWork&) = delete;

 private:
  // Only the scopes below open and close these brackets.
  virtual void EnterFrame() = 0;
  virtual void LeaveFrame() = 0;
  virtual void BeginBusy() = 0;
  virtual void EndBusy() = 0;
  virtual void EndBusyWithoutPause() = 0;
  virtual ProgressBox& ShowProgressOver(viewlogic::ProgressMode mode) = 0;
};

// While a frame is open the window's document, model and widgets stay; a close or a
// disposal asked for meanwhile runs when the last frame closes.
class ResultWindowWork::Frame {
 public:
  explicit Frame(ResultWindowWork& work) : m_work(&work), m_window(&work.WorkWindow()) { work.EnterFrame(); }
  ~Frame() {
    if (m_window) m_work->LeaveFrame();
  }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

 private:
  ResultWindowWork* m_work;
  QPointer<QWidget> m_window;
};

// BeginBusy now; End() runs EndBusy with its pause. Left without End() (a failure),
// the window takes input again without processing events.
class ResultWindowWork::BusyScope {
 public:
  explicit BusyScope(ResultWindowWork& work) : m_work(&work), m_window(&work.WorkWindow()) { work.BeginBusy(); }
  ~BusyScope() {
    if (!m_ended && m_window) m_work->EndBusyWithoutPause();
  }
  void End() {
    if (m_ended || !m_window) return;
    m_ended = true;
    m_work->EndBusy();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  ResultWindowWork* m_work;
  QPointer<QWidget> m_window;
  bool m_ended = false;
};

// Shows the progress window over the window in a mode and closes it on every way out.
class ResultWindowWork::ProgressScope {
 public:
  ProgressScope(ResultWindowWork& work, viewlogic::ProgressMode mode) : m_progress(work.ShowProgressOver(mode)) {}
  ~ProgressScope() { Close(); }
  void Close();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  ProgressBox& m_progress;
  bool m_closed = false;
};

// Builds the messages a walk enters through the presenter's rows, so the view learns
// of the new rows. A failed build is reported by the model's signal; the walk stops
// there, and also once the window is closing.
class ResultWindowWork::MessageBuilder : public result::SubtreeBuilder {
 public:
  MessageBuilder(ResultWindowWork& work, viewlogic::ResultWindowPresenter& presenter)
      : m_work(&work), m_window(&work.WorkWindow()), m_presenter(presenter) {}
  bool Build(result::NodeId message) override;

 private:
  ResultWindowWork* m_work;
  QPointer<QWidget> m_window;
  viewlogic::ResultWindowPresenter& m_presenter;
};

}  // namespace ui
