#pragma once
// Where the installation of a program is. The build is configured for one prefix, but
// `cmake --install --prefix`, a Debian package or a DESTDIR may put the same programs
// below another; the shared files beside the program tell where.
#include <functional>
#include <string>

namespace platform {

// Absolute folders without a trailing '/'.
struct InstallDirs {
  std::string prefix;
  std::string binDir;   // programs
  std::string dataDir;  // shared data; the project's files are in its "brevik" folder

  bool operator==(const InstallDirs&) const = default;
};

// The folders the build was configured with (CMAKE_INSTALL_PREFIX and GNUInstallDirs).
InstallDirs ConfiguredInstallDirs();

// The installation a program at `programPath` belongs to. A program whose folder is
// "<P>/<relativeBinDir>" while "<P>/<relativeDataDir>/brevik" is a folder is installed
// below P, wherever P is. Any other program, and relative folders that are absolute,
// give `configured`. Paths compare by whole components after normalising.
InstallDirs LocateInstallDirs(const std::string& programPath, const InstallDirs& configured,
                              const std::string& relativeBinDir, const std::string& relativeDataDir,
                              const std::function<bool(const std::string&)>& isDirectory);

// LocateInstallDirs for the running program and the folders of the build.
InstallDirs RunningInstallDirs();

}  // namespace platform
