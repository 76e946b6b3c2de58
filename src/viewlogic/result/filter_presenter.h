#pragma once
// The filter buttons' rules without widgets: which filters are on, the bar's colours,
// and what a click, a removal or "*" changes in the document's visible messages.
#include <string>
#include <vector>

#include "result/filter_engine.h"
#include "result/filters.h"
#include "result/result_document.h"
#include "result/tree_walk.h"
#include "viewlogic/result/filter_bar_state.h"

namespace viewlogic {

// The error box of a filter that hits nothing shown.
inline constexpr const char kNoMatchFound[] = "No match found !";

// What a left click on a filter button does.
enum class FilterClickAction {
  // An earlier click is still handled, or there is no document.
  Ignore,
  Apply,
  Remove,
  // The filter is not defined: the dialog opens on it.
  Edit,
};

// What switching a filter changed, for the window to show.
struct FilterChange {
  // A message could not be built: nothing changed and nothing is shown.
  bool stopped = false;
  // Shown as an error box before the tree shows the visible messages; empty for none.
  std::string error;
  // The filters that hit nothing shown and were switched off.
  std::vector<int> switchedOff;

  static FilterChange Stopped() {
    FilterChange change;
    change.stopped = true;
    return change;
  }
};

class FilterPresenter {
 public:
  result::FilterSet& Filters() { return m_filters; }
  const result::FilterSet& Filters() const { return m_filters; }
  const FilterBarState& Bar() const { return m_bar; }

  // The end of a load: one criterion per additional column, every filter reset.
  void ForNewDocument(const std::vector<std::string>& columnTitles);

  // A click on filter n starts; until EndClick every further click is ignored.
  FilterClickAction BeginClick(int n, bool loaded);
  // The click has been handled: "R" follows the defined filters again.
  void EndClick();
  bool ClickActive() const { return m_clickActive; }

  // Switches filter n on. A filter that hits nothing shown is switched off again at
  // once, and the change says so.
  FilterChange Apply(result::ResultDocument& document, int n, result::SubtreeBuilder* builder);
  // Switches filter n off; the others that are on are applied again from their hits.
  FilterChange Remove(result::ResultDocument& document, int n);
  // "*": every filter off, every message shown.
  void ShowAll(result::ResultDocument& document);

  // The "R" click.
  void ToggleWithinResult() { viewlogic::ToggleWithinResult(m_bar, m_filters.withinResult); }
  // "R" after the number of defined filters changed.
  void UpdateResultButton() { viewlogic::UpdateResultButton(m_bar, m_filters.DefinedCount(), m_filters.withinResult); }
  // After the filters were edited.
  void UpdateBorders() { viewlogic::UpdateFilterBorders(m_bar, m_filters); }

 private:
  // The removal's outcome: switched-off filters turn red and are reported.
  FilterChange Removed(std::vector<int> switchedOff);

  result::FilterSet m_filters;
  FilterBarState m_bar;
  bool m_clickActive = false;
};

}  // namespace viewlogic
