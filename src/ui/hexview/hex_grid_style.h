#pragma once
// Fonts and colours of the hex grid and its status bar.
#include <QColor>
#include <QFont>
#include <cstdint>

namespace ui {

// Courier New 9 pt, or the system's fixed-pitch font at 9 pt where it is missing.
QFont HexGridFont();
// Verdana, or the system's general font, for the status bar.
QFont HexStatusFont();

// A 0xRRGGBB value as a colour.
inline QColor ColourOf(uint32_t rgb) {
  return QColor::fromRgb(rgb);
}

inline const QColor kHexNavy(0x00, 0x00, 0x80);
inline const QColor kHexCream(0xFF, 0xFB, 0xF0);
inline const QColor kHexLightEdge(0xFF, 0xFF, 0xFF);
inline const QColor kHexGreyEdge(0x80, 0x80, 0x80);
inline const QColor kHexGridLine(0xC0, 0xC0, 0xC0);

}  // namespace ui
