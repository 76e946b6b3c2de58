#pragma once

#include <cstdint>

namespace result {

// The settings the loader reads; defaults are those of a fresh settings file.
struct LoaderSettings {
  // "Show Root": a wrapper element without lenpos stays a message of its own.
  bool showRoot = true;
  // "Initialization Threshold": build every message after loading when few enough.
  bool iniTree = true;
  // Most messages that are still built at load time under iniTree.
  std::int32_t iniThreshold = 500;
};

}  // namespace result
