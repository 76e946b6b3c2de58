#pragma once
// The small toolbar images of the workbench: SVG files in the program's resources
// (icons/<name>.svg beside this file), drawn on a 32-unit square.
#include <QIcon>
#include <string_view>

namespace ui {

// The images of the toolbars outside the result window, whose images its command
// table names.
enum class ToolIconId {
  TextMode,
  Format,
  GridMode,
  Decimal,
  Hex,
  Ascii,
  Paste,
  Clear,
  OpenResult,
  OpenBerFile,
  Settings,
  Help,
  About,
  Exit,
  CopyData,
  ShowBinary,
  ShowHex,
  ByteMode,
  StreamMode,
  LittleEndian,
  BigEndian,
  Folder,
  Save,
  LongName,
};

// The resource name of an image, e.g. "grid" for icons/grid.svg.
std::string_view ToolIconName(ToolIconId id);

QIcon ToolIcon(ToolIconId id);
// The image icons/<name>.svg; a null icon when the resources hold no such image.
QIcon ToolIcon(std::string_view name);

// The program's own icon, for windows and the about box: the desktop icon's SVG.
QIcon ProgramIcon();

}  // namespace ui
