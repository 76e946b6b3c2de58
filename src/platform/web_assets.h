#pragma once
// The files a result page needs beside it (stylesheet, script, images), where the
// program finds them and how they reach the page's folder.
#include <array>
#include <string>
#include <string_view>

namespace platform {

// Every file of the shipped "web" folder. The build copies the same folder beside
// each program that writes pages, and a test checks that the list and the folder agree.
inline constexpr std::array<std::string_view, 15> kWebAssetNames = {
    "main.css", "xmltree.js", "expand.gif", "collapse.gif", "b.gif", "e.gif",    "bm.gif",    "em.gif",
    "bp.gif",   "ep.gif",     "fm.gif",     "c.gif",        "s.gif", "warn.gif", "error.gif",
};

// The folder of the shared files of a program at `programPath`: `installDataDir` +
// "brevik/" when the program lies directly in `installBinDir` (an installation), else
// the program's own folder (a build tree or a copied program).
// Both results end in '/'; paths compare by whole components after normalising.
std::string ComputeSharedFilesDir(const std::string& programPath, const std::string& installBinDir,
                                  const std::string& installDataDir);

// ComputeSharedFilesDir for the running program and the folders of its installation
// (RunningInstallDirs).
std::string SharedFilesDir();

// SharedFilesDir() + "web/".
std::string WebAssetsDir();

// Copies each file of kWebAssetNames from `fromDir` into `toDir`, creating `toDir`,
// when the target is missing or differs in content; an identical target is left
// untouched. Other files in `toDir` stay. False when an asset is missing in
// `fromDir` or a copy fails; the other assets are copied all the same.
bool CopyWebAssets(const std::string& fromDir, const std::string& toDir);

}  // namespace platform
