#pragma once
// The text of an INI file as a list of lines, read and edited by the
// private-profile rules. An edit touches only the lines it must: every other
// line keeps its bytes, its line end included, whatever it holds (comments,
// text before the first section, lines without "=", repeated keys).
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Whether a section or key name, trimmed of blanks, reads back as written.
bool IsStorableIniSection(std::string_view section);
bool IsStorableIniKey(std::string_view key);
// Whether a value stays on its line.
bool IsStorableIniValue(std::string_view value);

// One INI file's text. Names compare without ASCII case and are trimmed of
// blanks, in the file and in every call. Sections of the same name count as
// one section, in file order. A key read or written is its first occurrence.
// A UTF-8 byte-order mark before the first line is kept and is no part of it.
// Lookups go through an index of the sections built once per edit, and of a
// section's keys when the first is looked up, so reading keys costs time linear in
// the size of the text. The index is built by reads: one thread at a time.
class IniText {
 public:
  // One key to set in a batch.
  struct Assignment {
    std::string_view section;
    std::string_view key;
    std::string_view value;
  };

  // Splits text into lines; each keeps its own end ("\r\n", "\n", "\r" or none).
  explicit IniText(std::string_view text = {});

  // The whole text, line by line. A lone CR end before a blank LF line is
  // written as CR LF, so that the text reads back with the same lines.
  std::string Text() const;

  // The value of the first occurrence of key, trimmed of blanks; none when missing.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Whether the text has a line for the section.
  bool HasSection(std::string_view section) const;
  // The section's key names in file order, each once; empty when it is missing.
  std::vector<std::string> KeyNames(std::string_view section) const;

  // Sets the first occurrence of key, keeping that line's text up to the value.
  // A new key goes after the last entry of the section's first part; a new
  // section goes at the end, after a blank line. Names and value must be storable.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Sets the keys in order with the same result as Set one by one, in time linear in
  // the text and the batch.
  void SetAll(const std::vector<Assignment>& assignments);
  // Removes every occurrence of key; false when there was none.
  bool Remove(std::string_view section, std::string_view key);
  // Appends an empty section when there is none; false when it was there.
  bool EnsureSection(std::string_view section);

 private:
  enum class LineKind { Blank, Comment, Section, Key, Other };

  struct Line {
    std::string text;  // without its end
    std::string end;
    LineKind kind = LineKind::Other;
    std::string name;  // section or key name, trimmed
    std::size_t valueStart = 0;
  };

  // Where a section's first part ends: its header and its last entry line.
  struct FirstPart {
    std::size_t header;
    std::size_t lastEntry;
  };

  static Line Classify(std::string text, std::string end);
  // Index of the first key line of key inside section, or npos.
  std::size_t FindKey(std::string_view section, std::string_view key) const;
  // The section's keys by folded name -> line of the first occurrence; built on the
  // first lookup in the section after an edit.
  const std::unordered_map<std::string, std::size_t>& KeysOf(std::string_view section) const;
  void AppendLine(std::string text);
  void InsertLine(std::size_t index, std::string text);
  // The text's sections by folded name, each with its first part.
  std::unordered_map<std::string, FirstPart> FirstParts() const;

  std::vector<Line> m_lines;
  std::string m_lineEnd = "\n";  // of new lines: the first end in the text
  std::string m_byteOrderMark;
  // Folded section name -> the lines of each of its parts, from header to the line
  // before the next header; then the keys of each section looked up so far.
  mutable std::unordered_map<std::string, std::vector<std::pair<std::size_t, std::size_t>>> m_sectionParts;
  mutable std::unordered_map<std::string, std::unordered_map<std::string, std::size_t>> m_sectionKeys;
  mutable bool m_indexed = false;
};

}  // namespace platform
