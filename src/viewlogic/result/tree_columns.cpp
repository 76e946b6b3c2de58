/*
 * Lays out the result tree's columns: default widths, header menu entries, which columns show
 * under the settings, and the widest No., Pos and Length texts for sizing.
 */
#include "viewlogic/result/tree_columns.h"

#include <algorithm>
#include <cstdint>

#include "ber/hex_text.h"
#include "result/node_accessors.h"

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
  // Before any document was accepted only Parameter, Value and No. are set; the document-dependent
  // flags are skipped.
  if (!anyDocumentAccepted) return decision;

  show(Column::Pos, settings.pos);
  show(Column::Len, settings.len);
  show(Column::Description, settings.description);
  // Description then becomes the auto-sized column and Value's width is reset.
  if (settings.description) {
    decision.autoSizeColumn = Column::Description;
    decision.valueWidthReset = true;
  }
  decision.documentCommands = true;
  decision.inputDataPage = true;
  return decision;
}

WidestFixedTexts WidestFixedColumnTexts(const result::ResultDocument& document) {
  const std::uint32_t messages = document.Tree().MessageCount();
  WidestFixedTexts texts;
  // E.g. 7 messages give "0007".
  texts.no = ber::PadZeros(std::to_string(messages), 4);
  std::int64_t end = 0;
  // The last message's end, its byte position plus total length with negatives taken as 0, bounds
  // every offset; e.g. position 1000 and length 24 give "1024.0".
  if (messages > 0) {
    const pugi::xml_node last = document.Node(messages - 1).element;
    end = std::max<std::int64_t>(0, result::BytePos(last).value_or(0)) +
          std::max<std::int64_t>(0, result::TotalLength(last));
  }
  // An offset and a length read "<bytes>.<bits>", the bits a single digit.
  texts.pos = std::to_string(end) + ".0";
  texts.len = texts.pos;
  return texts;
}

}  // namespace viewlogic
