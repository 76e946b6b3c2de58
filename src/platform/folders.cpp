/*
 * Decides where the application keeps its data and lays out the folders below it. GetAppDataRoot
 * gathers the inputs (program path, install prefix, user data home, major version, registry value)
 * and ComputeAppDataRoot picks the first source that applies; only a data-home root is created
 * there. MakeAppFolders derives the settings file and three folders from the root,
 * CreateAppFolders creates them, and PrepareAppFolders runs these steps in that order.
 */
#include "platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/install_dirs.h"
#include "platform/registry.h"
#include "platform/version_info.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// Whether `path` is `prefix` or lies below it, compared by whole path components.
bool IsUnder(const fs::path& path, const fs::path& prefix) {
  // Prefix "/usr/local/" yields "/", "usr", "local" and an empty part, so "/usr/local/bin/x" is
  // under it but "/usr/localx/bin" is not, since "localx" differs from "local".
  auto p = path.begin();
  for (const fs::path& part : prefix) {
    if (part.empty()) continue;  // the trailing separator of "/usr/local/"
    if (p == path.end() || *p != part) return false;
    ++p;
  }
  return true;
}

}  // namespace

std::string WithTrailingSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string RootAppPathKey(const std::string& majorVersion) {
  return "SOFTWARE\\quorvin\\Morvath\\v" + majorVersion;
}

// Program files on Linux carry no extension, so the short name is the whole file
// name. Paths compare case-sensitively, by whole components. A data home that does
// not exist is still used: the root is created below it.
AppDataRoot ComputeAppDataRoot(const AppDataInputs& inputs) {
  const fs::path program = fs::path(inputs.programPath).lexically_normal();
  const bool named = !inputs.majorVersion.empty() && !program.filename().empty();
  // The registry value wins over every other source, but only with a version and a program file
  // name.
  if (named && !inputs.registryRootPath.empty()) {
    return {WithTrailingSlash(inputs.registryRootPath), AppDataSource::Registry};
  }
  // A relative program path never counts as outside the prefix; "/opt/tool/run" with prefix "/usr"
  // gives root "/opt/tool/".
  if (!inputs.installPrefix.empty() && program.is_absolute() &&
      !IsUnder(program, fs::path(inputs.installPrefix).lexically_normal())) {
    return {WithTrailingSlash(program.parent_path().string()), AppDataSource::ProgramFolder};
  }
  if (named && inputs.dataHome && !inputs.dataHome->empty()) {
    return {WithTrailingSlash(*inputs.dataHome) + "quorvin/Brevik/v" + inputs.majorVersion + "/",
            AppDataSource::DataHome};
  }
  // No source applied: the empty root makes MakeAppFolders fall back to the current folder.
  return {};
}

std::string GetAppDataRoot() {
  AppDataInputs inputs;
  inputs.programPath = RunningProgramPath();
  inputs.installPrefix = RunningInstallDirs().prefix;
  inputs.dataHome = UserDataHome();
  inputs.majorVersion = GetMajorVersion();
  // The registry key contains the major version, so there is nothing to look up without one.
  if (!inputs.majorVersion.empty()) {
    inputs.registryRootPath = Registry::FromEnvironment()
                                  .ReadString(RegistryRoot::Machine, RootAppPathKey(inputs.majorVersion), "RootAppPath")
                                  .value_or("");
  }
  const AppDataRoot result = ComputeAppDataRoot(inputs);
  // Only the data-home root may not exist yet; failures to create it are ignored here and surface
  // when the folders are made.
  if (result.source == AppDataSource::DataHome) {
    std::error_code ec;
    fs::create_directories(result.root, ec);
  }
  return result.root;
}

AppFolders MakeAppFolders(const std::string& appDataRoot) {
  std::string base = appDataRoot;
  if (base.empty()) {
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    // When the current folder cannot be read, base stays empty and the paths become bare relative
    // names.
    if (!ec) base = WithTrailingSlash(current.string());
  }
  AppFolders folders;
  folders.appDataRoot = appDataRoot;
  folders.settingsFilePath = base + "tsadec.ini";
  folders.tempDir = base + "Temp/";
  folders.decoderResultDir = base + "DecoderResult/";
  folders.treeViewDir = base + "TreeView/";
  return folders;
}

bool CreateAppFolders(const AppFolders& folders) {
  bool allThere = true;
  for (const std::string* dir : {&folders.tempDir, &folders.decoderResultDir, &folders.treeViewDir}) {
    std::error_code ec;
    fs::create_directories(*dir, ec);
    // Each folder is created and checked even after an earlier one failed.
    allThere = fs::is_directory(*dir, ec) && allThere;
  }
  return allThere;
}

AppFolders PrepareAppFolders() {
  AppFolders folders = MakeAppFolders(GetAppDataRoot());
  CreateAppFolders(folders);
  return folders;
}

std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (home.empty()) {
    // Falls back to the password database only when HOME is unset or empty.
    const passwd* entry = getpwuid(getuid());
    if (entry != nullptr && entry->pw_dir != nullptr) home = entry->pw_dir;
  }
  return home.empty() ? std::string("/") : WithTrailingSlash(home);
}

std::optional<std::string> UserDataHome() {
  const std::string xdg = Environment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored and ~/.local/share used instead.
  if (!xdg.empty() && xdg.front() == '/') return WithTrailingSlash(xdg);
  const std::string home = HomeFolder();
  // Without a home there is no data folder, so ComputeAppDataRoot cannot choose DataHome.
  if (home == "/") return std::nullopt;
  return home + ".local/share/";
}

}  // namespace platform
