#include "viewlogic/result/tree_columns.h"

namespace viewlogic {

using result::Column;

const std::array<TreeColumn, result::kColumnCount> kTreeColumns{{
    {Column::Parameter, 380},
    {Column::Pos, 50},
    {Column::Len, 50},
    {Column::Value, 80},
    {Column::No, 45},
    {Column::Description, 10},
}};

const std::array<HeaderMenuEntry, 4> kHeaderMenuEntries{{
    {"No.", Column::No},
    {"Pos", Column::Pos},
    {"Length", Column::Len},
    {"Description", Column::Description},
}};

ColumnVisibility DecideColumnVisibility(const ColumnSettings& settings, bool anyDocumentAccepted) {
  ColumnVisibility decision;
  const auto show = [&decision](Column column, bool on) { decision.visible[static_cast<int>(column)] = on; };
  show(Column::Parameter, true);
  show(Column::Value, true);
  show(Column::No, settings.no);
  if (!anyDocumentAccepted) return decision;

  show(Column::Pos, settings.pos);
  show(Column::Len, settings.len);
  show(Column::Description, settings.description);
  if (settings.description) {
    decision.autoSizeColumn = Column::Description;
    decision.valueWidthReset = true;
  }
  decision.documentCommands = true;
  decision.inputDataPage = true;
  return decision;
}

}  // namespace viewlogic
