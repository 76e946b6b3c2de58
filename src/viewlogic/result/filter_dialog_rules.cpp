/*
 * Produces the filter dialog's texts and colours from the filter data, with no state of its own.
 */
#include "viewlogic/result/filter_dialog_rules.h"

#include <filesystem>

namespace viewlogic {

namespace {

constexpr const char* kDefinitionCaptions[result::kFixedCriteria] = {"Parameter", "Value", "Description"};

}  // namespace

std::string FilterDialogCaption(const std::string& fileName) {
  // Only the last path component is kept: "dir/f.flt" gives "Filter Settings  (f.flt)".
  return "Filter Settings  (" + std::filesystem::path(fileName).filename().string() + ")";
}

std::string FilterTabLabel(int n) {
  // n is zero-based, so n = 0 gives "Filter 01" and n = 9 gives "Filter 10".
  const int number = n + 1;
  return std::string(number < 10 ? "Filter 0" : "Filter ") + std::to_string(number);
}

RgbColour FilterTabColour(bool inUse, bool active) {
  // In-use wins over active: an in-use active tab is maroon, not green.
  if (inUse) return palette::kMaroon;
  return active ? palette::kGreen : palette::kNavy;
}

int FilterStartTab(int stored) {
  return stored >= 0 && stored < result::kFilterCount ? stored : 0;
}

bool FilterLinkEnabled(const result::FilterSlot& slot) {
  return !slot.At(result::CriterionIndex::Param).pattern.empty() &&
         !slot.At(result::CriterionIndex::Value).pattern.empty();
}

std::string DefinitionCaption(std::size_t criterion, const std::string& name) {
  // For the fixed criteria the name is ignored.
  return criterion < result::kFixedCriteria ? kDefinitionCaptions[criterion] : name;
}

std::string DefinitionPattern(const result::Criterion& criterion) {
  return criterion.negated ? "[NOT] " + criterion.pattern : criterion.pattern;
}

}  // namespace viewlogic
