#pragma once
// A fresh folder for one test and whole-file reads and writes, with std::filesystem
// only, so that every test program can use them.
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// A new, empty folder below the system's temporary folder, removed with the object.
class TempFolder {
 public:
  // `prefix` starts the folder's name, so that a folder left by a crash shows its suite.
  explicit TempFolder(std::string_view prefix = "brevik_test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Root() const { return m_root; }
  // `name` inside the folder, as the settings and file functions take paths.
  std::string Path(const std::string& name) const { return (m_root / name).string(); }
  // The folder with a trailing '/', as the settings keep folders.
  std::string Dir() const { return m_root.string() + "/"; }
  // Writes `bytes` as the whole file `name` inside the folder; returns its path.
  std::filesystem::path Write(const std::string& name, std::string_view bytes) const;

 private:
  std::filesystem::path m_root;
};

// Writes `bytes` as the whole file; false when the file cannot be written.
bool WriteFile(const std::filesystem::path& path, std::string_view bytes);
// The whole file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace testsupport
