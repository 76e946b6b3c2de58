/*
 * Gives version strings that are compiled in rather than read from a file. GetVersionInfo answers
 * only for a path that resolves to the same file as the running program, which is found through
 * /proc/self/exe. GetMajorVersion and ProjectVersion draw on the same build constants.
 */
#include "platform/version_info.h"

#include <filesystem>
#include <system_error>

#include "platform/build_constants.h"

namespace platform {
namespace {

// The block reported for the running program; FileVersion and ProductVersion come from build
// constants, and the other eight strings are fixed text.
TMyFileInfo OwnVersionBlock() {
  TMyFileInfo info;
  info.CompanyName = "quorvin";
  info.FileDescription = "ASN.1 BER Decoder";
  info.FileVersion = build::kFileVersion;
  info.InternalName = "tsadec";
  info.LegalCopyright = "Copyright (C) quorvin";
  info.LegalTrademarks = "";
  info.OriginalFilename = "tsadec";
  info.ProductName = "quorvin ASN.1 Decoder";
  info.ProductVersion = ProjectVersion();
  info.Comments = "";
  return info;
}

// Canonical form of an existing file; empty when it cannot be resolved.
std::filesystem::path Canonical(const std::string& path) {
  // The error_code overload turns a missing file or an unresolvable link into an empty path
  // instead of an exception.
  std::error_code ec;
  std::filesystem::path result = std::filesystem::canonical(path, ec);
  if (ec) return {};
  return result;
}

}  // namespace

std::string RunningProgramPath() {
  std::error_code ec;
  // /proc/self/exe is the Linux link to the running executable; when it cannot be read, the empty
  // result makes GetVersionInfo return false.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.string();
}

bool GetVersionInfo(const std::string& programPath, TMyFileInfo& info) {
  if (programPath.empty()) return false;
  const std::filesystem::path file = Canonical(programPath);
  const std::filesystem::path self = Canonical(RunningProgramPath());
  // Comparing canonical forms lets a relative path or a link to the program count as the program
  // itself; any other file, or a path that cannot be resolved, gives false with info untouched.
  if (file.empty() || self.empty() || file != self) return false;
  info = OwnVersionBlock();
  return true;
}

std::string GetMajorVersion() {
  TMyFileInfo info;
  if (!GetVersionInfo(RunningProgramPath(), info)) return {};
  // For a FileVersion of "3.1.4" the first dot is at index 1 and the result is "3"; a version
  // without a dot gives empty.
  const std::string::size_type dot = info.FileVersion.find('.');
  if (dot == std::string::npos) return {};
  return info.FileVersion.substr(0, dot);
}

const char* ProjectVersion() {
  return build::kProductVersion;
}

}  // namespace platform
