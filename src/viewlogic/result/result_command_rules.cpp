/*
 * Turns the result window's on flag and counts into ordered lists of enable steps for buttons and
 * menu entries. Later steps for the same control win, so a list may enable a control and then
 * disable it again. DocumentStateSteps puts the two view commands in front of the
 * EnableCommandsSteps list.
 */
#include "viewlogic/result/result_command_rules.h"

namespace viewlogic {
namespace {

using C = ResultCommand;
constexpr CommandSurface kButton = CommandSurface::Button;
constexpr CommandSurface kMenu = CommandSurface::Menu;

// Adds the same state for the command's toolbar button first, then for its menu entry.
void Both(std::vector<ControlEnabling>& steps, C command, bool on) {
  steps.push_back({command, kButton, on});
  steps.push_back({command, kMenu, on});
}

}  // namespace

std::vector<ControlEnabling> EnableCommandsSteps(bool on, int32_t markCount, int32_t messageCount) {
  std::vector<ControlEnabling> steps;
  for (C command : {C::InputData, C::Value, C::ExpandAll, C::CollapseAll, C::ExpandNode, C::CollapseNode, C::Search,
                    C::GoToMark, C::Statistic}) {
    Both(steps, command, on);
  }
  // Clear Mark gets only a menu step; its table row has no toolbar button.
  steps.push_back({C::ClearMark, kMenu, on});
  // These later steps override the enabling above. Example: on true and markCount 0 gives Go To
  // Mark enabled, then disabled, so it ends disabled. With on false these controls are already
  // off.
  if (on && markCount == 0) {
    Both(steps, C::GoToMark, false);
    steps.push_back({C::ClearMark, kMenu, false});
  }
  // Example: on true and messageCount 1 leaves Filter Definition and Go To Message disabled;
  // messageCount 2 enables both.
  const bool severalMessages = messageCount >= 2;
  Both(steps, C::FilterDefinition, severalMessages && on);
  Both(steps, C::GoToMessage, severalMessages && on);
  return steps;
}

std::vector<ControlEnabling> MarkCommandSteps(int32_t markCount) {
  std::vector<ControlEnabling> steps;
  Both(steps, C::GoToMark, markCount > 0);
  steps.push_back({C::ClearMark, kMenu, markCount > 0});
  return steps;
}

std::vector<ControlEnabling> NodeBytesCommandSteps(bool bytesAvailable) {
  std::vector<ControlEnabling> steps;
  for (C command : {C::CopyHex, C::CopyBase64, C::CopyPem, C::SaveNode})
    steps.push_back({command, kMenu, bytesAvailable});
  return steps;
}

std::vector<ControlEnabling> DocumentStateSteps(bool on, int32_t markCount, int32_t messageCount) {
  std::vector<ControlEnabling> steps;
  Both(steps, C::XmlText, on);
  Both(steps, C::WebDisplay, on);
  const std::vector<ControlEnabling> rest = EnableCommandsSteps(on, markCount, messageCount);
  steps.insert(steps.end(), rest.begin(), rest.end());
  return steps;
}

}  // namespace viewlogic
