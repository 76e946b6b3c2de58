#pragma once
// Private-profile access to one INI file, key by key: every call reads the file
// as it is on disk (or, for a snapshot, as it was when taken), every write saves it
// at once. Only a regular file is read; a FIFO or device reads as unreadable. A write changes only the lines
// it must and keeps every other line byte for byte; it replaces the file in one
// step (see ReplaceFile), so a failed write leaves the old file as it was.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class IniText;

// Longest string a read returns; longer values are cut.
inline constexpr std::size_t kMaxIniStringLength = 2047;

// One key to write in a batch.
struct IniEntry {
  std::string section;
  std::string key;
  std::string value;

  bool operator==(const IniEntry&) const = default;
};

// An INI file addressed by path. Section and key names compare without case and
// are trimmed of blanks; values are trimmed of surrounding blanks when read, so
// blanks around a written value do not come back. Where a key appears more than
// once in a section (or in sections of the same name), reads and writes take its
// first occurrence.
class IniFile {
 public:
  explicit IniFile(std::string path);

  // The file read once, for many reads: each read looks the key up in that text, so
  // reading every key costs time linear in the file's size. Writes still go to disk
  // and the snapshot then holds the written text. None when the file is missing, is
  // no regular file or cannot be read.
  static std::optional<IniFile> Snapshot(std::string path);

  const std::string& Path() const { return m_path; }

  // The whole value as stored; none when the file, section or key is missing.
  std::optional<std::string> ReadValue(const std::string& section, const std::string& key) const;
  // The value as text, cut to kMaxIniStringLength; `defaultValue` when the file,
  // section or key is missing.
  std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) const;
  // The value as an integer (see ParseIniInteger); `defaultValue` when it is not one.
  int32_t ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) const;
  // An integer value other than 0 is true; a value that is no integer gives `defaultValue`.
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

  // Sets one key, creating the file, section and key as needed. False when the file
  // cannot be read or written, or when the name or value would not survive a reread.
  bool WriteString(const std::string& section, const std::string& key, const std::string& value);
  // Writes the value in decimal.
  bool WriteInteger(const std::string& section, const std::string& key, int32_t value);
  // Writes "1" or "0".
  bool WriteBool(const std::string& section, const std::string& key, bool value);
  // Sets the keys in order, as WriteString would one by one, with one read and
  // one save. A key that cannot be stored ends the batch: the keys before it are
  // saved, the rest are not, and the result is false.
  bool WriteStrings(const std::vector<IniEntry>& entries);

  // Removes every occurrence of one key; true also when it was not there.
  bool DeleteKey(const std::string& section, const std::string& key);
  // Adds an empty section when the file does not have it.
  bool EnsureSection(const std::string& section);

  // Whether the file has the section.
  bool HasSection(const std::string& section) const;
  // The section's key names in file order; empty when it is missing.
  std::vector<std::string> KeyNames(const std::string& section) const;

 private:
  // The text reads look in: the snapshot, or the file as it is now.
  std::shared_ptr<const IniText> Text() const;
  bool Save(const IniText& text);

  std::string m_path;
  std::shared_ptr<const IniText> m_snapshot;
};

// Integer text of the settings file: an optional sign and decimal digits in the
// 32-bit range, or "0x"/"0X" and up to 8 hexadecimal digits (two's complement).
// Surrounding blanks are ignored; anything else is no integer.
std::optional<int32_t> ParseIniInteger(const std::string& text);

}  // namespace platform
