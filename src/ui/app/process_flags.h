#pragma once
// The process-wide flags of the shell, shared by the main window and the result windows.
#include "platform/shell_settings.h"

namespace ui {

platform::ProcessFlags& AppFlags();

}  // namespace ui
