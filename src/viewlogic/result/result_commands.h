#pragma once
// The result window's command table as plain data: toolbar buttons, menu entries,
// their captions, hints and keys, in toolbar and menu order.
#include <array>
#include <cstddef>
#include <cstdint>

namespace viewlogic {

// Every command of the result window's toolbar and menus.
enum class ResultCommand : uint8_t {
  Open,
  Save,
  Exit,
  CopyHex,
  CopyBase64,
  CopyPem,
  SaveNode,
  XmlText,
  WebDisplay,
  TreeView,
  Toolbar,
  FilterBar,
  InputData,
  AddInfo,
  Value,
  ExpandAll,
  CollapseAll,
  ExpandNode,
  CollapseNode,
  PreviousMessage,
  PreviousNode,
  NextNode,
  NextMessage,
  GoToMessage,
  Search,
  GoToMark,
  ClearMark,
  FilterDefinition,
  ShowDecoder,
  Statistic,
  Settings,
  Help,
  About,
};
inline constexpr std::size_t kResultCommandCount = static_cast<std::size_t>(ResultCommand::About) + 1;

// The menu bar's menus.
enum class ResultMenu : uint8_t { None, File, Edit, Display, Tools, Help };
inline constexpr std::size_t kResultMenuCount = 5;

// One row of the command table; a null name means the control does not exist.
struct ResultCommandInfo {
  ResultCommand command;
  const char* buttonName;  // toolbar button, e.g. "Expand_TB"
  const char* hint;        // the button's hint
  const char* icon;        // the button's image: the UI's resource icons/<icon>.svg
  ResultMenu menu;
  const char* menuName;  // menu entry, e.g. "pmiExpandTree"
  const char* caption;   // the entry's caption, UTF-8
  const char* key;       // the entry's key, e.g. "F5"
  bool checkable;        // toggle button and check entry
  bool checkedAtStart;
};

// The row of a command.
const ResultCommandInfo& CommandInfo(ResultCommand command);

// A toolbar or menu position: a command, or a separator.
struct CommandSlot {
  bool separator;
  ResultCommand command;
};

// Toolbar buttons left to right; separators start a new group.
extern const std::array<CommandSlot, 31> kToolbarOrder;

// Entries of one menu, top to bottom.
struct MenuLayout {
  ResultMenu menu;
  const char* title;
  const CommandSlot* entries;
  std::size_t count;
};
extern const std::array<MenuLayout, kResultMenuCount> kMenuOrder;

}  // namespace viewlogic
