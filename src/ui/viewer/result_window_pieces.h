#pragma once
// The result window's pieces, each owning its widgets and wiring. The window holds them
// together; pieces that drive several others are handed this set, and tests reach every
// piece through it.
#include <memory>

namespace ui {

class ResultColumns;
class ResultCommandBar;
class ResultDialogTargets;
class ResultFilterControls;
class ResultInfoCommands;
class ResultLoading;
class ResultNodeCommands;
class ResultRollUp;
class ResultStatusBar;
class ResultToolWindows;
class ResultTreeNavigation;
class ResultViews;

struct ResultWindowPieces {
  std::unique_ptr<ResultCommandBar> commands;
  std::unique_ptr<ResultToolWindows> tools;
  std::unique_ptr<ResultFilterControls> filters;
  std::unique_ptr<ResultDialogTargets> dialogs;
  std::unique_ptr<ResultColumns> columns;
  std::unique_ptr<ResultNodeCommands> nodeCommands;
  std::unique_ptr<ResultTreeNavigation> navigation;
  std::unique_ptr<ResultViews> views;
  std::unique_ptr<ResultLoading> loading;
  std::unique_ptr<ResultInfoCommands> info;
  std::unique_ptr<ResultRollUp> rollUp;
  // Owned by the window as its status bar.
  ResultStatusBar* statusBar = nullptr;
};

}  // namespace ui
