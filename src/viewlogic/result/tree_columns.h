#pragma once
// The result tree's fixed columns and the rule that shows and hides them.
#include <array>
#include <string>

#include "result/column_texts.h"
#include "result/result_document.h"

namespace viewlogic {

// One fixed column of the tree, in index order.
struct TreeColumn {
  result::Column column;  // its caption is result::ColumnCaption(column)
  int width;              // pixels
};

// The six fixed columns; the last one takes the remaining width at first.
extern const std::array<TreeColumn, result::kColumnCount> kTreeColumns;

// The column that takes the remaining width before any rule ran.
inline constexpr result::Column kInitialAutoSizeColumn = result::Column::Description;

// Width the Value column gets while Description is the auto-size column.
inline constexpr int kValueColumnWidth = 80;

// The window's column settings (DR_General: Pos, Len, No, Description).
struct ColumnSettings {
  bool pos = true;
  bool len = true;
  bool no = true;
  bool description = true;
};

// What the column rule decides.
struct ColumnVisibility {
  std::array<bool, result::kColumnCount> visible{};  // by column index
  result::Column autoSizeColumn = result::Column::Value;
  bool valueWidthReset = false;   // the Value column gets kValueColumnWidth
  bool documentCommands = false;  // Input_TB, Statistic_TB and the settings dialog's checks
  bool inputDataPage = false;     // the settings dialog's "Input Data" page is shown

  bool operator==(const ColumnVisibility&) const = default;
};

// The column rule: No. follows its setting; Pos, Len and Description follow theirs
// only once any document was accepted, hidden before.
ColumnVisibility DecideColumnVisibility(const ColumnSettings& settings, bool anyDocumentAccepted);

// The widest texts the No., Pos and Len columns can show for a document. Positions and
// lengths of every item lie within the end of the last message, so its digits bound them.
struct WidestFixedTexts {
  std::string no;
  std::string pos;
  std::string len;
};
WidestFixedTexts WidestFixedColumnTexts(const result::ResultDocument& document);

// One entry of the header menu and the column whose visibility it shows.
struct HeaderMenuEntry {
  const char* caption;
  result::Column column;
};

// The header menu's fixed check entries, in menu order.
extern const std::array<HeaderMenuEntry, 4> kHeaderMenuEntries;

}  // namespace viewlogic
