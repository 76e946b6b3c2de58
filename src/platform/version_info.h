#pragma once
// The version block of a program file. Only the running program has one: its
// strings are compiled in from the project version.
#include <string>

namespace platform {

// The ten strings of a version block, in the order of a version resource.
struct TMyFileInfo {
  std::string CompanyName;
  std::string FileDescription;
  std::string FileVersion;
  std::string InternalName;
  std::string LegalCopyright;
  std::string LegalTrademarks;
  std::string OriginalFilename;
  std::string ProductName;
  std::string ProductVersion;
  std::string Comments;
};

// Absolute path of the running program file.
std::string RunningProgramPath();

// Fills `info` for the running program and returns true; any other file has no
// version block: false, `info` untouched.
bool GetVersionInfo(const std::string& programPath, TMyFileInfo& info);

// FileVersion up to its first "."; empty without a version block.
std::string GetMajorVersion();

// The project version the programs were built from ("x.y.z"): the version block's
// ProductVersion, which is what `--version` prints.
const char* ProjectVersion();

}  // namespace platform
