#pragma once

#include "result/filters.h"

#include <string>

namespace result {

enum class FilterFileStatus {
  Read,
  // FilterDefs below 1: every filter was reset.
  Reset,
  // The file could not be opened or read: nothing changed.
  Unreadable,
  // The file has no FilterDefs key: nothing changed.
  NoDefinitions,
};

// Takes the filters of an INI filter file ([Main] FilterDefs; [Filter_<n>]
// Caption_<k>, Filter_<k>, Not_<k>, Link). A criterion takes an entry only when
// the entry's caption equals its name; others keep what they hold.
FilterFileStatus ReadFilterFile(const std::string& path, FilterSet& filters);

// Writes every filter's criteria and link, key by key in that order; other keys of
// the file stay. False when the file cannot be written.
bool WriteFilterFile(const std::string& path, const FilterSet& filters);

// A file name for Save Filter: ".ini" appended when the file's name (not its
// folder's) has no point.
std::string FilterFileNameForSave(const std::string& chosen);

// A one-line message for a status other than Read; empty for Read.
std::string FilterFileMessage(FilterFileStatus status, const std::string& path);

}  // namespace result
