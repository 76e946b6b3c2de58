/*
 * Keeps one temporary folder for the whole process and reads and writes whole files in binary. The
 * folder is a function-local static, so it is made on the first call of ScratchFolder and removed,
 * with everything in it, when static objects are destroyed at exit.
 */
#include "fuzz/scratch_folder.h"

#include "fuzz/fuzz_check.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace fuzz {
namespace {

class Folder {
 public:
  Folder() {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    std::string pattern = (base / "brevik_fuzz_XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX of the buffer in place, so the path is taken from
    // pattern only after it succeeds; a failure traps.
    FUZZ_REQUIRE(mkdtemp(pattern.data()) != nullptr);
    m_path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace

const std::filesystem::path& ScratchFolder() {
  static const Folder folder;
  return folder.Path();
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream is closed before the check, so a failed final flush also counts as failure.
  out.close();
  return !out.fail();
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fuzz
