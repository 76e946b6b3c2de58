/*
 * Reads and writes the ten filters as INI entries, one section per filter numbered from 0, and
 * turns a read's status into a message for the user. Reading changes only the criteria whose
 * stored caption equals their current name, so a file saved with other additional columns leaves
 * those columns' criteria as they are.
 */
#include "result/filter_file.h"

#include "platform/ini_file.h"

#include <filesystem>
#include <optional>

namespace result {

namespace {

std::string Section(int n) {
  return "Filter_" + std::to_string(n);
}

std::string Key(const char* name, std::size_t k) {
  return std::string(name) + "_" + std::to_string(k);
}

FilterLink LinkOf(std::int32_t value) {
  // Anything but the three known links counts as the first.
  return value == 1 || value == 2 ? static_cast<FilterLink>(value) : FilterLink::ParamOrValue;
}

}  // namespace

FilterFileStatus ReadFilterFile(const std::string& path, FilterSet& filters) {
  const std::optional<platform::IniFile> snapshot = platform::IniFile::Snapshot(path);
  if (!snapshot) return FilterFileStatus::Unreadable;
  const platform::IniFile& file = *snapshot;
  if (!file.ReadValue("Main", "FilterDefs")) return FilterFileStatus::NoDefinitions;
  const std::int32_t definitions = file.ReadInteger("Main", "FilterDefs", 0);
  if (definitions < 1) {
    filters.ResetFilters();
    return FilterFileStatus::Reset;
  }
  for (int n = 0; n < kFilterCount; ++n) {
    FilterSlot& slot = filters.Slot(n);
    const std::string section = Section(n);
    // A missing Link reads as 0, which is ParamOrValue.
    slot.link = LinkOf(file.ReadInteger(section, "Link", 0));
    // FilterDefs caps how many criteria are read per filter. With FilterDefs 2 only Param and
    // Value are read; with 9 and five criteria, all five are read.
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(definitions), slot.criteria.size());
    for (std::size_t k = 0; k < count; ++k) {
      Criterion& criterion = slot.criteria[k];
      const std::string caption = file.ReadString(section, Key("Caption", k), "");
      if (caption.empty() || caption != criterion.name) continue;
      // A matching caption with no Filter_k entry empties the pattern, and a missing Not_k clears
      // the negation.
      criterion.pattern = CutToCharacters(file.ReadString(section, Key("Filter", k), ""), kPatternChars);
      criterion.negated = file.ReadBool(section, Key("Not", k), false);
    }
    // Applied state and stored hits stay as they were.
    slot.RecomputeDefined();
  }
  return FilterFileStatus::Read;
}

bool WriteFilterFile(const std::string& path, const FilterSet& filters) {
  std::vector<platform::IniEntry> entries;
  // FilterDefs is slot 0's criteria count, since FilterSet builds every slot with the same
  // criteria list.
  entries.push_back({"Main", "FilterDefs", std::to_string(filters.Slot(0).criteria.size())});
  for (int n = 0; n < kFilterCount; ++n) {
    const FilterSlot& slot = filters.Slot(n);
    const std::string section = Section(n);
    for (std::size_t k = 0; k < slot.criteria.size(); ++k) {
      const Criterion& criterion = slot.criteria[k];
      entries.push_back({section, Key("Caption", k), criterion.name});
      entries.push_back({section, Key("Filter", k), criterion.pattern});
      entries.push_back({section, Key("Not", k), criterion.negated ? "1" : "0"});
    }
    // Written as the enum's number, which LinkOf maps back when the file is read.
    entries.push_back({section, "Link", std::to_string(static_cast<std::int32_t>(slot.link))});
  }
  platform::IniFile file(path);
  return file.WriteStrings(entries);
}

std::string FilterFileNameForSave(const std::string& chosen) {
  // Only the last path part is searched for a point: "out.v2/filters" becomes
  // "out.v2/filters.ini", while "filters.flt" stays as it is.
  const std::string name = std::filesystem::path(chosen).filename().string();
  return name.find('.') == std::string::npos ? chosen + ".ini" : chosen;
}

std::string FilterFileMessage(FilterFileStatus status, const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  switch (status) {
    case FilterFileStatus::Read:
    // Reset is not reported either.
    case FilterFileStatus::Reset:
      return {};
    case FilterFileStatus::Unreadable:
      return "Filter file " + name + " could not be read !";
    case FilterFileStatus::NoDefinitions:
      return "Filter file " + name + " holds no filter definitions (no FilterDefs) !";
  }
  return {};
}

}  // namespace result
