#pragma once
// Plain colours of the view logic as Qt colours.
#include <QColor>

#include "viewlogic/rgb_colour.h"

namespace ui {

inline QColor ToQColor(viewlogic::RgbColour colour) {
  return QColor(colour.red, colour.green, colour.blue);
}

inline viewlogic::RgbColour FromQColor(const QColor& colour) {
  return {static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()),
          static_cast<uint8_t>(colour.blue())};
}

}  // namespace ui
