#pragma once
// The "Main Data" group of the direct-mode and file-mode frames: what the chosen
// message or pre-processor is, one caption and value per row.
class QGroupBox;
class QWidget;

namespace ui {

QGroupBox* MakeMainDataGroup(QWidget* parent);

}  // namespace ui
