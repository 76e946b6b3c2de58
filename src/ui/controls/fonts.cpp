/*
 * Builds fixed-pitch fonts from families tried in order, with a typewriter style hint as a
 * fallback. The tree font takes its point size from the view logic's setting.
 */
#include "ui/controls/fonts.h"

#include "viewlogic/result/tree_font.h"

namespace ui {

QFont FixedFont(int pointSize) {
  QFont font;
  font.setFamilies(QStringList{"Courier New", "DejaVu Sans Mono", "monospace"});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSize(pointSize);
  return font;
}

QFont TreeFont(bool smallFont) {
  return FixedFont(viewlogic::TreeFontFor(smallFont).pointSize);
}

}  // namespace ui
