/*
 * Holds one window's filter set and bar state and passes clicks to the filter engine. A click runs
 * BeginClick, then Apply, Remove or the dialog, then EndClick, which clears the guard and
 * recomputes "R". Apply, Remove and ShowAll change the document's visible messages, then colour
 * the bar from the outcome.
 */
#include "viewlogic/result/filter_presenter.h"

#include <utility>

namespace viewlogic {

void FilterPresenter::ForNewDocument(const std::vector<std::string>& columnTitles) {
  m_filters.SetColumnCriteria(columnTitles);
  m_filters.ResetFilters();
  m_bar = FilterBarState{};
  m_bar.result = FilterBorder::Grey;
}

FilterClickAction FilterPresenter::BeginClick(int n, bool loaded) {
  // A rejected click does not set the guard, so no EndClick is owed for it.
  if (m_clickActive || !loaded || n < 0 || n >= result::kFilterCount) return FilterClickAction::Ignore;
  m_clickActive = true;
  if (!m_filters.Slot(n).defined) return FilterClickAction::Edit;
  // A defined filter toggles: lime means it is on and gets removed, red means it gets applied.
  return m_bar.filters[static_cast<std::size_t>(n)] == FilterBorder::Lime ? FilterClickAction::Remove
                                                                          : FilterClickAction::Apply;
}

void FilterPresenter::EndClick() {
  m_clickActive = false;
  UpdateResultButton();
}

FilterChange FilterPresenter::Apply(result::ResultDocument& document, int n, result::SubtreeBuilder* builder) {
  // "*" goes red first; Removed turns it lime again if no filter ends up applied.
  m_bar.all = FilterBorder::Red;
  const result::FilterOutcome outcome = result::ApplyFilter(document, m_filters, n, builder);
  // A stopped build returns before the button is touched, so filter n keeps its border.
  if (outcome.stopped) return FilterChange::Stopped();
  if (outcome.applied) {
    m_bar.filters[static_cast<std::size_t>(n)] = FilterBorder::Lime;
    return {};
  }
  // No hit: the filter is removed like a manual removal, and n is listed first among the filters
  // switched off.
  FilterChange change = Remove(document, n);
  change.error = kNoMatchFound;
  change.switchedOff.insert(change.switchedOff.begin(), n);
  return change;
}

FilterChange FilterPresenter::Remove(result::ResultDocument& document, int n) {
  m_bar.filters[static_cast<std::size_t>(n)] = FilterBorder::Red;
  return Removed(result::RemoveFilter(document, m_filters, n));
}

FilterChange FilterPresenter::Removed(std::vector<int> switchedOff) {
  FilterChange change;
  for (int k : switchedOff) m_bar.filters[static_cast<std::size_t>(k)] = FilterBorder::Red;
  // Any filter that the re-application switched off is reported with the same box.
  if (!switchedOff.empty()) change.error = kNoMatchFound;
  if (!m_filters.AnyApplied()) m_bar.all = FilterBorder::Lime;
  change.switchedOff = std::move(switchedOff);
  return change;
}

void FilterPresenter::ShowAll(result::ResultDocument& document) {
  result::ShowAllMessages(document, m_filters);
  AllFiltersOff(m_bar, m_filters);
}

}  // namespace viewlogic
