/*
 * Implements the test helpers: each TempFolder gets a uniquely named folder under the system temp
 * directory, removed with its contents on destruction, and two functions write or read a whole
 * file.
 */
#include "temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platformtest {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "platform_tests_XXXXXX").string();
  // mkdtemp replaces the trailing XXXXXX in place, so it needs the string's writable buffer, and
  // the filled-in name becomes the folder path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  m_path = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

void WriteText(const std::string& path, const std::string& text) {
  // Binary mode stops newline translation so tests compare exact bytes; a failed open just writes
  // nothing and reports no error.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened yields no characters, so the result is empty.
  text << in.rdbuf();
  return text.str();
}

}  // namespace platformtest
