/*
 * Holds the criteria of the ten filters. Each slot starts with Param, Value and Description, and
 * SetColumnCriteria appends one criterion per additional column. Member functions that change
 * patterns recompute `defined`, and text is cut by UTF-8 characters rather than bytes.
 */
#include "result/filters.h"

#include <algorithm>

namespace result {

namespace {

// In CriterionIndex order.
constexpr const char* kFixedNames[kFixedCriteria] = {"Param", "Value", "Description"};

bool IsContinuation(char c) {
  // True for a UTF-8 continuation byte, 10xxxxxx.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

void FilterSlot::RecomputeDefined() {
  defined = std::any_of(criteria.begin(), criteria.end(), [](const Criterion& c) { return !c.pattern.empty(); });
}

std::string CutToCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  // Each pass takes a lead byte and the continuation bytes after it. "né" is 3 bytes, so count 1
  // gives "n", count 2 gives all three, and count 0 gives an empty text.
  for (std::size_t characters = 0; end < text.size(); ++characters) {
    if (characters == count) break;
    ++end;
    while (end < text.size() && IsContinuation(text[end])) ++end;
  }
  return std::string(text.substr(0, end));
}

FilterSet::FilterSet() {
  for (FilterSlot& slot : m_slots) {
    for (const char* name : kFixedNames) slot.criteria.push_back({name, {}, false});
  }
}

void FilterSet::SetColumnCriteria(const std::vector<std::string>& columnTitles) {
  for (FilterSlot& slot : m_slots) {
    // Resizing to the fixed three drops the old column criteria along with their patterns, so
    // `defined` has to be worked out again.
    slot.criteria.resize(kFixedCriteria);
    for (const std::string& title : columnTitles)
      slot.criteria.push_back({CutToCharacters(title, kCriterionNameChars), {}, false});
    slot.RecomputeDefined();
  }
}

void FilterSet::ResetFilters() {
  for (FilterSlot& slot : m_slots) {
    for (Criterion& criterion : slot.criteria) {
      criterion.pattern.clear();
      criterion.negated = false;
    }
    slot.defined = false;
    slot.applied = false;
    slot.hits.clear();
  }
}

void FilterSet::SetPattern(int n, std::size_t criterion, std::string_view pattern) {
  FilterSlot& slot = Slot(n);
  // A criterion number past the slot's criteria is ignored.
  if (criterion >= slot.criteria.size()) return;
  slot.criteria[criterion].pattern = CutToCharacters(pattern, kPatternChars);
  slot.RecomputeDefined();
}

int FilterSet::DefinedCount() const {
  return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(), [](const FilterSlot& s) { return s.defined; }));
}

bool FilterSet::AnyApplied() const {
  return std::any_of(m_slots.begin(), m_slots.end(), [](const FilterSlot& s) { return s.applied; });
}

std::string FilterSet::Hint(int n) const {
  std::string hint;
  for (const Criterion& criterion : Slot(n).criteria) {
    if (criterion.pattern.empty()) continue;
    if (!hint.empty()) hint += "\r\n";
    hint += criterion.name + " : " + (criterion.negated ? "NOT " : "") + criterion.pattern;
  }
  return hint;
}

}  // namespace result
