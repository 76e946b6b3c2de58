/*
 * Decides the tool windows' behaviour: each kind's command, the drop zone under a point, the
 * bottom dock site's size, the value text per mode and the start-up steps. ToolWindowsState keeps
 * per-kind docked, shown and first-show flags plus the chosen modes; StartAutoDock consumes a
 * kind's first-show flag so only one show per reset docks automatically, and AutoDock names the
 * side and the next command.
 */
#include "viewlogic/result/tool_windows.h"

#include <algorithm>

#include "result/node_accessors.h"

namespace viewlogic {

namespace {

// Hex digits of either case plus blanks and line breaks; an empty text passes too.
bool IsHexValue(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == ' ' || c == '\r' ||
           c == '\n' || c == '\t';
  });
}

}  // namespace

ResultCommand ToolCommand(ToolKind kind) {
  switch (kind) {
    case ToolKind::InputData:
      return ResultCommand::InputData;
    case ToolKind::AddInfo:
      return ResultCommand::AddInfo;
    case ToolKind::Value:
      return ResultCommand::Value;
  }
  return ResultCommand::InputData;
}

DropZone DropZoneAt(int x, int y, int width, int height) {
  // Left and right fifths take the corners because they are tested first; e.g. 100x50 gives f=20,
  // g=10, and (50,45) falls in Bottom with preview {0,25,100,25}.
  const int f = width / 5;
  const int g = height / 5;
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  if (x < f) return {DockSide::Left, {0, 0, width / 2, height}};
  if (x < 4 * f && y < g) return {DockSide::Top, {0, 0, width, height / 2}};
  if (x >= 4 * f) return {DockSide::Right, {width / 2, 0, width - width / 2, height}};
  if (y >= 4 * g) return {DockSide::Bottom, {0, height / 2, width, height - height / 2}};
  if (y >= g && y < 4 * g) return {DockSide::Fill, {f, g, 3 * f, 3 * g}};
  return {};
}

DockSiteChange ResizeDockSite(bool show, int visibleDockedWindows, int clientHeight) {
  // Hiding while another docked window stays visible leaves the site alone; hiding the last one
  // hides the splitter at height 0; showing takes a third of the client height, e.g. 600 gives
  // 200.
  if (!show && visibleDockedWindows > 1) return {};
  if (!show) return {true, false, 0};
  return {true, true, clientHeight / 3};
}

std::string ValueDisplayText(std::string_view valueText, ValueMode mode) {
  // Hex mode, or a value with other characters, shows the text unchanged; otherwise it is
  // converted for Text or Ascii.
  if (mode == ValueMode::Hex || !IsHexValue(valueText)) return std::string(valueText);
  return mode == ValueMode::Text ? result::HexToText(valueText) : result::HexToAscii(valueText);
}

std::vector<ToolStep> StartupDisplaySteps(const platform::WindowDisplaySettings& settings) {
  // Additional Info is pressed first and raised last; Value is pressed only with iniInfo off,
  // Input Data only with iniValue off.
  std::vector<ToolStep> steps{{ResultCommand::AddInfo, true}};
  if (!settings.iniInfo) steps.push_back({ResultCommand::Value, true});
  if (!settings.iniValue) steps.push_back({ResultCommand::InputData, true});
  steps.push_back({ResultCommand::AddInfo, false});
  return steps;
}

bool ToolWindowsState::StartAutoDock(ToolKind kind, const platform::WindowDisplaySettings& settings) {
  bool enabled = false;
  switch (kind) {
    case ToolKind::InputData:
      enabled = settings.iniInput;
      break;
    case ToolKind::AddInfo:
      enabled = settings.iniInfo;
      break;
    case ToolKind::Value:
      enabled = settings.iniValue;
      break;
  }
  // Setting off, or already auto-docked since the last reset: no docking, flag untouched.
  if (!enabled || !m_firstShowPending[Index(kind)]) return false;
  m_firstShowPending[Index(kind)] = false;
  return true;
}

AutoDockStep ToolWindowsState::AutoDock(ToolKind kind, const platform::WindowDisplaySettings& settings) {
  switch (kind) {
    case ToolKind::InputData:
      return {DockSide::Left, std::nullopt};
    case ToolKind::AddInfo:
      return {DockSide::Top, settings.iniDisp ? std::optional(ResultCommand::Value) : std::nullopt};
    case ToolKind::Value:
      return {DockSide::Top, settings.iniDisp ? std::optional(ResultCommand::InputData) : std::nullopt};
  }
  return {};
}

bool ToolWindowsState::ChooseValueMode(ValueMode mode) {
  if (mode == m_valueMode) return false;
  m_valueMode = mode;
  return true;
}

bool ToolWindowsState::ChooseAddInfoView(AddInfoView view) {
  if (view == m_addInfoView) return false;
  m_addInfoView = view;
  return true;
}

}  // namespace viewlogic
