#include "fuzz/filter_file_target.h"

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"

#include "platform/ini_file.h"
#include "result/filter_file.h"
#include "result/filters.h"

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {
namespace {

using result::FilterFileStatus;
using result::FilterSet;

// Titles of additional columns as documents name them.
const std::vector<std::string> kTitles = {"Time", "Anumber", "Caller_Id", "Rec.Type", "Zone", "Duration", "X"};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

FilterSet WindowFilters(unsigned columns) {
  FilterSet filters;
  filters.SetColumnCriteria(std::vector<std::string>(kTitles.begin(), kTitles.begin() + columns));
  return filters;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Whether b holds a's filters; with `reread`, b was read back from a's save, where
// a pattern cut to 255 characters just after a blank comes back without it.
bool SameFilters(const FilterSet& a, const FilterSet& b, bool reread = false) {
  for (int n = 0; n < result::kFilterCount; ++n) {
    const result::FilterSlot& x = a.Slot(n);
    const result::FilterSlot& y = b.Slot(n);
    if (x.link != y.link || x.criteria.size() != y.criteria.size()) return false;
    for (std::size_t k = 0; k < x.criteria.size(); ++k) {
      const result::Criterion& p = x.criteria[k];
      const result::Criterion& q = y.criteria[k];
      const std::string_view pattern = reread ? WithoutTrailingBlanks(p.pattern) : std::string_view(p.pattern);
      if (p.name != q.name || pattern != q.pattern || p.negated != q.negated) return false;
    }
  }
  return true;
}

// Every slot as reading leaves it: patterns no longer than a window holds, `defined`
// exactly when some pattern is set.
void CheckSlots(const FilterSet& filters) {
  for (int n = 0; n < result::kFilterCount; ++n) {
    const result::FilterSlot& slot = filters.Slot(n);
    bool any = false;
    for (const result::Criterion& criterion : slot.criteria) {
      FUZZ_REQUIRE(result::CutToCharacters(criterion.pattern, result::kPatternChars) == criterion.pattern);
      FUZZ_REQUIRE(criterion.pattern.find_first_of("\r\n") == std::string::npos);
      any = any || !criterion.pattern.empty();
    }
    FUZZ_REQUIRE(slot.defined == any);
    FUZZ_REQUIRE(static_cast<int>(slot.link) >= 0 && static_cast<int>(slot.link) <= 2);
  }
}

}  // namespace

void RunFilterFileTarget(std::string_view input) {
  if (input.empty()) return;
  const auto choice = static_cast<unsigned char>(input.front());
  const unsigned columns = choice & 7u;
  std::string text(input.substr(1));
  const bool withMark = (choice & 8u) != 0 && !text.starts_with(kByteOrderMark);
  const std::string path = (ScratchFolder() / "filters.ini").string();
  FUZZ_REQUIRE(WriteWholeFile(path, text));

  FilterSet read = WindowFilters(columns);
  const FilterFileStatus status = result::ReadFilterFile(path, read);
  FUZZ_REQUIRE(status != FilterFileStatus::Unreadable);
  const bool hasDefinitions = platform::IniFile(path).ReadValue("Main", "FilterDefs").has_value();
  FUZZ_REQUIRE((status == FilterFileStatus::NoDefinitions) == !hasDefinitions);
  if (status == FilterFileStatus::NoDefinitions) FUZZ_REQUIRE(SameFilters(read, WindowFilters(columns)));
  if (status == FilterFileStatus::Reset) FUZZ_REQUIRE(read.DefinedCount() == 0);
  CheckSlots(read);
  FUZZ_REQUIRE(ReadWholeFile(path) == text);

  // An editor's byte-order mark changes nothing that is read.
  if (withMark) {
    FUZZ_REQUIRE(WriteWholeFile(path, std::string(kByteOrderMark) + text));
    FilterSet marked = WindowFilters(columns);
    FUZZ_REQUIRE(result::ReadFilterFile(path, marked) == status);
    FUZZ_REQUIRE(SameFilters(marked, read));
  }

  // Saved over the file and read again, the filters come back as they were; saved
  // once more they are a fixed point, byte for byte.
  FUZZ_REQUIRE(result::WriteFilterFile(path, read));
  FUZZ_REQUIRE(!withMark || ReadWholeFile(path).starts_with(kByteOrderMark));
  FilterSet again = WindowFilters(columns);
  FUZZ_REQUIRE(result::ReadFilterFile(path, again) == FilterFileStatus::Read);
  FUZZ_REQUIRE(SameFilters(read, again, true));
  FUZZ_REQUIRE(result::WriteFilterFile(path, again));
  const std::string saved = ReadWholeFile(path);
  FilterSet third = WindowFilters(columns);
  FUZZ_REQUIRE(result::ReadFilterFile(path, third) == FilterFileStatus::Read);
  FUZZ_REQUIRE(SameFilters(again, third));
  FUZZ_REQUIRE(result::WriteFilterFile(path, third));
  FUZZ_REQUIRE(ReadWholeFile(path) == saved);
}

}  // namespace fuzz
