#include "fuzz/page_transform_target.h"

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"

#include "result/html_transform.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {
namespace {

// Small documents only: a page grows with the square of the depth, and 2 KB of
// start tags already nest 500 levels.
constexpr std::size_t kMaxDocument = 2048;

bool OnlyTheseFiles(const std::filesystem::path& folder, std::size_t count) {
  std::error_code ec;
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    (void)entry;
    ++files;
  }
  return !ec && files == count;
}

}  // namespace

void RunPageTransformTarget(std::string_view input) {
  if (input.size() > kMaxDocument) return;
  const std::filesystem::path folder = ScratchFolder() / "page";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path source = folder / "result.xml";
  const std::filesystem::path page = folder / "page.html";
  const std::filesystem::path whole = folder / "whole.html";
  FUZZ_REQUIRE(WriteWholeFile(source, input));

  // Message by message and in one run of the stylesheet, the page is the same, or both fail.
  const bool ok = result::TransformToHtml(source, page);
  FUZZ_REQUIRE(result::TransformWholeDocumentToHtml(source, whole, result::TreeViewStylesheet()) == ok);
  if (!ok) {
    // A failure leaves nothing behind: no page, no unfinished file.
    FUZZ_REQUIRE(OnlyTheseFiles(folder, 1));
    return;
  }
  const std::string html = ReadWholeFile(page);
  FUZZ_REQUIRE(!html.empty());
  FUZZ_REQUIRE(html == ReadWholeFile(whole));
  FUZZ_REQUIRE(OnlyTheseFiles(folder, 3));
  // A page is made only of a document with a root and without a document type.
  FUZZ_REQUIRE(result::ReadDocumentRoot(source) != result::DocumentRoot::Unknown);
  FUZZ_REQUIRE(ReadWholeFile(source) == input);
}

}  // namespace fuzz
