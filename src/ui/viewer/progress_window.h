#pragma once
// The "please wait" box that long operations of a result window show over that window,
// with its black shadow. The shell holds the one that may be open.
#include <QFrame>
#include <QPointer>

#include "viewlogic/progress/progress_placement.h"

class QLabel;
class QProgressBar;

namespace ui {

// The box. Its parent is the shadow, whose parent is the window that asked for it,
// so both stay above that window. Neither takes input or focus.
class ProgressWindow : public QFrame {
  Q_OBJECT

 public:
  // Makes the shadow (a child of owner) and the box on it; both hidden.
  explicit ProgressWindow(QWidget* owner);

  // The black box behind this one; destroying it destroys the box too.
  QWidget* Shadow() const { return parentWidget(); }
  // "... please wait ...".
  QLabel* WaitLabel() const { return m_wait; }
  // `No_Label`: the status text of the mode, or the loader's.
  QLabel* StatusLabel() const { return m_status; }
  // `StepGauge`: the loader's progress bar.
  QProgressBar* StepGauge() const { return m_gauge; }

  // Moves box and shadow so that the box's corner is at (left, top).
  void PlaceAt(int left, int top);
  // Hides label and bar, then sets them for the mode.
  void SetMode(viewlogic::ProgressMode mode);

 private:
  QLabel* m_wait = nullptr;
  QLabel* m_status = nullptr;
  QProgressBar* m_gauge = nullptr;
};

class EventPump;

// The shell's box: at most one is open at a time.
class ProgressBox {
 public:
  explicit ProgressBox(EventPump& pump) : m_pump(pump) {}

  // Opens the box for the owner window, or re-uses the open one, centred over the
  // rectangle given; the status label is set for the mode. Failures are swallowed.
  void Show(viewlogic::ProgressMode mode, QWidget* owner, int ownerLeft, int ownerTop, int ownerHeight, int ownerWidth);
  // Hides and destroys the open box; nothing without one.
  void Close();

  // The open box, or nullptr.
  ProgressWindow* Current() const { return m_box.data(); }
  // The open box's status label and bar, or nullptr without a box.
  QLabel* StatusLabel() const;
  QProgressBar* Gauge() const;
  // The pump the box's owners process events with.
  EventPump& Pump() const { return m_pump; }

 private:
  EventPump& m_pump;
  QPointer<ProgressWindow> m_box;
};

}  // namespace ui
