#pragma once
// The settings file "tsadec.ini": its 28 keys, read into ShellSettings key by
// key and written from it in one save.
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "platform/shell_settings.h"

namespace platform {

// Every key of the file with its default; a missing file or key gives the
// default. `ResultDir` defaults to `decoderResultDir`; a folder that does not exist
// becomes the home folder.
ShellSettings ReadSettings(const std::string& path, const std::string& decoderResultDir);

// Every key with its value text, in the order of writing.
std::vector<IniEntry> SettingsEntries(const ShellSettings& settings);

// Writes every key in the file's order with one read and one save, as key-by-key
// writes would leave the file. A value that cannot be stored ends the keys
// written there and gives false; a file that cannot be read or written stays as
// it was and gives false.
bool WriteSettings(const std::string& path, const ShellSettings& settings);

// The DelTemp step after reading: DeleteFolderTree on the temporary folder, which is
// made again when it is gone. False (warn the user) when DeleteFolderTree failed.
bool EmptyTempDir(const std::string& tempDir);

}  // namespace platform
