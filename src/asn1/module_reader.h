#pragma once

#include "asn1/module_set.h"
#include "asn1/reader_limits.h"

#include <string>
#include <string_view>
#include <vector>

namespace asn1 {

// Reads module files and folders (every .asn and .asn1 file below a folder, in name
// order) as one set and resolves it. Never throws on bad input: what goes wrong is in
// the set's findings, and every type that does not depend on a missing one resolves.
ModuleSet ReadModuleFiles(const std::vector<std::string>& paths, const ReaderLimits& limits = {});

// The same for module text held in memory; `fileName` names it in findings.
ModuleSet ReadModuleText(std::string_view text, std::string_view fileName, const ReaderLimits& limits = {});

// One text per file, read as one set (for tests and the fuzz target).
struct ModuleSource {
  std::string fileName;
  std::string text;
};
ModuleSet ReadModuleSources(const std::vector<ModuleSource>& sources, const ReaderLimits& limits = {});

}  // namespace asn1
