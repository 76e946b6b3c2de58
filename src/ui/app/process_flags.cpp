/*
 * Gives every caller the same flag set, a function-local static built on the first call.
 */
#include "ui/app/process_flags.h"

namespace ui {

platform::ProcessFlags& AppFlags() {
  static platform::ProcessFlags flags;
  return flags;
}

}  // namespace ui
