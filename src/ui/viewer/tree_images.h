#pragma once
// The four images of the result tree's Parameter column, drawn at run time:
// a folder for byte-oriented items, a pair of brackets for bit-oriented ones,
// each closed and open.
#include <QIcon>

#include "viewlogic/result/cell_look.h"

namespace ui {

// The image for a tree image index; made once, on first use.
const QIcon& TreeImageIcon(viewlogic::TreeImage image);

}  // namespace ui
