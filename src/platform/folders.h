#pragma once
// The application-data root and the folders below it. Folder paths are absolute,
// with '/' separators and a trailing '/'.
#include <optional>
#include <string>

namespace platform {

// Where the root came from.
enum class AppDataSource {
  None,           // nothing applied: the root is empty
  Registry,       // the machine registry's "RootAppPath"
  ProgramFolder,  // the program runs from outside the installation prefix
  DataHome,       // the user's data folder; created by the caller
};

// Everything the root depends on, gathered by the caller.
struct AppDataInputs {
  std::string programPath;              // absolute path of the program file
  std::string installPrefix;            // empty when unknown
  std::optional<std::string> dataHome;  // the user's data folder, when there is one
  std::string majorVersion;             // empty without a version block
  std::string registryRootPath;         // "RootAppPath" of the versioned machine key, or empty
};

struct AppDataRoot {
  std::string root;
  AppDataSource source = AppDataSource::None;
};

// The root from its inputs, without touching the file system.
AppDataRoot ComputeAppDataRoot(const AppDataInputs& inputs);

// The machine registry key that may hold "RootAppPath" for a major version.
std::string RootAppPathKey(const std::string& majorVersion);

// The root of this process from its inputs as they are now; the program computes it once
// at start and hands the folders down. A root in the user's data folder is created.
std::string GetAppDataRoot();

// The folders below a root. An empty root puts them in the current folder.
struct AppFolders {
  std::string appDataRoot;
  std::string settingsFilePath;  // "tsadec.ini"
  std::string tempDir;           // "Temp/"
  std::string decoderResultDir;  // "DecoderResult/"
  std::string treeViewDir;       // "TreeView/"
};

// The folder set below `appDataRoot`.
AppFolders MakeAppFolders(const std::string& appDataRoot);

// Creates the three folders with their parents; false when one is still missing.
bool CreateAppFolders(const AppFolders& folders);

// The start-up step: the root of this process, its folders, created.
AppFolders PrepareAppFolders();

// The user's home folder with a trailing '/'; "/" when there is none.
std::string HomeFolder();

// $XDG_DATA_HOME when it is absolute, else ~/.local/share; none without a home.
std::optional<std::string> UserDataHome();

// `path` with a trailing '/' added when it lacks one.
std::string WithTrailingSlash(std::string path);

}  // namespace platform
