#pragma once
// Copying a file and emptying a folder tree.
#include <string>

namespace platform {

// Copies `source` over `target`, creating the target's folder with its parents
// first. True when the target exists afterwards; false when either file cannot be
// opened or the copy fails.
bool CopyFileTo(const std::string& source, const std::string& target);

// Deletes everything inside `folder`, then tries to remove the folder itself.
// False when the folder is missing or an entry cannot be deleted.
bool DeleteFolderTree(const std::string& folder);

}  // namespace platform
