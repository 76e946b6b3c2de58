#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// A private folder for the files a target writes, made on first use and removed
// when the process ends. It lies in /dev/shm when there is one, so writes that
// flush to disk stay cheap.
const std::filesystem::path& ScratchFolder();

// Writes bytes as the whole file; false when that fails.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// The whole file; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace fuzz
