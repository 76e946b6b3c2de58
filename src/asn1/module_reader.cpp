/*
 * Collects module texts from files, folders or memory, parses each into syntax trees and hands
 * them, with every finding gathered on the way, to ModuleSetBuilder. Nothing here throws on bad
 * input: an unreadable path or file adds an UnreadableFile error and is skipped, while the
 * remaining files are still read and parsed. Each text is held through a shared pointer that the
 * parsed file keeps, since the tokens and names taken from it point into that text.
 */
#include "asn1/module_reader.h"

#include "asn1/module_set_builder.h"
#include "asn1/parser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace asn1 {
namespace {

namespace fs = std::filesystem;

bool IsModuleFile(const fs::path& path) {
  // The extension is compared case-sensitively, so files ending in ".ASN" are not picked up from a
  // folder.
  const std::string extension = path.extension().string();
  return extension == ".asn" || extension == ".asn1";
}

void AddUnreadable(std::vector<Finding>& findings, const std::string& file, std::string message) {
  findings.push_back({Severity::Error, FindingKind::UnreadableFile, file, 0, 0, std::move(message)});
}

// The module files a path stands for: the file itself, or those below a folder in name order.
std::vector<std::string> ModuleFilesOf(const std::string& path, std::vector<Finding>& findings) {
  std::error_code error;
  // The error_code overloads turn a missing or inaccessible path into a finding instead of an
  // exception.
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) {
    AddUnreadable(findings, path, "no such file or folder");
    return {};
  }
  // A path that is not a folder is taken as a module file whatever its extension, since it was
  // named directly.
  if (!fs::is_directory(status)) return {path};
  std::vector<std::string> files;
  fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, error);
  // Iteration stops at the first listing error; the files found until then are still returned
  // along with the finding.
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error) && IsModuleFile(it->path())) files.push_back(it->path().string());
  }
  if (error) AddUnreadable(findings, path, "cannot list the folder: " + error.message());
  // Sorting by full path makes the reading order independent of how the file system lists entries;
  // that order decides which module wins a bare-name lookup in the resulting set.
  std::sort(files.begin(), files.end());
  return files;
}

std::shared_ptr<const std::string> ReadWholeFile(const std::string& path, const ReaderLimits& limits,
                                                 std::vector<Finding>& findings) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) {
    AddUnreadable(findings, path, "cannot read the file: " + error.message());
    return nullptr;
  }
  // The size is checked before any buffer is allocated, so an oversized file costs no memory.
  if (size > limits.maxFileBytes) {
    AddUnreadable(findings, path,
                  "the file has " + std::to_string(size) + " bytes, more than the " +
                      std::to_string(limits.maxFileBytes) + " a module file may have");
    return nullptr;
  }
  std::ifstream stream(path, std::ios::binary);
  auto text = std::make_shared<std::string>(static_cast<std::size_t>(size), '\0');
  // The buffer was sized from file_size, so a file that shrinks between the two calls makes the
  // read fail here.
  if (!stream || !stream.read(text->data(), static_cast<std::streamsize>(size))) {
    AddUnreadable(findings, path, "cannot read the file");
    return nullptr;
  }
  return text;
}

}  // namespace

ModuleSet ReadModuleFiles(const std::vector<std::string>& paths, const ReaderLimits& limits) {
  std::vector<Finding> findings;
  std::vector<syntax::ParsedFile> parsed;
  for (const std::string& path : paths) {
    for (const std::string& file : ModuleFilesOf(path, findings)) {
      auto text = ReadWholeFile(file, limits, findings);
      // A file that fails to parse still yields a ParsedFile, carrying the modules finished before
      // the error.
      if (text) parsed.push_back(ParseModuleFile(file, std::move(text), limits, findings));
    }
  }
  return ModuleSetBuilder::Build(std::move(parsed), std::move(findings), limits);
}

ModuleSet ReadModuleSources(const std::vector<ModuleSource>& sources, const ReaderLimits& limits) {
  std::vector<Finding> findings;
  std::vector<syntax::ParsedFile> parsed;
  for (const ModuleSource& source : sources) {
    parsed.push_back(
        ParseModuleFile(source.fileName, std::make_shared<const std::string>(source.text), limits, findings));
  }
  return ModuleSetBuilder::Build(std::move(parsed), std::move(findings), limits);
}

ModuleSet ReadModuleText(std::string_view text, std::string_view fileName, const ReaderLimits& limits) {
  return ReadModuleSources({ModuleSource{std::string(fileName), std::string(text)}}, limits);
}

}  // namespace asn1
