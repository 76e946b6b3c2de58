#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace result {

// Filters of one window, numbered 0 to 9 and shown as 1 to 10.
inline constexpr int kFilterCount = 10;
// Criterion names and patterns are cut to these many characters (not bytes).
inline constexpr std::size_t kCriterionNameChars = 30;
inline constexpr std::size_t kPatternChars = 255;

// The three criteria every filter has; additional columns follow them.
enum class CriterionIndex : std::size_t { Param = 0, Value = 1, Description = 2 };
inline constexpr std::size_t kFixedCriteria = 3;

// How the Param and Value criteria combine.
enum class FilterLink : std::int32_t { ParamOrValue = 0, ParamAndValue = 1, ParamEqualsValue = 2 };

struct Criterion {
  // "Param", "Value", "Description" or an additional column's title.
  std::string name;
  // Empty: the criterion is not used.
  std::string pattern;
  // "Not Filter".
  bool negated = false;
};

struct FilterSlot {
  std::vector<Criterion> criteria;
  // Some criterion has a pattern.
  bool defined = false;
  // Switched on, and it hit some message.
  bool applied = false;
  FilterLink link = FilterLink::ParamOrValue;
  // Per message (by id), whether the filter hit it when it was last applied.
  std::vector<bool> hits;

  void RecomputeDefined();
  const Criterion& At(CriterionIndex index) const { return criteria[static_cast<std::size_t>(index)]; }
};

// The first `count` characters of a UTF-8 text; a character is a lead byte with its
// continuation bytes.
std::string CutToCharacters(std::string_view text, std::size_t count);

// The ten filters of a window and its "R" mode.
class FilterSet {
 public:
  FilterSet();

  FilterSlot& Slot(int n) { return m_slots[static_cast<std::size_t>(n)]; }
  const FilterSlot& Slot(int n) const { return m_slots[static_cast<std::size_t>(n)]; }

  // The criteria after the fixed three, one per additional column of the loaded
  // document (titles cut to 30 characters), in every filter; earlier ones go.
  void SetColumnCriteria(const std::vector<std::string>& columnTitles);

  // Every pattern emptied and every flag cleared; names and links stay.
  void ResetFilters();

  // Sets a criterion's pattern, cut to 255 characters, and recomputes `defined`.
  void SetPattern(int n, std::size_t criterion, std::string_view pattern);

  int DefinedCount() const;
  bool AnyApplied() const;

  // Button hint: one line per criterion with a pattern, "name : [NOT ]pattern",
  // joined by CR LF.
  std::string Hint(int n) const;

  // "R": each further filter keeps only the visible messages it hits.
  bool withinResult = false;

 private:
  std::array<FilterSlot, kFilterCount> m_slots;
};

}  // namespace result
