#include "platform/ini_file.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace platform {
namespace {

void Configure(CSimpleIniA& ini) {
  ini.SetSpaces(false);
}

// Reads the file into `ini`; a missing file is an empty one. False when the file
// exists but cannot be read.
bool Load(const std::string& path, CSimpleIniA& ini) {
  Configure(ini);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return !ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  return ini.LoadFile(path.c_str()) >= 0;
}

// Reads that find an unreadable file see an empty one.
void LoadForReading(const std::string& path, CSimpleIniA& ini) {
  if (!Load(path, ini)) ini.Reset();
}

// Saves with one blank line between sections; SimpleIni puts two there.
bool Save(const CSimpleIniA& ini, const std::string& path) {
  std::string text;
  if (ini.Save(text, false) < 0) return false;
  std::string collapsed;
  collapsed.reserve(text.size());
  for (const char c : text) {
    const std::size_t n = collapsed.size();
    if (c == '\n' && n >= 2 && collapsed[n - 1] == '\n' && collapsed[n - 2] == '\n') continue;
    collapsed += c;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) return false;
  out.write(collapsed.data(), static_cast<std::streamsize>(collapsed.size()));
  out.close();
  return !out.fail();
}

bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// Names that the parser would read back differently are refused.
bool IsStorableSection(const std::string& section) {
  return !HasLineBreak(section) && section.find(']') == std::string::npos;
}

bool IsStorableKey(const std::string& key) {
  return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string::npos && key.front() != '[' &&
         key.front() != ';' && key.front() != '#';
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
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') return std::nullopt;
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
  if (value.size() > 2 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
    return ParseHex(value.substr(2));
  }
  return ParseDecimal(value);
}

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

std::optional<std::string> IniFile::ReadValue(const std::string& section, const std::string& key) const {
  CSimpleIniA ini(false, false, false);
  LoadForReading(m_path, ini);
  const char* value = ini.GetValue(section.c_str(), key.c_str(), nullptr);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  std::optional<std::string> text = ReadValue(section, key);
  if (!text) return defaultValue;
  if (text->size() > kMaxIniStringLength) text->resize(kMaxIniStringLength);
  return *text;
}

int32_t IniFile::ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const {
  const std::optional<std::string> text = ReadValue(section, key);
  if (!text) return defaultValue;
  return ParseIniInteger(*text).value_or(defaultValue);
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  if (!IsStorableSection(section) || !IsStorableKey(key) || HasLineBreak(value)) return false;
  CSimpleIniA ini(false, false, false);
  if (!Load(m_path, ini)) return false;
  if (ini.SetValue(section.c_str(), key.c_str(), value.c_str()) < 0) return false;
  return Save(ini, m_path);
}

bool IniFile::WriteInteger(const std::string& section, const std::string& key, int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::DeleteKey(const std::string& section, const std::string& key) {
  CSimpleIniA ini(false, false, false);
  if (!Load(m_path, ini)) return false;
  if (ini.GetValue(section.c_str(), key.c_str(), nullptr) == nullptr) return true;
  ini.Delete(section.c_str(), key.c_str(), false);
  return Save(ini, m_path);
}

bool IniFile::EnsureSection(const std::string& section) {
  if (!IsStorableSection(section)) return false;
  CSimpleIniA ini(false, false, false);
  if (!Load(m_path, ini)) return false;
  if (ini.GetSection(section.c_str()) != nullptr) return true;
  if (ini.SetValue(section.c_str(), nullptr, nullptr) < 0) return false;
  return Save(ini, m_path);
}

bool IniFile::HasSection(const std::string& section) const {
  CSimpleIniA ini(false, false, false);
  LoadForReading(m_path, ini);
  return ini.GetSection(section.c_str()) != nullptr;
}

std::vector<std::string> IniFile::KeyNames(const std::string& section) const {
  CSimpleIniA ini(false, false, false);
  LoadForReading(m_path, ini);
  CSimpleIniA::TNamesDepend keys;
  if (!ini.GetAllKeys(section.c_str(), keys)) return {};
  keys.sort(CSimpleIniA::Entry::LoadOrder());
  std::vector<std::string> names;
  for (const CSimpleIniA::Entry& entry : keys) names.emplace_back(entry.pItem);
  return names;
}

}  // namespace platform
