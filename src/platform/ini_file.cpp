/*
 * Reads and writes settings in an INI file through IniText. A file made by Snapshot reads from
 * text held in memory, which Save refreshes; any other file is read again on every read. Each
 * write loads the current file, edits that text and replaces the file through ReplaceFile, so
 * changes made to the file between calls are kept. Integers are read as decimal or 0x hex, and
 * booleans as those integers.
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/ini_text.h"
#include "platform/regular_file.h"
#include "platform/replace_file.h"

namespace platform {
namespace {

// Reads the file into text; a missing file is an empty one. False when the file
// exists but cannot be read.
bool Load(const std::string& path, IniText& text) {
  std::string bytes;
  switch (ReadRegularFile(path, bytes)) {
    case RegularFileStatus::Missing:
      text = IniText();
      return true;
    case RegularFileStatus::Read:
      text = IniText(bytes);
      return true;
    // A file that exists but cannot be read yields false, so writers refuse to replace it rather
    // than overwrite it with only their own keys.
    case RegularFileStatus::NotRegular:
    case RegularFileStatus::Unreadable:
      break;
  }
  return false;
}

// Reads that find an unreadable file see an empty one.
std::shared_ptr<const IniText> LoadForReading(const std::string& path) {
  auto text = std::make_shared<IniText>();
  // Reads of an unreadable file see it as empty, so every read returns its default.
  if (!Load(path, *text)) *text = IniText();
  return text;
}

bool IsStorable(const IniEntry& entry) {
  return IsStorableIniSection(entry.section) && IsStorableIniKey(entry.key) && IsStorableIniValue(entry.value);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string Trimmed(const std::string& text) {
  std::string::size_type begin = 0;
  std::string::size_type end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::optional<int32_t> ParseHex(const std::string& digits) {
  // More than eight hex digits cannot fit 32 bits; "FFFFFFFF" converts to -1.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  uint32_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value, 16);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<int32_t> ParseDecimal(const std::string& text) {
  std::string_view digits = text;
  bool negative = false;
  // The sign is handled here because from_chars accepts '-' but not '+'.
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // A second sign, as in "+-5" or "--5", is refused.
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
  // Parsed into 64 bits so "-2147483648" fits before the range check, while "2147483648" is
  // refused by it.
  int64_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value, 10);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<int32_t> ParseIniInteger(const std::string& text) {
  const std::string value = Trimmed(text);
  // Requiring more than two characters sends a bare "0x" to decimal parsing, where it fails.
  if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
    return ParseHex(value.substr(2));
  }
  return ParseDecimal(value);
}

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

std::optional<IniFile> IniFile::Snapshot(std::string path) {
  std::string bytes;
  // Only a regular file that can be read gives a snapshot; a missing one gives none.
  if (ReadRegularFile(path, bytes) != RegularFileStatus::Read) return std::nullopt;
  IniFile file(std::move(path));
  file.m_snapshot = std::make_shared<IniText>(bytes);
  return file;
}

std::shared_ptr<const IniText> IniFile::Text() const {
  return m_snapshot ? m_snapshot : LoadForReading(m_path);
}

bool IniFile::Save(const IniText& text) {
  const std::string bytes = text.Text();
  if (!ReplaceFile(m_path, bytes)) return false;
  // The snapshot is rebuilt from the bytes just written, so later reads see this write.
  if (m_snapshot) m_snapshot = std::make_shared<IniText>(bytes);
  return true;
}

std::optional<std::string> IniFile::ReadValue(const std::string& section, const std::string& key) const {
  return Text()->Value(section, key);
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  std::optional<std::string> text = ReadValue(section, key);
  if (!text) return defaultValue;
  // Long values are cut to kMaxIniStringLength bytes.
  if (text->size() > kMaxIniStringLength) text->resize(kMaxIniStringLength);
  return *text;
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const {
  const std::optional<std::string> text = ReadValue(section, key);
  if (!text) return defaultValue;
  // A value that does not parse gives the default, as a missing key does.
  return ParseIniInteger(*text).value_or(defaultValue);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const {
  // Any nonzero integer is true, so "0x10" reads as true.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  return WriteStrings({{section, key, value}});
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteStrings(const std::vector<IniEntry>& entries) {
  if (entries.empty()) return true;
  // Entries before the first one that cannot be stored are written; with entries A, bad B and C,
  // only A is saved and the result is false.
  const auto firstRefused = std::find_if_not(entries.begin(), entries.end(), IsStorable);
  // When the very first entry is refused, nothing is written at all.
  if (firstRefused == entries.begin()) return false;
  IniText text;
  if (!Load(m_path, text)) return false;
  std::vector<IniText::Assignment> assignments;
  assignments.reserve(static_cast<std::size_t>(firstRefused - entries.begin()));
  for (auto entry = entries.begin(); entry != firstRefused; ++entry)
    assignments.push_back({entry->section, entry->key, entry->value});
  text.SetAll(assignments);
  return Save(text) && firstRefused == entries.end();
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
  IniText text;
  if (!Load(m_path, text)) return false;
  // A key that is absent leaves the file unrewritten and counts as success.
  if (!text.Remove(section, key)) return true;
  return Save(text);
}

bool IniFile::EnsureSection(const std::string& section) {
  if (!IsStorableIniSection(section)) return false;
  IniText text;
  if (!Load(m_path, text)) return false;
  // When the section is already there, the file is not rewritten.
  if (!text.EnsureSection(section)) return true;
  return Save(text);
}

bool IniFile::HasSection(const std::string& section) const {
  return Text()->HasSection(section);
}

std::vector<std::string> IniFile::KeyNames(const std::string& section) const {
  return Text()->KeyNames(section);
}

}  // namespace platform
