#pragma once
// Copying a file and emptying a folder tree.
#include <cstdint>
#include <string>

namespace platform {

// Copies `source` over `target`, creating the target's folder with its parents
// first. The target holds either its old bytes or all of the source's: the copy
// goes to a new file beside it that then replaces it. True when the copy is in
// place; false when the source cannot be read or the target not written.
bool CopyFileTo(const std::string& source, const std::string& target);

// What tells one version of a file from another without reading it.
struct FileStamp {
  bool exists = false;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t inode = 0;

  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path);

// Deletes everything inside `folder`, then tries to remove the folder itself.
// False when the folder is missing or an entry cannot be deleted.
bool DeleteFolderTree(const std::string& folder);

}  // namespace platform
