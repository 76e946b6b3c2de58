#pragma once
// `TDecoderResult_Form`: one result document as a tree with its toolbar, menus,
// filter button bar and status bar. The widgets and their wiring live here; the
// window's state and rules are its presenter's (viewlogic::ResultWindowPresenter).
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/shell_settings.h"
#include "result/result_document.h"
#include "result/tree_walk.h"
#include "ui/hexview/hex_grid_owner.h"
#include "ui/services/event_pump.h"
#include "ui/services/shell_context.h"
#include "ui/viewer/filter_form.h"
#include "ui/viewer/goto_form.h"
#include "ui/viewer/load_progress_texts.h"
#include "ui/viewer/result_window_pieces.h"
#include "ui/viewer/result_window_work.h"
#include "ui/viewer/search_form.h"
#include "ui/viewer/tool_window.h"
#include "viewlogic/progress/progress_placement.h"
#include "viewlogic/result/result_command_rules.h"
#include "viewlogic/result/result_commands.h"
#include "viewlogic/result/result_window_presenter.h"

class QTreeView;

namespace ui {

using viewlogic::CommandSurface;
using viewlogic::ControlEnabling;
using viewlogic::kResultCommandCount;
using viewlogic::ResultCommand;

class ResultDialogTargets;
class ResultTreeDelegate;
class ResultTreeModel;
class ResultWindowHost;

// The size a result window shows its document in.
inline constexpr int kShownWidth = 1000;
inline constexpr int kShownHeight = 700;

class TDecoderResult_Form : public QMainWindow, public HexGridOwner, public ResultWindowWork {
  Q_OBJECT

 public:
  // Creates the widgets and copies the creation-time settings from `shell`.
  TDecoderResult_Form(ResultWindowHost& host, const platform::ShellSettings& shell, QWidget* parent = nullptr);
  ~TDecoderResult_Form() override;

  // Tree font 8 points in 14-pixel rows, or 10 points in 18-pixel rows.
  void SetSmallFont(bool smallFont);

  // Closes the window: runs the closing steps at once, or, while one of the window's
  // own handlers is still running (a load, Expand All, a dialog), hides the window,
  // stops the work and runs them as soon as that handler has returned.
  void CloseResultForm();
  // The owner lets go of the window: it is freed once closed and idle.
  void DisposeWhenIdle();

  // Operations the viewer's commands share.
  void RefreshCounts();
  // The selection handling for the focused node, as a command that moved the focus runs it.
  void SelectionChanged();
  // A selection of a node from source: the presenter decides, the window shows it.
  void SelectNode(viewlogic::SelectionSource source, result::NodeId id);
  // Shows what a selection changed: the message's input, the node's details, the counts.
  void ShowSelection(const viewlogic::SelectionChange& change);
  void SetDocumentState(bool on);
  void EnableCommands(bool on);

  // Runs a command as its button or menu entry does.
  void RunCommand(ResultCommand command);

  // The input data link: the input bytes, and the node of a clicked byte.
  void ShowInputData();
  void NodeAtPosition(int64_t position);
  // The grid's notifications (GoTo, BytesPerRow, Split, BitRange).
  void HexGridNotify(viewlogic::HexGridCode code, int64_t value) override;

  const viewlogic::ResultWindowPresenter& Presenter() const { return m_presenter; }
  viewlogic::ResultWindowPresenter& Presenter() { return m_presenter; }
  QTreeView* Tree() const { return m_tree; }
  ResultTreeModel* Model() const override { return m_model.get(); }
  // What the search and go-to dialogs reach of the window.
  ResultDialogTargets& DialogTargets() const { return *m_pieces.dialogs; }
  // The window's parts, for tests.
  const ResultWindowPieces& Pieces() const { return m_pieces; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The work the parts run: frames, the busy bracket, the progress window, the pump's view.
  QWidget& WorkWindow() override { return *this; }
  WindowLife Life() const override {
    return WindowLife(m_shell.Pump(), this, [this] { return m_presenter.Closing(); });
  }
  WindowLife ClosingLife() const override { return WindowLife(m_shell.Pump(), this); }
  void EnterFrame() override;
  void LeaveFrame() override;
  void BeginBusy() override;
  void EndBusy() override;
  void EndBusyWithoutPause() override;
  ProgressBox& ShowProgressOver(viewlogic::ProgressMode mode) override;

  // Lifetime (result_window_lifetime.cpp).
  void FinishWhenIdle();
  void RunCloseSteps();
  // Exit closes the window and frees it, whether or not the main window still lists it.
  void ExitClicked();
  // Layout (result_window.cpp).
  void BuildTree();
  void BuildCentre();
  // Selection (result_window_selection.cpp).
  void CurrentIndexChanged();

  ResultWindowHost& m_host;
  ShellContext& m_shell;
  viewlogic::ResultWindowPresenter m_presenter;
  std::unique_ptr<ResultTreeModel> m_model;
  ResultWindowPieces m_pieces;
  LoadProgressTexts m_progressTexts;
  bool m_shown = false;

  QTreeView* m_tree = nullptr;
  ResultTreeDelegate* m_delegate = nullptr;
};

}  // namespace ui
