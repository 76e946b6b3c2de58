/*
 * Builds the grid and status-bar fonts once each on first use. A named family that the system does
 * not resolve is replaced by a system font at the same point size.
 */
#include "ui/hexview/hex_grid_style.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace ui {

namespace {

// QFontInfo reports the family that was actually matched. A case-insensitive match keeps the
// requested font; any other result falls back to the system font, with the point size set again.
QFont FamilyOr(const QString& family, int pointSize, QFontDatabase::SystemFont fallback) {
  QFont font(family, pointSize);
  if (QFontInfo(font).family().compare(family, Qt::CaseInsensitive) == 0) return font;
  font = QFontDatabase::systemFont(fallback);
  font.setPointSize(pointSize);
  return font;
}

}  // namespace

// The function-local static builds the font on the first call and returns copies of it after that.
QFont HexGridFont() {
  static const QFont font = FamilyOr("Courier New", 9, QFontDatabase::FixedFont);
  return font;
}

QFont HexStatusFont() {
  static const QFont font = FamilyOr("Verdana", 8, QFontDatabase::GeneralFont);
  return font;
}

}  // namespace ui
