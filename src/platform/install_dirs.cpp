/*
 * Finds the installation a program belongs to from the program's own location, and falls back to
 * the folders the build was configured with. LocateInstallDirs removes the relative bin folder's
 * components from the end of the program's folder and rebuilds the prefix, bin and data folders
 * from what is left. It accepts them only when the data folder holds the project's subfolder, as
 * reported by the isDirectory check it is given. RunningInstallDirs supplies the real program
 * path, the build constants and a filesystem check.
 */
#include "platform/install_dirs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/build_constants.h"
#include "platform/version_info.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The non-empty components of a normalised path, so that "bin/" and "./bin" are one part.
std::vector<fs::path> PathComponents(const fs::path& path) {
  std::vector<fs::path> parts;
  // lexically_normal resolves "." and "a/../b"; a trailing separator gives an empty element, which
  // is dropped, so "bin/" gives {"bin"}.
  for (const fs::path& part : path.lexically_normal()) {
    if (!part.empty() && part != ".") parts.push_back(part);
  }
  return parts;
}

}  // namespace

InstallDirs ConfiguredInstallDirs() {
  return {build::kInstallPrefix, build::kInstallBinDir, build::kInstallDataDir};
}

InstallDirs LocateInstallDirs(const std::string& programPath, const InstallDirs& configured,
                              const std::string& relativeBinDir, const std::string& relativeDataDir,
                              const std::function<bool(const std::string&)>& isDirectory) {
  const fs::path program = fs::path(programPath).lexically_normal();
  const std::vector<fs::path> bin = PathComponents(relativeBinDir);
  const std::vector<fs::path> data = PathComponents(relativeDataDir);
  // A relative program path, or relative folders that are empty, absolute or begin with "..",
  // cannot be matched or appended below a prefix.
  if (!program.is_absolute() || bin.empty() || data.empty() || fs::path(relativeBinDir).is_absolute() ||
      fs::path(relativeDataDir).is_absolute() || bin.front() == ".." || data.front() == "..") {
    return configured;
  }
  std::vector<fs::path> folder = PathComponents(program.parent_path());
  // The bin components must end the program's folder: "/opt/x/bin/tool" with "bin" gives the
  // prefix "/opt/x", and with "share" as data folder the data folder "/opt/x/share".
  if (folder.size() < bin.size() || !std::equal(bin.begin(), bin.end(), folder.end() - bin.size())) {
    return configured;
  }
  folder.resize(folder.size() - bin.size());
  fs::path prefix = program.root_path();
  for (const fs::path& part : folder) prefix /= part;
  fs::path binDir = prefix;
  for (const fs::path& part : bin) binDir /= part;
  fs::path dataDir = prefix;
  for (const fs::path& part : data) dataDir /= part;
  // A matching folder name alone is not enough; the data folder must also hold the project's
  // subfolder.
  if (!isDirectory((dataDir / "brevik").string())) return configured;
  return {prefix.string(), binDir.string(), dataDir.string()};
}

InstallDirs RunningInstallDirs() {
  return LocateInstallDirs(RunningProgramPath(), ConfiguredInstallDirs(), build::kInstallRelativeBinDir,
                           build::kInstallRelativeDataDir, [](const std::string& path) {
                             // The error_code form makes an unreadable path count as no folder
                             // instead of throwing.
                             std::error_code ec;
                             return fs::is_directory(path, ec);
                           });
}

}  // namespace platform
