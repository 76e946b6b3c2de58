/*
 * Holds the result window's command table, with one row per command, plus the toolbar order and
 * the five menu layouts as lists of command or separator slots. CommandInfo indexes the table by
 * the command's enum value. The window reads these constants to create its buttons and entries and
 * looks up each slot's row through CommandInfo.
 */
#include "viewlogic/result/result_commands.h"

namespace viewlogic {
namespace {

using C = ResultCommand;
using M = ResultMenu;

// Rows must follow the order of ResultCommand, because CommandInfo indexes by the enum value. With
// too few initialisers the std::array would still compile and end in value-initialised rows. Only
// Tree View and Toolbar start checked. A null button name marks a command with no toolbar button:
// Exit, the Edit entries, Toolbar, Filter bar, Clear Mark and About. The four stepping commands
// have menu None and no entry.
constexpr std::array<ResultCommandInfo, kResultCommandCount> kCommands{{
    {C::Open, "Open_TB", "Open File", "folder", M::File, "pmiOpen", "Open", nullptr, false, false},
    {C::Save, "Save_TB", "Save File", "save", M::File, "pmiSave", "Save", nullptr, false, false},
    {C::Exit, nullptr, nullptr, nullptr, M::File, "pmiExit", "Exit", nullptr, false, false},
    {C::CopyHex, nullptr, nullptr, nullptr, M::Edit, "pmiCopyHex", "Copy as Hex", "Ctrl+C", false, false},
    {C::CopyBase64, nullptr, nullptr, nullptr, M::Edit, "pmiCopyBase64", "Copy as Base64", nullptr, false, false},
    {C::CopyPem, nullptr, nullptr, nullptr, M::Edit, "pmiCopyPem", "Copy as PEM", nullptr, false, false},
    {C::SaveNode, nullptr, nullptr, nullptr, M::Edit, "pmiSaveNode", "Save Node As\u2026", nullptr, false, false},
    {C::XmlText, "XML_TB", "XML Text", "xml_text", M::Display, "pmiXMLText", "XML Text", nullptr, true, false},
    {C::WebDisplay, "Web_TB", "Web-Display", "web_display", M::Display, "pmiWebDisplay", "Web-Display", nullptr, true,
     false},
    {C::TreeView, "Tree_TB", "Tree-View", "tree_view", M::Display, "pmiTreeView", "Tree View", nullptr, true, true},
    {C::Toolbar, nullptr, nullptr, nullptr, M::Display, "pmiToolbar", "Toolbar", nullptr, true, true},
    {C::FilterBar, nullptr, nullptr, nullptr, M::Display, "pmFilterButton", "Filter", nullptr, true, false},
    {C::InputData, "Input_TB", "Show Input Data", "grid", M::Tools, "pmiInputData", "Input Data", nullptr, true, false},
    {C::AddInfo, "AddInfo_TB", "Show Additional Info", "add_info", M::Tools, "pmiAddInfo", "AddInfo", nullptr, true,
     false},
    {C::Value, "Value_TB", "Show Value", "value", M::Tools, "pmiValue", "Value", nullptr, true, false},
    {C::ExpandAll, "Expand_TB", "Expand All", "expand_all", M::Display, "pmiExpandTree", "Expand All", "F5", false,
     false},
    {C::CollapseAll, "Collapse_TB", "Collapse All", "collapse_all", M::Display, "pmiCollapseTree", "Collapse All", "F6",
     false, false},
    {C::ExpandNode, "ExpNode_TB", "Expand Node", "expand_node", M::Display, "pmiExpNode", "Expand Node", "F3", false,
     false},
    {C::CollapseNode, "CollNode_TB", "Collapse Node", "collapse_node", M::Display, "pmiCollNode", "Collapse Node", "F4",
     false, false},
    {C::PreviousMessage, "PrvMes_TB", "Previous Message", "previous_message", M::None, nullptr, nullptr, nullptr, false,
     false},
    {C::PreviousNode, "Back_TB", "Previous Node", "previous_node", M::None, nullptr, nullptr, nullptr, false, false},
    {C::NextNode, "Fore_TB", "Next Node", "next_node", M::None, nullptr, nullptr, nullptr, false, false},
    {C::NextMessage, "NxtMsg_TB", "Next Message", "next_message", M::None, nullptr, nullptr, nullptr, false, false},
    {C::GoToMessage, "GoNumber_TB", "Goto Message", "go_to_message", M::Tools, "pmiGoToMsg", "Go To Node", nullptr,
     false, false},
    {C::Search, "Search_TB", "Search", "search", M::Tools, "pmiSearch", "Search", nullptr, false, false},
    {C::GoToMark, "GoMark_TB", "Goto Next Mark", "go_to_mark", M::Tools, "pmiGoToMark", "Go To Mark", nullptr, false,
     false},
    {C::ClearMark, nullptr, nullptr, nullptr, M::Tools, "pmiClearMark", "Clear Mark", nullptr, false, false},
    {C::FilterDefinition, "Filter_TB", "Filter", "filter", M::Tools, "pmiFilter", "Filter Definition", nullptr, false,
     false},
    {C::ShowDecoder, "KAV_TB", "Show ASN.1 Decoder", "asn1_decoder", M::Tools, "pmiShowDecoderClient",
     "Show ASN.1 Decoder", nullptr, false, false},
    {C::Statistic, "Statistic_TB", "Statistics", "statistic", M::Tools, "pmiStatistic", "Statistic", nullptr, false,
     false},
    {C::Settings, "Config_TB", "Settings", "settings", M::Tools, "pmiSettings", "Settings", nullptr, false, false},
    {C::Help, "Help_TB", "Help", "help", M::Help, "pmiIndex", "Index", nullptr, false, false},
    {C::About, nullptr, nullptr, nullptr, M::Help, "pmiAbout", "About", nullptr, false, false},
}};

// Wraps a command as a slot that is not a separator.
constexpr CommandSlot Cmd(C command) {
  return {false, command};
}
// Open only fills the command field; the separator flag is what marks this slot.
constexpr CommandSlot kSeparator{true, C::Open};

// Each menu is a named constant at namespace scope, so the pointers that kMenuOrder keeps into its
// data stay valid for the whole program.
constexpr std::array<CommandSlot, 3> kFileMenu{Cmd(C::Open), Cmd(C::Save), Cmd(C::Exit)};
// Edit menu: the three copy entries, a separator, then Save Node.
constexpr std::array<CommandSlot, 5> kEditMenu{Cmd(C::CopyHex), Cmd(C::CopyBase64), Cmd(C::CopyPem), kSeparator,
                                               Cmd(C::SaveNode)};
// Eleven slots, two of them separators. The three views come in the reverse of their toolbar
// order, with Tree View first.
constexpr std::array<CommandSlot, 11> kDisplayMenu{Cmd(C::TreeView),   Cmd(C::WebDisplay),  Cmd(C::XmlText),
                                                   kSeparator,         Cmd(C::Toolbar),     Cmd(C::FilterBar),
                                                   kSeparator,         Cmd(C::ExpandAll),   Cmd(C::CollapseAll),
                                                   Cmd(C::ExpandNode), Cmd(C::CollapseNode)};
// Fourteen slots with three separators; Clear Mark stands alone between two of them.
constexpr std::array<CommandSlot, 14> kToolsMenu{
    Cmd(C::InputData), Cmd(C::AddInfo),   Cmd(C::Value),       kSeparator,
    Cmd(C::Search),    Cmd(C::GoToMark),  Cmd(C::GoToMessage), Cmd(C::FilterDefinition),
    kSeparator,        Cmd(C::ClearMark), kSeparator,          Cmd(C::ShowDecoder),
    Cmd(C::Statistic), Cmd(C::Settings)};
// Help menu: Help and About, split by a separator.
constexpr std::array<CommandSlot, 3> kHelpMenu{Cmd(C::Help), kSeparator, Cmd(C::About)};

}  // namespace

// There is no range check: the value must be a real ResultCommand, below kResultCommandCount.
const ResultCommandInfo& CommandInfo(ResultCommand command) {
  return kCommands[static_cast<std::size_t>(command)];
}

// Thirty-one slots, seven of them separators, leave 24 buttons. Every command whose table row has
// a button name appears here exactly once.
const std::array<CommandSlot, 31> kToolbarOrder{
    Cmd(C::Open),
    Cmd(C::Save),
    kSeparator,
    Cmd(C::XmlText),
    Cmd(C::WebDisplay),
    Cmd(C::TreeView),
    kSeparator,
    Cmd(C::InputData),
    Cmd(C::AddInfo),
    Cmd(C::Value),
    kSeparator,
    Cmd(C::ExpandAll),
    Cmd(C::CollapseAll),
    Cmd(C::ExpandNode),
    Cmd(C::CollapseNode),
    kSeparator,
    Cmd(C::PreviousMessage),
    Cmd(C::PreviousNode),
    Cmd(C::NextNode),
    Cmd(C::NextMessage),
    kSeparator,
    Cmd(C::GoToMessage),
    Cmd(C::Search),
    Cmd(C::GoToMark),
    Cmd(C::FilterDefinition),
    kSeparator,
    Cmd(C::ShowDecoder),
    Cmd(C::Statistic),
    Cmd(C::Settings),
    kSeparator,
    Cmd(C::Help),
};

// Menus follow the menu bar's order. None has no layout, which is why kResultMenuCount is 5 while
// ResultMenu has six values. Each layout pairs a data pointer with a size taken from its array.
const std::array<MenuLayout, kResultMenuCount> kMenuOrder{{
    {M::File, "File", kFileMenu.data(), kFileMenu.size()},
    {M::Edit, "Edit", kEditMenu.data(), kEditMenu.size()},
    {M::Display, "Display", kDisplayMenu.data(), kDisplayMenu.size()},
    {M::Tools, "Tools", kToolsMenu.data(), kToolsMenu.size()},
    {M::Help, "Help", kHelpMenu.data(), kHelpMenu.size()},
}};

}  // namespace viewlogic
