#include "viewlogic/result/search_history.h"

#include <algorithm>

namespace viewlogic {

namespace {

const std::string kSearchKey = std::string(platform::kKavKey) + "\\Search";

std::string ValueName(std::size_t index) {
  return "SearchStr_" + std::to_string(index);
}

}  // namespace

std::vector<std::string> HistoryOnClose(std::vector<std::string> list, const std::string& text) {
  if (list.size() > kSearchHistoryEntries) {
    list.erase(list.begin() + (kSearchHistoryEntries - 1));
    return list;
  }
  if (!text.empty() && std::find(list.begin(), list.end(), text) == list.end()) list.insert(list.begin(), text);
  return list;
}

// The machine store is read-only to the program, so the key is never opened there
// with full access: the per-user store holds the history.
bool SearchHistoryStore::KeyAvailable() const {
  return m_registry.HasKey(platform::RegistryRoot::User, platform::kKavKey);
}

std::optional<std::vector<std::string>> SearchHistoryStore::Read() const {
  if (!KeyAvailable()) return std::nullopt;
  std::vector<std::string> list;
  for (std::size_t i = 0; i < kSearchHistoryEntries; ++i) {
    std::optional<std::string> value = m_registry.ReadString(platform::RegistryRoot::User, kSearchKey, ValueName(i));
    if (value && !value->empty()) list.push_back(std::move(*value));
  }
  return list;
}

bool SearchHistoryStore::Write(const std::vector<std::string>& list) {
  if (!KeyAvailable()) return false;
  bool written = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!m_registry.WriteUserString(kSearchKey, ValueName(i), list[i])) written = false;
  }
  return written;
}

}  // namespace viewlogic
