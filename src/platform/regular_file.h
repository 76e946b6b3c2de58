#pragma once
// Reading a whole file that must be a regular one: a FIFO, device or folder given
// where a settings or filter file belongs is refused without waiting on it.
#include <string>

namespace platform {

enum class RegularFileStatus {
  Read,
  // Nothing at the path.
  Missing,
  // A folder, FIFO, socket or device.
  NotRegular,
  // It could not be opened or read.
  Unreadable,
};

// Reads the whole file into `bytes` when it is a regular file. The open never blocks
// (a FIFO without a writer is refused at once); `bytes` is left empty unless Read.
RegularFileStatus ReadRegularFile(const std::string& path, std::string& bytes);

}  // namespace platform
