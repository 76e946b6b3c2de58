#pragma once
// A result window's tool window: a dock widget that floats above its result window or
// docks into that window's bottom dock site. It tells its owner when it was closed,
// docked or undocked, and when its dock timer fired.
#include <QDockWidget>
#include <QPoint>
#include <QString>

#include "viewlogic/help_context.h"
#include "viewlogic/result/tool_windows.h"

class QTimer;

namespace ui {

class ToolWindowOwner {
 public:
  virtual ~ToolWindowOwner() = default;
  // The close notification (kToolClosedCode): the window was hidden.
  virtual void ToolWindowClosed(viewlogic::ToolKind kind) = 0;
  // The window was dropped into a dock site (floating false) or dragged out of it.
  virtual void ToolWindowFloatingChanged(viewlogic::ToolKind kind, bool floating) = 0;
  // The 100-millisecond timer of the automatic docking fired.
  virtual void ToolWindowDockTimer(viewlogic::ToolKind kind) = 0;
  // The floating window is being dragged by its caption; the pointer is at globalPos.
  virtual void ToolWindowDragged(viewlogic::ToolKind kind, QPoint globalPos) = 0;
  // The drag ended.
  virtual void ToolWindowReleased(viewlogic::ToolKind kind) = 0;
  // A mode button of the Value or Additional Info window was pressed.
  virtual void ToolWindowModeChosen(viewlogic::ToolKind kind, int mode) = 0;
};

class TToolWindow : public QDockWidget {
  Q_OBJECT

 public:
  static constexpr int kDockDelayMs = 100;

  TToolWindow(viewlogic::ToolKind kind, const QString& caption, viewlogic::HelpContext help, QWidget* parent);

  viewlogic::ToolKind Kind() const { return m_kind; }
  // F1 reaches the result window's shortcut, which shows this topic while the focus is here.
  viewlogic::HelpContext HelpTopic() const { return m_help; }
  void SetOwner(ToolWindowOwner* owner) { m_owner = owner; }
  ToolWindowOwner* Owner() const { return m_owner; }
  // Docked into a dock site (not floating) and visible.
  bool DockedAndVisible() const { return isVisible() && !isFloating(); }
  void StartDockTimer();
  void StopDockTimer();
  bool DockTimerActive() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool event(QEvent* event) override;
  // The Input Data window stops its grid's timer before it tells its owner.
  virtual void Closing() {}

 private:
  viewlogic::ToolKind m_kind;
  viewlogic::HelpContext m_help;
  ToolWindowOwner* m_owner = nullptr;
  QTimer* m_dockTimer = nullptr;
  bool m_dragging = false;
};

}  // namespace ui
