#pragma once
// The process-wide "please wait" box that long operations of a result window show
// over that window, with its black shadow. There is at most one at a time.
#include <QFrame>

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

// Opens the box for the owner window, or re-uses the open one, centred over the
// rectangle given; the status label is set for the mode. Failures are swallowed.
void ShowProgress(viewlogic::ProgressMode mode, QWidget* owner, int ownerLeft, int ownerTop, int ownerHeight,
                  int ownerWidth);

// Hides and destroys the open box; nothing without one.
void CloseProgress();

// Processes pending events until the tick count has advanced by milliseconds.
void PauseProcessing(int milliseconds);

// The open box, or nullptr.
ProgressWindow* CurrentProgressWindow();
// The open box's status label and bar, or nullptr without a box.
QLabel* ProgressStatusLabel();
QProgressBar* ProgressGauge();

}  // namespace ui
