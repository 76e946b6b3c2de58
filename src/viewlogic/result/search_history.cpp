#include "viewlogic/result/search_history.h"

#include <algorithm>

namespace viewlogic {

namespace {

const std::string kSearchKey = std::string(platform::kKavKey) + "\\Search";

std::string ValueName(std::size_t index) {
  return "SearchStr_" + std::to_string(index);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsQuoted(const std::string& text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

// The store trims the blanks around a value: a text with a blank at an end goes into
// quotes, and so does one that is quoted already, so that reading takes off exactly
// the quotes that writing added.
std::string StoredForm(const std::string& text) {
  const bool blankEnd = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
  return blankEnd || IsQuoted(text) ? '"' + text + '"' : text;
}

std::string TextOfStored(const std::string& value) {
  return IsQuoted(value) ? value.substr(1, value.size() - 2) : value;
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
    const std::optional<std::string> value =
        m_registry.ReadString(platform::RegistryRoot::User, kSearchKey, ValueName(i));
    if (!value) continue;
    std::string text = TextOfStored(*value);
    if (!text.empty()) list.push_back(std::move(text));
  }
  return list;
}

bool SearchHistoryStore::Write(const std::vector<std::string>& list) {
  if (!KeyAvailable()) return false;
  bool written = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!m_registry.WriteUserString(kSearchKey, ValueName(i), StoredForm(list[i]))) written = false;
  }
  return written;
}

}  // namespace viewlogic
