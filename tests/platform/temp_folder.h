#pragma once
// A fresh folder for one test, with helpers to write and read whole files.
#include <filesystem>
#include <string>

namespace platformtest {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // `name` inside the folder; folders get no trailing '/'.
  std::string Path(const std::string& name) const { return (m_path / name).string(); }
  // The folder itself with a trailing '/'.
  std::string Dir() const { return m_path.string() + "/"; }

 private:
  std::filesystem::path m_path;
};

// Writes `text` as the whole file.
void WriteText(const std::string& path, const std::string& text);
// The whole file; empty when it cannot be read.
std::string ReadText(const std::string& path);

}  // namespace platformtest
