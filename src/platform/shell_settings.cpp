/*
 * Copies the display values of the process settings into a new WindowDisplaySettings, field by
 * field. A result window starts from the current settings this way and afterwards edits only its
 * own copy.
 */
#include "platform/shell_settings.h"

namespace platform {

// All 20 fields of WindowDisplaySettings are assigned here, so none keeps its own default; a field
// added to that struct needs a line here too.
WindowDisplaySettings DisplaySettingsFrom(const ShellSettings& s) {
  WindowDisplaySettings w;
  w.pos = s.pos;
  w.len = s.len;
  w.no = s.no;
  w.description = s.description;
  w.saveInput = s.saveInput;
  w.iniTree = s.iniTree;
  w.iniThreshold = s.iniThreshold;
  w.iniInput = s.iniInput;
  w.iniInfo = s.iniInfo;
  w.iniValue = s.iniValue;
  w.iniDisp = s.iniDisp;
  w.smallFont = s.smallFont;
  w.root = s.root;
  w.images = s.images;
  w.inputFront = s.inputFront;
  w.showAscii = s.showAscii;
  w.hexMode = s.hexMode;
  w.iniFilter = s.iniFilter;
  w.filterFile = s.filterFile;
  w.onlyFilemode = s.onlyFilemode;
  return w;
}

}  // namespace platform
