/*
 * Moves the filter bar's borders between grey, red and lime and maps them to palette colours. The
 * update functions only turn grey into red or something into grey, so a lime filter stays lime
 * through edits. The "R" state is kept in step with the caller's withinResult flag, which the
 * functions write.
 */
#include "viewlogic/result/filter_bar_state.h"

namespace viewlogic {

RgbColour BorderColour(FilterBorder border) {
  switch (border) {
    case FilterBorder::Grey:
      return palette::kGrey;
    case FilterBorder::Red:
      return palette::kRed;
    case FilterBorder::Lime:
      // Lime breaks out to the return below, which also covers any value outside the three.
      break;
  }
  return palette::kLime;
}

RgbColour ResultButtonFace(FilterBorder border) {
  return border == FilterBorder::Grey ? palette::kIdleFilterFace : palette::kInfoBackground;
}

void UpdateResultButton(FilterBarState& state, int definedCount, bool& withinResult) {
  // With one defined filter "R" turns grey and intersection goes off; with three defined, a lime
  // "R" stays lime.
  if (definedCount < 2) {
    state.result = FilterBorder::Grey;
    withinResult = false;
    return;
  }
  if (state.result == FilterBorder::Grey) state.result = FilterBorder::Red;
}

void ToggleWithinResult(FilterBarState& state, bool& withinResult) {
  switch (state.result) {
    case FilterBorder::Grey:
      return;
    case FilterBorder::Lime:
      state.result = FilterBorder::Red;
      withinResult = false;
      return;
    case FilterBorder::Red:
      state.result = FilterBorder::Lime;
      withinResult = true;
      return;
  }
}

void UpdateFilterBorders(FilterBarState& state, const result::FilterSet& filters) {
  for (int n = 0; n < result::kFilterCount; ++n) {
    FilterBorder& border = state.filters[static_cast<std::size_t>(n)];
    if (!filters.Slot(n).defined) {
      border = FilterBorder::Grey;
    } else if (border == FilterBorder::Grey) {
      border = FilterBorder::Red;
    }
  }
}

void AllFiltersOff(FilterBarState& state, const result::FilterSet& filters) {
  state.all = FilterBorder::Lime;
  // Undefined slots are left as they were; only defined ones are forced to red.
  for (int n = 0; n < result::kFilterCount; ++n)
    if (filters.Slot(n).defined) state.filters[static_cast<std::size_t>(n)] = FilterBorder::Red;
}

}  // namespace viewlogic
