/*
 * Finds the folder of files shared by the program and copies the web assets from it into a page's
 * folder. ComputeSharedFilesDir decides from the three paths alone, so it can be tested with any
 * of them. SharedFilesDir feeds it the running program's resolved path and the resolved bin
 * folder. CopyWebAssets compares contents before and after each copy.
 */
#include "platform/web_assets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "platform/file_operations.h"
#include "platform/folders.h"
#include "platform/install_dirs.h"
#include "platform/version_info.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A path without "." and ".." parts and without a trailing separator, so that
// "/usr/local/bin/" and "/usr/local/./bin" compare equal.
fs::path Normal(const std::string& path) {
  // "/usr/local/./bin" becomes "/usr/local/bin", while "/usr/local/bin/" keeps an empty filename
  // that the next line drops.
  fs::path normal = fs::path(path).lexically_normal();
  // The root "/" also has no filename, and it is kept as it is.
  if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) normal = normal.parent_path();
  return normal;
}

std::optional<std::string> ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Failing to open or read gives no value, which CopyWebAssets treats as a missing asset.
  if (!in.is_open()) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::string ComputeSharedFilesDir(const std::string& programPath, const std::string& installBinDir,
                                  const std::string& installDataDir) {
  // "/usr/local/bin/tsadec" gives the folder "/usr/local/bin".
  const fs::path folder = Normal(programPath).parent_path();
  // Empty installation folders never match. Program "/usr/local/bin/tsadec" with bin
  // "/usr/local/bin/" and data "/usr/local/share" gives "/usr/local/share/brevik/".
  if (!installBinDir.empty() && !installDataDir.empty() && folder == Normal(installBinDir)) {
    return WithTrailingSlash(Normal(installDataDir).string()) + "brevik/";
  }
  return WithTrailingSlash(folder.string());
}

std::string SharedFilesDir() {
  // The running program's path has its links resolved; the installation folders
  // may hold links (/usr/local as a link), so they are resolved too.
  const InstallDirs dirs = RunningInstallDirs();
  std::error_code ec;
  // When weakly_canonical fails, binDir is used as given.
  const fs::path binDir = fs::weakly_canonical(dirs.binDir, ec);
  return ComputeSharedFilesDir(RunningProgramPath(), ec ? dirs.binDir : binDir.string(), dirs.dataDir);
}

std::string WebAssetsDir() {
  return SharedFilesDir() + "web/";
}

bool CopyWebAssets(const std::string& fromDir, const std::string& toDir) {
  std::error_code ec;
  fs::create_directories(toDir, ec);
  // Errors from creating the folder are ignored; what decides is whether toDir is a directory
  // afterwards.
  if (!fs::is_directory(toDir, ec)) return false;
  bool allThere = true;
  for (const std::string_view name : kWebAssetNames) {
    const fs::path source = fs::path(fromDir) / name;
    const fs::path target = fs::path(toDir) / name;
    // A source that is not a regular file counts as missing, and so does one that cannot be read.
    const std::optional<std::string> bytes =
        fs::is_regular_file(source, ec) ? ReadWhole(source) : std::optional<std::string>();
    if (!bytes) {
      allThere = false;
      continue;
    }
    // A target whose bytes already match is not rewritten.
    if (fs::is_regular_file(target, ec) && ReadWhole(target) == bytes) continue;
    // The target is read back and compared after copying, so a copy that reports success but holds
    // other bytes still counts as a failure.
    if (!CopyFileTo(source.string(), target.string()) || ReadWhole(target) != bytes) allThere = false;
  }
  return allThere;
}

}  // namespace platform
