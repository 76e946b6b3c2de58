#pragma once
// When the result window's buttons and menu entries are enabled, as plain rules
// over the window's counts; the window applies the changes in order.
#include <cstdint>
#include <vector>

#include "viewlogic/result/result_commands.h"

namespace viewlogic {

// A toolbar button or a menu entry of a command.
enum class CommandSurface : uint8_t { Button, Menu };

// One enabling step; of several steps for the same control, the last wins.
struct ControlEnabling {
  ResultCommand command;
  CommandSurface surface;
  bool enabled;

  bool operator==(const ControlEnabling&) const = default;
};

// `EnableCommands(on)`: the document commands take `on`; Go To Mark and Clear Mark
// need a mark, Filter and Goto need two messages.
std::vector<ControlEnabling> EnableCommandsSteps(bool on, int32_t markCount, int32_t messageCount);

// Go To Mark (button and menu) and Clear Mark are enabled exactly while a node is marked.
std::vector<ControlEnabling> MarkCommandSteps(int32_t markCount);

// The Edit menu's copy and save entries act on the focused node's bytes: enabled
// exactly while they are there to take.
std::vector<ControlEnabling> NodeBytesCommandSteps(bool bytesAvailable);

// `SetDocumentState(on)`: XML and web view follow `on`, then EnableCommandsSteps.
std::vector<ControlEnabling> DocumentStateSteps(bool on, int32_t markCount, int32_t messageCount);

}  // namespace viewlogic
