#include "platform/file_operations.h"

#include "platform/atomic_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

bool CopyFileTo(const std::string& source, const std::string& target) {
  std::error_code ec;
  if (fs::is_directory(source, ec)) return false;
  // Writing the target would replace the source while it is read.
  if (fs::equivalent(source, target, ec)) return true;
  const fs::path targetPath(target);
  if (targetPath.has_parent_path()) fs::create_directories(targetPath.parent_path(), ec);
  std::ifstream in(source, std::ios::binary);
  if (!in.is_open()) return false;
  // The target keeps its old bytes unless the whole copy succeeds.
  AtomicFileWriter out(target);
  std::string chunk(1 << 20, '\0');
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > 0 && !out.Write(std::string_view(chunk.data(), got))) return false;
  }
  if (in.bad()) return false;
  return out.Commit();
}

FileStamp StampOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {};
  return {true, static_cast<std::uint64_t>(status.st_size),
          static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
          static_cast<std::uint64_t>(status.st_ino)};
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
