#pragma once
// `TDecoderResult_Form`: one result document as a tree with its toolbar, menus,
// filter button bar, status bar and the commands that start from them.
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/shell_settings.h"
#include "result/result_document.h"
#include "result/statistics.h"
#include "ui/viewer/load_progress_texts.h"
#include "ui/viewer/result_command_rules.h"
#include "ui/viewer/result_commands.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeView;

namespace ui {

class FilterButtonBar;
class ResultStatusBar;
class ResultTreeDelegate;
class ResultTreeModel;
class ResultWindowHost;
class TStatistic_Form;

class TDecoderResult_Form : public QMainWindow {
  Q_OBJECT

 public:
  // Delay of the close timer that closes a window whose document was not accepted.
  static constexpr int kCloseTimerMs = 100;

  // Creation steps 1-7; copies the creation-time settings from `shell`.
  TDecoderResult_Form(ResultWindowHost& host, const platform::ShellSettings& shell, QWidget* parent = nullptr);
  ~TDecoderResult_Form() override;

  // Values handed over before the first show.
  void SetResultFile(const std::string& path) { m_resultFile = path; }
  void SetSlotIndex(int slotIndex) { m_slotIndex = slotIndex; }
  int SlotIndex() const { return m_slotIndex; }
  void SetMode(platform::InputMode mode) { m_mode = mode; }
  platform::InputMode Mode() const { return m_mode; }
  void SetInputText(const std::string& hexDigits) { m_inputText = hexDigits; }
  void SetInputFile(const std::string& path) { m_inputFile = path; }
  void SetDecodeTime(int32_t milliseconds) { m_decodeTime = milliseconds; }
  platform::WindowDisplaySettings& DisplaySettings() { return m_display; }
  // Tree font 8 points in 14-pixel rows, or 10 points in 18-pixel rows.
  void SetSmallFont(bool smallFont);

  // State for the main window.
  bool Closing() const { return m_closing; }
  bool Busy() const { return m_busy; }
  bool Accepted() const { return m_accepted; }
  bool Loaded() const { return m_loaded; }

  // Runs the ten closing steps once; the main window frees the window afterwards.
  void CloseResultForm();

  // Operations the viewer's commands share.
  void RefreshCounts();
  void SelectionChanged();
  void BeginBusy();
  void EndBusy();
  void SetDocumentState(bool on);
  void EnableCommands(bool on);
  void ApplyColumnVisibility();
  result::NodeId TopMessageOf(result::NodeId id) const;
  bool IsMessageVisible(result::NodeId id) const;

  // Runs a command as its button or menu entry does.
  void RunCommand(ResultCommand command);
  // The roll-up toggle: only the caption (and frame) stays, or everything comes back.
  void ToggleRollUp();
  bool RolledUp() const { return m_rolledUp; }

  // Controls and state, for the commands of other files and for tests.
  QTreeView* Tree() const { return m_tree; }
  ResultTreeModel* Model() const { return m_model.get(); }
  const result::ResultDocument* Document() const { return m_document.get(); }
  result::ResultDocument* Document() { return m_document.get(); }
  ResultStatusBar* StatusPanels() const { return m_statusBar; }
  FilterButtonBar* FilterButtons() const { return m_filterBar; }
  QToolBar* MainToolBar() const { return m_toolBar; }
  QPlainTextEdit* XmlMemo() const { return m_xmlMemo; }
  QMenu* HeaderMenu() const { return m_headerMenu; }
  QToolButton* Button(ResultCommand command) const { return m_buttons[Index(command)]; }
  QAction* MenuEntry(ResultCommand command) const { return m_menuEntries[Index(command)]; }
  TStatistic_Form* StatisticForm() const { return m_statisticForm; }
  result::NodeId FocusedNode() const;
  result::NodeId CurrentNode() const { return m_currentNode; }
  int32_t CurrentMessageNo() const { return m_currentMessageNo; }
  int32_t MarkCount() const { return m_markCount; }
  int32_t MessageCount() const { return m_messageCount; }
  int32_t VisibleMessageCount() const { return m_visibleMessageCount; }
  int32_t FocusedChildCount() const { return m_focusedChildCount; }
  // The selection came from the tree: the grid's echo of it is dropped.
  bool SelectionNoteSet() const { return m_selectionFromTree; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static std::size_t Index(ResultCommand command) { return static_cast<std::size_t>(command); }

  // Layout (result_window.cpp).
  void BuildTree();
  void BuildCentre();
  // Toolbar, menus and enabling (result_window_actions.cpp).
  void BuildCommands();
  void BuildToolBar();
  void BuildMenus();
  void MenuEntryTriggered(ResultCommand command);
  void ApplyEnabling(const std::vector<ControlEnabling>& steps);
  void ShowToolbar(bool shown);
  // Loading (result_window_loading.cpp).
  void ShowResult();
  void LoadResult();
  void LoadFinished(result::LoadStatus status);
  void ReportLoadStatus(result::LoadStatus status);
  void MessageBuildFailed();
  void ShowProgressOver(int mode);
  void ExpandAll();
  // Columns (result_window_columns.cpp).
  void BuildHeaderMenu();
  void LayOutColumns();
  void CreateAdditionalColumns();
  void HeaderEntryToggled(int entry, bool checked);
  // Selection (result_window_selection.cpp).
  void BuildMessageOnSelection(result::NodeId focused);
  void FocusNode(result::NodeId id);
  // Commands (result_window_commands.cpp).
  void CollapseAll();
  void ExpandMessage();
  void CollapseMessage();
  void ShowStatistics();
  void ShowSettings();
  void ShowDecoderClient();
  void ShowHelp();
  void ShowAbout();
  void ExitClicked();
  void CloseTimerFired();

  ResultWindowHost& m_host;
  platform::WindowDisplaySettings m_display;
  std::string m_resultFile;
  std::string m_inputText;
  std::string m_inputFile;
  int m_slotIndex = 0;
  platform::InputMode m_mode = platform::ModeAsn1;
  int32_t m_decodeTime = 0;

  bool m_loaded = false;
  bool m_accepted = false;
  bool m_closing = false;
  bool m_busy = false;
  bool m_formClosed = false;
  bool m_shown = false;
  bool m_filterWithinResult = false;
  bool m_selectionFromTree = false;
  bool m_rolledUp = false;
  int m_rolledHeight = 0;
  result::NodeId m_currentNode = result::kNoNode;
  int32_t m_currentMessageNo = 0;
  int32_t m_markCount = 0;
  int32_t m_messageCount = 0;
  int32_t m_visibleMessageCount = 0;
  int32_t m_focusedChildCount = 0;
  result::DecoderStatistics m_statistics;

  std::unique_ptr<result::ResultDocument> m_document;
  std::unique_ptr<ResultTreeModel> m_model;
  LoadProgressTexts m_progressTexts;

  QToolBar* m_toolBar = nullptr;
  FilterButtonBar* m_filterBar = nullptr;
  QTreeView* m_tree = nullptr;
  ResultTreeDelegate* m_delegate = nullptr;
  QPlainTextEdit* m_xmlMemo = nullptr;
  ResultStatusBar* m_statusBar = nullptr;
  QMenu* m_headerMenu = nullptr;
  std::array<QAction*, 4> m_headerEntries{};
  QTimer* m_closeTimer = nullptr;
  TStatistic_Form* m_statisticForm = nullptr;
  std::array<QToolButton*, kResultCommandCount> m_buttons{};
  std::array<QAction*, kResultCommandCount> m_menuEntries{};
  std::array<QMenu*, 4> m_menus{};
};

}  // namespace ui
