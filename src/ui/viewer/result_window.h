#pragma once
// `TDecoderResult_Form`: one result document as a tree with its toolbar, menus,
// filter button bar and status bar. The widgets and their wiring live here; the
// window's state and rules are its presenter's (viewlogic::ResultWindowPresenter).
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/shell_settings.h"
#include "result/result_document.h"
#include "result/statistics.h"
#include "result/tree_walk.h"
#include "ui/hexview/hex_grid_owner.h"
#include "ui/services/event_pump.h"
#include "ui/services/shell_context.h"
#include "ui/viewer/filter_form.h"
#include "ui/viewer/goto_form.h"
#include "ui/viewer/load_progress_texts.h"
#include "ui/viewer/search_form.h"
#include "ui/viewer/tool_window.h"
#include "viewlogic/progress/progress_placement.h"
#include "viewlogic/result/result_command_rules.h"
#include "viewlogic/result/result_commands.h"
#include "viewlogic/result/result_window_presenter.h"

class QAction;
class QMenu;
class QRubberBand;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeView;

namespace ui {

using viewlogic::CommandSurface;
using viewlogic::ControlEnabling;
using viewlogic::kResultCommandCount;
using viewlogic::ResultCommand;

class FilterButtonBar;
class LargeTextView;
class ResultCommandBar;
class ResultToolWindows;
class ResultFilterControls;
class ResultDialogTargets;
class ResultColumns;
class ResultNodeCommands;
class ResultStatusBar;
class ResultTreeDelegate;
class ResultTreeModel;
class ResultWindowHost;
class TAddInfo_Form;
class TInputData_Form;
class TSaveDialog_Form;
class TStatistic_Form;
class TTextToolWindow;
class TValue_Form;

// The size a result window shows its document in.
inline constexpr int kShownWidth = 1000;
inline constexpr int kShownHeight = 700;

class TDecoderResult_Form : public QMainWindow, public HexGridOwner {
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
  void BeginBusy();
  void EndBusy();
  void SetDocumentState(bool on);
  void EnableCommands(bool on);

  // Navigation, marks and go-to (result_window_navigation.cpp).
  void StepMessage(result::WalkDirection direction);
  void StepSameKind(result::WalkDirection direction);
  void NextMark();
  void ClearMarks();
  // The right button toggles the mark of the node at a point of the tree's viewport.
  void ToggleMarkAt(QPoint viewportPos);
  // Goes to message `number`; nothing happens when it is hidden or does not exist.
  void GoToMessage(int32_t number);

  // The views and Save (result_window_views.cpp).
  void ShowTreeView();
  void ShowXmlText();
  void ShowWebDisplay();
  void SaveResult();

  // Runs a command as its button or menu entry does.
  void RunCommand(ResultCommand command);
  // The roll-up toggle: only the caption bar and a slim bar to unroll it stay, or
  // everything comes back.
  void ToggleRollUp();

  // The input data link: the input bytes, and the node of a clicked byte.
  void ShowInputData();
  void NodeAtPosition(int64_t position);
  // The grid's notifications (GoTo, BytesPerRow, Split, BitRange).
  void HexGridNotify(viewlogic::HexGridCode code, int64_t value) override;

  // Controls and state, for tests.
  const viewlogic::ResultWindowPresenter& Presenter() const { return m_presenter; }
  viewlogic::ResultWindowPresenter& Presenter() { return m_presenter; }
  QTreeView* Tree() const { return m_tree; }
  ResultTreeModel* Model() const { return m_model.get(); }
  ResultStatusBar* StatusPanels() const { return m_statusBar; }
  LargeTextView* XmlText() const { return m_xmlText; }
  TSaveDialog_Form* SaveDialog() const;
  ResultCommandBar& Commands() const { return *m_commands; }
  ResultToolWindows& Tools() const { return *m_tools; }
  ResultFilterControls& FilterControls() const { return *m_filters; }
  // What the search and go-to dialogs reach of the window.
  ResultDialogTargets& DialogTargets() const { return *m_dialogs; }
  ResultColumns& Columns() const { return *m_columns; }
  ResultNodeCommands& NodeCommands() const { return *m_nodeCommands; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The window's helpers run their handlers in its frames and pumps.
  friend class ResultToolWindows;
  friend class ResultFilterControls;
  friend class ResultDialogTargets;

  class Frame;
  class BusyScope;
  class ProgressScope;
  class MessageBuilder;

  // What a pump of a handler looks at: the window still exists and is not closing.
  WindowLife Life() const {
    return WindowLife(m_shell.Pump(), this, [this] { return m_presenter.Closing(); });
  }
  // What a pump of the close steps looks at: the window, closing by then, still exists.
  WindowLife ClosingLife() const { return WindowLife(m_shell.Pump(), this); }

  // Lifetime (result_window_lifetime.cpp).
  void FrameLeft();
  void FinishWhenIdle();
  void RunCloseSteps();
  void EndBusyWithoutPause();
  // Layout (result_window.cpp).
  void BuildTree();
  void BuildCentre();
  void BuildRollUpBar();
  // Views (result_window_views.cpp).
  void ApplyView(viewlogic::ResultView view);
  // Loading (result_window_loading.cpp).
  void ShowResult();
  void LoadResult();
  void LoadFinished(result::LoadStatus status);
  void ReportLoadStatus(result::LoadStatus status);
  void MessageBuildFailed();
  void ShowProgressOver(viewlogic::ProgressMode mode);
  void ExpandAll();
  // Columns (result_window_columns.cpp).
  // Selection (result_window_selection.cpp).
  // The tree's current row moves to the node without the selection handling.
  void FocusNode(result::NodeId id);
  void CurrentIndexChanged();
  void ShowSelection(const viewlogic::SelectionChange& change);
  // Commands (result_window_commands.cpp).
  void CollapseAll();
  void ExpandMessage();
  void CollapseMessage();
  void ShowStatistics();
  void ShowSettings();
  void ShowHelp();
  void ShowAbout();
  void ExitClicked();
  void CloseTimerFired();
  void ApplicationActivated();
  // Navigation (result_window_navigation.cpp).
  void BringIntoView(result::NodeId id, bool centre);
  void ScrollLines(int lines);
  void ShowStepTarget(result::NodeId id, result::WalkDirection direction);
  void ApplyMarkCommands();

  ResultWindowHost& m_host;
  ShellContext& m_shell;
  viewlogic::ResultWindowPresenter m_presenter;
  result::DecoderStatistics m_statistics;
  std::unique_ptr<ResultTreeModel> m_model;
  std::unique_ptr<ResultCommandBar> m_commands;
  std::unique_ptr<ResultToolWindows> m_tools;
  std::unique_ptr<ResultFilterControls> m_filters;
  std::unique_ptr<ResultDialogTargets> m_dialogs;
  std::unique_ptr<ResultColumns> m_columns;
  std::unique_ptr<ResultNodeCommands> m_nodeCommands;
  LoadProgressTexts m_progressTexts;
  bool m_shown = false;

  QTreeView* m_tree = nullptr;
  ResultTreeDelegate* m_delegate = nullptr;
  LargeTextView* m_xmlText = nullptr;
  QPointer<TSaveDialog_Form> m_saveDialog;
  QWidget* m_rollUpBar = nullptr;
  ResultStatusBar* m_statusBar = nullptr;
  QTimer* m_closeTimer = nullptr;
  QPointer<TStatistic_Form> m_statisticForm;
};

}  // namespace ui
