#include "ui/controls/fonts.h"

namespace ui {

QFont FixedFont(int pointSize) {
  QFont font;
  font.setFamilies(QStringList{"Courier New", "DejaVu Sans Mono", "monospace"});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSize(pointSize);
  return font;
}

}  // namespace ui
