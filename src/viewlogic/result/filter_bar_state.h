#pragma once
// The filter button bar's states, carried in the colour of each button's border:
// grey for a filter that is not defined, red for defined but off, lime for on; "*"
// lime while every message shows; "R" grey with fewer than two filters defined,
// else red for union and lime for intersection.
#include <array>

#include "result/filters.h"
#include "viewlogic/palette.h"

namespace viewlogic {

enum class FilterBorder { Grey, Red, Lime };

struct FilterBarState {
  std::array<FilterBorder, result::kFilterCount> filters{};
  FilterBorder all = FilterBorder::Lime;
  FilterBorder result = FilterBorder::Grey;

  bool operator==(const FilterBarState&) const = default;
};

RgbColour BorderColour(FilterBorder border);

// Face of the "R" button: idle while grey, the tooltip colour otherwise.
RgbColour ResultButtonFace(FilterBorder border);

// "R" follows the number of defined filters; a red or lime border stays. Grey turns
// intersection off, so that a later red means union again.
void UpdateResultButton(FilterBarState& state, int definedCount, bool& withinResult);

// The "R" click: grey does nothing, otherwise it switches union and intersection.
void ToggleWithinResult(FilterBarState& state, bool& withinResult);

// After the filters were edited: undefined buttons grey, defined ones red unless lime.
void UpdateFilterBorders(FilterBarState& state, const result::FilterSet& filters);

// Every filter switched off: defined buttons red, "*" lime.
void AllFiltersOff(FilterBarState& state, const result::FilterSet& filters);

}  // namespace viewlogic
