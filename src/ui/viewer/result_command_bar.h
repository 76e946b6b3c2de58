#pragma once
// The result window's tool bar and menus: one button and one menu entry per command,
// built from the command table, and their enabling as the presenter decides it.
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "viewlogic/result/result_command_rules.h"
#include "viewlogic/result/result_commands.h"

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace ui {

class ResultCommandBar {
 public:
  // Builds the tool bar and the menus on `window`; a clicked button or a triggered entry
  // runs its command through `run`.
  ResultCommandBar(QMainWindow& window, std::function<void(viewlogic::ResultCommand)> run);

  QToolButton* Button(viewlogic::ResultCommand command) const { return m_buttons[Index(command)]; }
  QAction* MenuEntry(viewlogic::ResultCommand command) const { return m_menuEntries[Index(command)]; }
  QToolBar* ToolBar() const { return m_toolBar; }

  // Enables and disables buttons and entries as the presenter's steps say.
  void ApplyEnabling(const std::vector<viewlogic::ControlEnabling>& steps);
  // A shown tool bar has its full height and a border; a hidden one keeps a slim line.
  void ShowToolbar(bool shown);
  // Shows or hides a command's button and entry.
  void ShowCommand(viewlogic::ResultCommand command, bool shown);
  // Shows or hides the menus and the tool bar together (roll-up).
  void ShowBars(bool shown);

 private:
  static std::size_t Index(viewlogic::ResultCommand command) { return static_cast<std::size_t>(command); }

  void BuildToolBar(QMainWindow& window);
  void BuildMenus(QMainWindow& window);
  void MenuEntryTriggered(viewlogic::ResultCommand command);

  std::function<void(viewlogic::ResultCommand)> m_run;
  QToolBar* m_toolBar = nullptr;
  std::array<QToolButton*, viewlogic::kResultCommandCount> m_buttons{};
  std::array<QAction*, viewlogic::kResultCommandCount> m_menuEntries{};
  std::array<QMenu*, viewlogic::kResultMenuCount> m_menus{};
};

}  // namespace ui
