#pragma once
// The result window's three tool windows (Input Data, Additional Info, Value): their
// commands, showing and closing, the automatic docking, drops onto a docked tool window,
// and hiding the floating ones while the window is minimised. What they show and where
// they dock is the presenter's (viewlogic::ToolWindowsState); this side places widgets.
#include <QPoint>
#include <QPointer>
#include <string>

#include "ui/viewer/tool_window.h"
#include "viewlogic/result/result_commands.h"
#include "viewlogic/result/result_window_presenter.h"

class QRubberBand;

namespace ui {

class ResultCommandBar;
class TAddInfo_Form;
class ResultWindowWork;
class TDecoderResult_Form;
class TInputData_Form;
class TValue_Form;

class ResultToolWindows : public ToolWindowOwner {
 public:
  // Creates the three windows hidden and floating, with `owner` as their parent.
  ResultToolWindows(TDecoderResult_Form& owner, ResultWindowWork& work, viewlogic::ResultWindowPresenter& presenter,
                    ResultCommandBar& commands);
  ~ResultToolWindows() override;
  ResultToolWindows(const ResultToolWindows&) = delete;
  ResultToolWindows& operator=(const ResultToolWindows&) = delete;

  TToolWindow* ToolWindow(viewlogic::ToolKind kind) const;
  TInputData_Form* InputDataForm() const;
  TValue_Form* ValueForm() const;
  TAddInfo_Form* AddInfoForm() const;
  // The input bytes the Input Data window's grid holds.
  std::string InputHex() const;

  // The tool command of a button or entry: opens or closes the window as its button says.
  void RunToolCommand(viewlogic::ToolKind kind);
  // Shows the Value or Additional Info window for the focused node.
  void OpenToolWindow(viewlogic::ToolKind kind);
  // Shows a tool window, docking it first when the automatic docking says so.
  void ShowToolWindow(TToolWindow* window);
  void CloseToolWindowsForNoDocument();
  // After a load: opens the tool windows as the automatic docking settings say.
  void StartupDisplay();
  // Docks a tool window on a side of `target` (a docked tool window of this window) or,
  // without a target, on that side of the bottom dock site.
  void DockToolWindow(viewlogic::ToolKind kind, viewlogic::DockSide side, TToolWindow* target);
  // A tool window was released over `target` at `targetPos` (target coordinates): it docks
  // in the zone there when the target takes it. False when the drop was refused.
  bool DropToolWindowOnto(viewlogic::ToolKind dropped, TToolWindow* target, QPoint targetPos);
  // Shows a node's texts and its byte range.
  void ShowDetails(const viewlogic::NodeDetails& details);
  // Marks a range in the Input Data grid; the grid may pump, so the window may be closing after.
  void SendHighlight(const viewlogic::GridHighlight& highlight);
  // The docked windows hide with the tree (the text views) and come back with it.
  void ShowDockedToolWindows(bool shown);
  // Minimising the window hides the floating tool windows; restoring it shows them again.
  void HideFloatingToolWindows();
  void RestoreFloatingToolWindows();
  void StopDockTimers();
  // Frees the tool windows while the window closes; stops when the window has gone.
  void DestroyToolWindows();
  // The help topic of the tool window holding the focus, else the result window's.
  viewlogic::HelpContext FocusedHelpTopic() const;

  void ToolWindowClosed(viewlogic::ToolKind kind) override;
  void ToolWindowFloatingChanged(viewlogic::ToolKind kind, bool floating) override;
  void ToolWindowDockTimer(viewlogic::ToolKind kind) override;
  void ToolWindowModeChosen(viewlogic::ToolKind kind, int mode) override;
  void ToolWindowDragged(viewlogic::ToolKind kind, QPoint globalPos) override;
  void ToolWindowReleased(viewlogic::ToolKind kind) override;

 private:
  // Where a dragged tool window would dock when released now.
  struct PendingDrop {
    QPointer<TToolWindow> target;
    QPoint targetPos;
  };

  void PressToolButton(viewlogic::ResultCommand command, bool down);
  void CloseToolWindow(viewlogic::ToolKind kind);
  int VisibleDockedCount(const TToolWindow* except) const;
  void OpenDockSite(TToolWindow* window);

  TDecoderResult_Form& m_window;
  ResultWindowWork& m_work;
  viewlogic::ResultWindowPresenter& m_presenter;
  ResultCommandBar& m_commands;
  QPointer<TInputData_Form> m_inputForm;
  QPointer<TAddInfo_Form> m_addInfoForm;
  QPointer<TValue_Form> m_valueForm;
  PendingDrop m_pendingDrop;
  QRubberBand* m_dropPreview = nullptr;
};

}  // namespace ui
