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

class TDecoderResult_Form : public QMainWindow,
                            public HexGridOwner,
                            public ToolWindowOwner,
                            public FilterDialogTarget,
                            public SearchDialogTarget,
                            public GoToDialogTarget {
  Q_OBJECT

 public:
  // Delay of the close timer that closes a window whose document was not accepted.
  static constexpr int kCloseTimerMs = 100;

  // Creates the widgets and copies the creation-time settings from `shell`.
  TDecoderResult_Form(ResultWindowHost& host, const platform::ShellSettings& shell, QWidget* parent = nullptr);
  ~TDecoderResult_Form() override;

  // Values handed over before the first show are the presenter's Setup().
  int SlotIndex() const override { return m_presenter.Setup().slotIndex; }
  // Tree font 8 points in 14-pixel rows, or 10 points in 18-pixel rows.
  void SetSmallFont(bool smallFont);

  // State for the main window.
  bool Closing() const override { return m_presenter.Closing(); }

  // Closes the window: runs the closing steps at once, or, while one of the window's
  // own handlers is still running (a load, Expand All, a dialog), hides the window,
  // stops the work and runs them as soon as that handler has returned.
  void CloseResultForm();
  // The owner lets go of the window: it is freed once closed and idle.
  void DisposeWhenIdle();

  // Operations the viewer's commands share.
  void RefreshCounts() override;
  // The selection handling for the focused node, as a command that moved the focus runs it.
  void SelectionChanged();
  // A selection of a node from source: the presenter decides, the window shows it.
  void SelectNode(viewlogic::SelectionSource source, result::NodeId id);
  void BeginBusy();
  void EndBusy();
  void SetDocumentState(bool on);
  void EnableCommands(bool on);
  void ApplyColumnVisibility();

  // Navigation, marks and go-to (result_window_navigation.cpp).
  void StepMessage(result::WalkDirection direction);
  void StepSameKind(result::WalkDirection direction);
  void NextMark();
  void ClearMarks();
  // The right button toggles the mark of the node at a point of the tree's viewport.
  void ToggleMarkAt(QPoint viewportPos);
  void OpenGoTo();
  // Goes to message `number`; nothing happens when it is hidden or does not exist.
  void GoToMessage(int32_t number);
  // Search (result_window_search.cpp).
  void OpenSearch();
  // The long-names dialog over `over` for this window's name paths.
  std::string ChooseLongName(QWidget* over) override;
  void SetDialogActive(bool on) override { m_presenter.Flags().dialogActive = on; }
  // Filters (result_window_filters.cpp).
  result::FilterSet& Filters() override { return m_presenter.Filters(); }
  int& FilterStartTab() override;
  void EditFilters();
  void FilterButtonClicked(int n);
  void FilterButtonRightReleased(int n);
  void ShowAllMessages();
  void ToggleWithinResult();
  TFilter_Form* FilterForm() const;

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
  // Shows the Value or Additional Info window for the focused node.
  void OpenToolWindow(viewlogic::ToolKind kind);
  // After a load: opens the tool windows as the automatic docking settings say.
  void StartupDisplay();
  // Docks a tool window on a side of `target` (a docked tool window of this window) or,
  // without a target, on that side of the bottom dock site.
  void DockToolWindow(viewlogic::ToolKind kind, viewlogic::DockSide side, TToolWindow* target);
  // A tool window was released over `target` at `targetPos` (target coordinates): it docks
  // in the zone there when the target takes it. False when the drop was refused.
  bool DropToolWindowOnto(viewlogic::ToolKind dropped, TToolWindow* target, QPoint targetPos);

  // Controls and state, for tests.
  TToolWindow* ToolWindow(viewlogic::ToolKind kind) const;
  TInputData_Form* InputDataForm() const;
  TValue_Form* ValueForm() const;
  TAddInfo_Form* AddInfoForm() const;
  // The input bytes the Input Data window's grid holds.
  std::string InputHex() const;
  const viewlogic::ResultWindowPresenter& Presenter() const { return m_presenter; }
  viewlogic::ResultWindowPresenter& Presenter() { return m_presenter; }
  QTreeView* Tree() const { return m_tree; }
  ResultTreeModel* Model() const { return m_model.get(); }
  ResultStatusBar* StatusPanels() const { return m_statusBar; }
  FilterButtonBar* FilterButtons() const { return m_filterBar; }
  QToolBar* MainToolBar() const { return m_toolBar; }
  LargeTextView* XmlText() const { return m_xmlText; }
  TSaveDialog_Form* SaveDialog() const;
  // The web page every window writes.
  std::string WebPagePath() const;
  QMenu* HeaderMenu() const { return m_headerMenu; }
  QWidget* RollUpBar() const { return m_rollUpBar; }
  QToolButton* Button(ResultCommand command) const { return m_buttons[Index(command)]; }
  QAction* MenuEntry(ResultCommand command) const { return m_menuEntries[Index(command)]; }
  TStatistic_Form* StatisticForm() const;
  TSearch_Form* SearchForm() const;
  int32_t MessageCount() const override { return m_presenter.MessageCount(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Tool windows (result_window_tools.cpp).
  void ToolWindowClosed(viewlogic::ToolKind kind) override;
  void ToolWindowFloatingChanged(viewlogic::ToolKind kind, bool floating) override;
  void ToolWindowDockTimer(viewlogic::ToolKind kind) override;
  void ToolWindowModeChosen(viewlogic::ToolKind kind, int mode) override;
  void ToolWindowDragged(viewlogic::ToolKind kind, QPoint globalPos) override;
  void ToolWindowReleased(viewlogic::ToolKind kind) override;

 private:
  class Frame;
  class BusyScope;
  class ProgressScope;
  class MessageBuilder;

  static std::size_t Index(ResultCommand command) { return static_cast<std::size_t>(command); }

  // The boxes of the window's handlers, through its shell.
  void ShowError(QWidget* parent, const QString& text, const QString& caption = "Error") const {
    m_shell.ShowError(parent, text, caption);
  }
  void ShowWarning(QWidget* parent, const QString& text, const QString& caption = "Warning") const {
    m_shell.ShowWarning(parent, text, caption);
  }
  void ShowInformation(QWidget* parent, const QString& text, const QString& caption = "Information") const {
    m_shell.ShowInformation(parent, text, caption);
  }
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
  // Toolbar, menus and enabling (result_window_actions.cpp).
  void BuildCommands();
  void BuildToolBar();
  void BuildMenus();
  void MenuEntryTriggered(ResultCommand command);
  void ApplyEnabling(const std::vector<ControlEnabling>& steps);
  void ShowToolbar(bool shown);
  // Views (result_window_views.cpp).
  void ApplyView(viewlogic::ResultView view);
  void ShowFilterBar(bool shown);
  void ShowDockedToolWindows(bool shown);
  // Loading (result_window_loading.cpp).
  void ShowResult();
  void LoadResult();
  void LoadFinished(result::LoadStatus status);
  void ReportLoadStatus(result::LoadStatus status);
  void MessageBuildFailed();
  void ShowProgressOver(viewlogic::ProgressMode mode);
  void ExpandAll();
  // Columns (result_window_columns.cpp).
  void BuildHeaderMenu();
  void LayOutColumns();
  void CreateAdditionalColumns();
  void HeaderEntryToggled(int entry, bool checked);
  // Selection (result_window_selection.cpp).
  // The tree's current row moves to the node without the selection handling.
  void FocusNode(result::NodeId id);
  void CurrentIndexChanged();
  void ShowSelection(const viewlogic::SelectionChange& change);
  // Tool windows and the input data link (result_window_tools.cpp, result_window_link.cpp).
  void BuildToolWindows();
  void RunToolCommand(viewlogic::ToolKind kind);
  void PressToolButton(ResultCommand command, bool down);
  void CloseToolWindow(viewlogic::ToolKind kind);
  void CloseToolWindowsForNoDocument();
  void ShowToolWindow(TToolWindow* window);
  void ShowDetails(const viewlogic::NodeDetails& details);
  void SendHighlight(const viewlogic::GridHighlight& highlight);
  int VisibleDockedCount(const TToolWindow* except) const;
  void OpenDockSite(TToolWindow* window);
  void HideFloatingToolWindows();
  void RestoreFloatingToolWindows();
  void StopDockTimers();
  void DestroyToolWindows();
  viewlogic::HelpContext FocusedHelpTopic() const;
  // Commands (result_window_commands.cpp).
  void CollapseAll();
  void ExpandMessage();
  void CollapseMessage();
  void ShowStatistics();
  void ShowSettings();
  void ShowDecoderClient();
  void ShowHelp();
  void ShowAbout();
  // The focused node's bytes (result_window_commands.cpp).
  void CopyNode(ResultCommand form);
  void SaveNodeAs();
  void UpdateNodeCommands();
  void ExitClicked();
  void CloseTimerFired();
  void ApplicationActivated();
  // Navigation (result_window_navigation.cpp).
  void BringIntoView(result::NodeId id, bool centre);
  void ScrollLines(int lines);
  void ShowStepTarget(result::NodeId id, result::WalkDirection direction);
  void ApplyMarkCommands();
  // Search (result_window_search.cpp); the dialogs reach these through their target
  // interfaces only.
  QWidget& DialogOwner() override { return *this; }
  void SearchShown() override;
  void MarkHits(const viewlogic::SearchRequest& request) override;
  viewlogic::SearchStep FindNext(const viewlogic::SearchRequest& request) override;
  void EndOfDataShown() override;
  void SearchAdditionalColumns();
  void SelectFoundNode(result::NodeId id);
  // The go-to dialog's side (result_window_goto.cpp).
  std::string GoToNumber(int32_t number) override;
  // Filters (result_window_filters.cpp).
  TFilter_Form& EnsureFilterForm();
  void ShowFilterStates();
  void FiltersForNewDocument();
  void ShowFilteredTree(result::NodeId focused);
  void RunFilterCommand(int n, bool apply);
  void UpdateFilterButtons();
  void LoadStartupFilters();

  ResultWindowHost& m_host;
  ShellContext& m_shell;
  viewlogic::ResultWindowPresenter m_presenter;
  result::DecoderStatistics m_statistics;
  std::unique_ptr<ResultTreeModel> m_model;
  LoadProgressTexts m_progressTexts;
  bool m_shown = false;

  QToolBar* m_toolBar = nullptr;
  FilterButtonBar* m_filterBar = nullptr;
  QTreeView* m_tree = nullptr;
  ResultTreeDelegate* m_delegate = nullptr;
  LargeTextView* m_xmlText = nullptr;
  QPointer<TSaveDialog_Form> m_saveDialog;
  QWidget* m_rollUpBar = nullptr;
  ResultStatusBar* m_statusBar = nullptr;
  QMenu* m_headerMenu = nullptr;
  std::array<QAction*, 4> m_headerEntries{};
  QTimer* m_closeTimer = nullptr;
  QPointer<TStatistic_Form> m_statisticForm;
  QPointer<TSearch_Form> m_searchForm;
  // A top-level window of its own; freed with the window.
  std::unique_ptr<TFilter_Form> m_filterForm;
  QPointer<TInputData_Form> m_inputForm;
  QPointer<TAddInfo_Form> m_addInfoForm;
  QPointer<TValue_Form> m_valueForm;
  // Where a dragged tool window would dock when released now.
  struct PendingDrop {
    QPointer<TToolWindow> target;
    QPoint targetPos;
  };
  PendingDrop m_pendingDrop;
  QRubberBand* m_dropPreview = nullptr;
  std::array<QToolButton*, kResultCommandCount> m_buttons{};
  std::array<QAction*, kResultCommandCount> m_menuEntries{};
  std::array<QMenu*, viewlogic::kResultMenuCount> m_menus{};
};

}  // namespace ui
