/*
 * Builds the "Main Data" group as a form of five caption rows, each with an empty plain-text label
 * whose object name is the caption plus "_Value", e.g. "Sub-Family_Value", so a row's label can be
 * found by name.
 */
#include "ui/workbench/main_data_group.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

namespace ui {

QGroupBox* MakeMainDataGroup(QWidget* parent) {
  auto* group = new QGroupBox("Main Data", parent);
  auto* form = new QFormLayout(group);
  form->setVerticalSpacing(2);
  for (const char* caption : {"Family", "Sub-Family", "Name", "Version", "Info"}) {
    auto* value = new QLabel(group);
    value->setObjectName(QString(caption) + "_Value");
    value->setTextFormat(Qt::PlainText);
    form->addRow(caption, value);
  }
  return group;
}

}  // namespace ui
