#pragma once
// The palette's plain colours as Qt colours: the one conversion between the two.
#include <QColor>

#include "viewlogic/palette.h"

namespace ui {

inline QColor ToQColor(viewlogic::RgbColour colour) {
  return QColor(colour.red, colour.green, colour.blue);
}

inline viewlogic::RgbColour FromQColor(const QColor& colour) {
  return {static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
          static_cast<uint8_t>(colour.blue())};
}

}  // namespace ui
