#pragma once
// The settings file "tsadec.ini": its 28 keys, read into and written from
// ShellSettings key by key.
#include <string>

#include "platform/shell_settings.h"

namespace platform {

// Every key of the file with its default; a missing file or key gives the
// default. `ResultDir` defaults to `decoderResultDir`; a folder that does not exist
// becomes the home folder.
ShellSettings ReadSettings(const std::string& path, const std::string& decoderResultDir);

// Writes every key in the file's order; stops at the first write that fails and
// returns false.
bool WriteSettings(const std::string& path, const ShellSettings& settings);

// The DelTemp step after reading: DeleteFolderTree on the temporary folder, which is
// made again when it is gone. False (warn the user) when DeleteFolderTree failed.
bool EmptyTempDir(const std::string& tempDir);

}  // namespace platform
