/*
 * Maps registry-style calls onto two INI files, one for the machine and one for the user: a key
 * path is a section and a value name is a key. Both paths come from environment variables when
 * they are set and non-empty, and from fixed defaults otherwise. Every call opens its file anew
 * through IniFile, so nothing is kept between calls. Writes go only to the user file, and a write
 * or key creation first makes the file's folder.
 */
#include "platform/registry.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/folders.h"
#include "platform/ini_file.h"

namespace platform {
namespace {

// A variable that is set but empty counts as unset.
std::string EnvironmentOr(const char* name, std::string fallback) {
  const char* value = std::getenv(name);
  if (value != nullptr && *value != '\0') return value;
  return fallback;
}

std::string UserConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute value is used; a relative one falls back to the home folder's ".config/".
  if (xdg != nullptr && xdg[0] == '/') return WithTrailingSlash(xdg);
  return HomeFolder() + ".config/";
}

}  // namespace

Registry::Registry(std::string machinePath, std::string userPath)
    : m_machinePath(std::move(machinePath)), m_userPath(std::move(userPath)) {}

Registry Registry::FromEnvironment() {
  return Registry(EnvironmentOr("TSADEC_MACHINE_REGISTRY", "/etc/xdg/quorvin/registry.ini"),
                  EnvironmentOr("TSADEC_USER_REGISTRY", UserConfigHome() + "quorvin/registry.ini"));
}

const std::string& Registry::PathOf(RegistryRoot root) const {
  return root == RegistryRoot::Machine ? m_machinePath : m_userPath;
}

std::optional<std::string> Registry::ReadString(RegistryRoot root, const std::string& keyPath,
                                                const std::string& valueName) const {
  return IniFile(PathOf(root)).ReadValue(keyPath, valueName);
}

bool Registry::HasKey(RegistryRoot root, const std::string& keyPath) const {
  return IniFile(PathOf(root)).HasSection(keyPath);
}

std::vector<std::string> Registry::ValueNames(RegistryRoot root, const std::string& keyPath) const {
  return IniFile(PathOf(root)).KeyNames(keyPath);
}

bool Registry::PrepareUserFolder() const {
  const std::filesystem::path folder = std::filesystem::path(m_userPath).parent_path();
  // A path without a folder part needs nothing created.
  if (folder.empty()) return true;
  std::error_code ec;
  // Errors from creating the folders are seen only through the is_directory result, which is true
  // whether the folder was made now or was there already.
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec);
}

bool Registry::WriteUserString(const std::string& keyPath, const std::string& valueName, const std::string& value) {
  if (!PrepareUserFolder()) return false;
  IniFile store(m_userPath);
  return store.WriteString(keyPath, valueName, value);
}

bool Registry::DeleteUserValue(const std::string& keyPath, const std::string& valueName) {
  IniFile store(m_userPath);
  return store.DeleteKey(keyPath, valueName);
}

bool Registry::EnsureUserKey(const std::string& keyPath) {
  // A key found in either file counts as present, so the user file is not touched for a key the
  // machine file already has.
  if (HasKey(RegistryRoot::Machine, keyPath) || HasKey(RegistryRoot::User, keyPath)) return true;
  if (!PrepareUserFolder()) return false;
  IniFile store(m_userPath);
  return store.EnsureSection(keyPath);
}

}  // namespace platform
