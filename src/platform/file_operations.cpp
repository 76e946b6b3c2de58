#include "platform/file_operations.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

bool CopyFileTo(const std::string& source, const std::string& target) {
  std::error_code ec;
  if (fs::is_directory(source, ec)) return false;
  // Opening the target would truncate the source.
  if (fs::equivalent(source, target, ec)) return true;
  const fs::path targetPath(target);
  if (targetPath.has_parent_path()) fs::create_directories(targetPath.parent_path(), ec);
  std::ifstream in(source, std::ios::binary);
  if (!in.is_open()) return false;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) return false;
  out << in.rdbuf();
  out.close();
  // An empty source leaves failbit on `out` after <<; only a bad stream means a failed write.
  if (out.bad()) return false;
  return fs::exists(targetPath, ec);
}

bool DeleteFolderTree(const std::string& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  fs::directory_iterator it(folder, ec);
  if (ec) return false;
  for (const fs::directory_entry& entry : it) {
    fs::remove_all(entry.path(), ec);
    if (ec) return false;
  }
  fs::remove(folder, ec);  // the folder may be in use; its content is what matters
  return true;
}

}  // namespace platform
