#pragma once
// The registry stand-in: a machine-wide INI file the program only reads and a
// per-user one it writes. A key path is a section name, a value is a key.
#include <optional>
#include <string>
#include <vector>

namespace platform {

// HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
enum class RegistryRoot { Machine, User };

// The per-user key the search history lives under.
inline constexpr const char kKavKey[] = "SOFTWARE\\Tessaly\\KAV";

class Registry {
 public:
  Registry(std::string machinePath, std::string userPath);

  // $TSADEC_MACHINE_REGISTRY or /etc/xdg/quorvin/registry.ini, and
  // $TSADEC_USER_REGISTRY or $XDG_CONFIG_HOME (~/.config)/quorvin/registry.ini.
  static Registry FromEnvironment();

  const std::string& MachinePath() const { return m_machinePath; }
  const std::string& UserPath() const { return m_userPath; }

  // A string value; none when the key or value is missing.
  std::optional<std::string> ReadString(RegistryRoot root, const std::string& keyPath,
                                        const std::string& valueName) const;
  // Whether the key exists.
  bool HasKey(RegistryRoot root, const std::string& keyPath) const;
  // The key's value names in stored order; empty when the key is missing.
  std::vector<std::string> ValueNames(RegistryRoot root, const std::string& keyPath) const;

  // Sets a per-user value, creating the file, its folder and the key as needed.
  bool WriteUserString(const std::string& keyPath, const std::string& valueName, const std::string& value);
  // Removes a per-user value; true also when it was not there.
  bool DeleteUserValue(const std::string& keyPath, const std::string& valueName);
  // Creates the per-user key when neither store has it; true when it exists afterwards.
  bool EnsureUserKey(const std::string& keyPath);

 private:
  const std::string& PathOf(RegistryRoot root) const;
  bool PrepareUserFolder() const;

  std::string m_machinePath;
  std::string m_userPath;
};

}  // namespace platform
