#pragma once
// The small toolbar images of the workbench, drawn at run time so that they stay
// sharp at any scale and need no image files.
#include <QIcon>

namespace ui {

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
  // The result window's toolbar.
  ResultOpen,
  ResultSave,
  XmlText,
  WebDisplay,
  TreeView,
  InputData,
  AddInfo,
  ValueView,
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
  Filter,
  Asn1Decoder,
  Statistic,
};

QIcon ToolIcon(ToolIconId id);

// The program's own icon, for windows and the about box.
QIcon ProgramIcon();

}  // namespace ui
