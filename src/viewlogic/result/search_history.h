#pragma once
// The search texts used last, kept in the registry stand-in under
// SOFTWARE\Tessaly\KAV\Search as SearchStr_0 (most recent), SearchStr_1, ...
// The program never creates the KAV key itself: without it there is no history.
// A text keeps the blanks at its ends: the store would trim them, so such a text is
// kept in quotes.
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace viewlogic {

// Entries read at most, and the size the list may reach before it is cut.
inline constexpr std::size_t kSearchHistoryEntries = 10;

// The list as a closing dialog leaves it: the text goes on top unless it is empty or
// listed already; a list grown beyond ten entries loses its tenth instead.
std::vector<std::string> HistoryOnClose(std::vector<std::string> list, const std::string& text);

class SearchHistoryStore {
 public:
  explicit SearchHistoryStore(platform::Registry registry) : m_registry(std::move(registry)) {}

  // The stored texts, empty ones left out; none when the KAV key exists nowhere the
  // program may write.
  std::optional<std::vector<std::string>> Read() const;

  // Writes every entry in list order; values beyond the list stay. False when the
  // key is missing or the store cannot be written.
  bool Write(const std::vector<std::string>& list);

 private:
  bool KeyAvailable() const;

  platform::Registry m_registry;
};

}  // namespace viewlogic
