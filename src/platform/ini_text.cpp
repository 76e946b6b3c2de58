/*
 * Splits an INI text into classified lines and serves lookups and edits over that list. The
 * constructor cuts the text at each CR LF, LF or CR and keeps each end, and Classify marks each
 * line as blank, comment, section header, key or other; Text joins the lines back. Reads of a
 * value go through KeysOf, an index built lazily and rebuilt after any edit that adds or removes
 * lines clears m_indexed. Set and SetAll change a found key in place; otherwise they insert after
 * the section's first part, or append a new section through EnsureSection and AppendLine.
 */
#include "platform/ini_text.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace platform {
namespace {

// Only spaces and tabs count as blanks; any other whitespace stays part of a name or value.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The four-iterator std::equal also compares lengths, so "Key" matches "KEY" but not "Keys";
// neither side is trimmed here, so callers trim first.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The trimmed, lower-cased form that keys every index map, e.g. " Main " becomes "main".
std::string Folded(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  for (const char c : Trimmed(name)) folded += AsciiLower(c);
  return folded;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

// A ']' would end the header early on reread and a line break would split it; an empty name
// passes.
bool IsStorableIniSection(std::string_view section) {
  return !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

// A key starting with '[', ';' or '#' would reread as a header or a comment, an '=' would move the
// split between key and value, and Classify never makes an empty name a key.
bool IsStorableIniKey(std::string_view key) {
  key = Trimmed(key);
  return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos && key.front() != '[' &&
         key.front() != ';' && key.front() != '#';
}

// A value may hold '=', ';' or brackets, since Classify only looks for the first '='.
bool IsStorableIniValue(std::string_view value) {
  return !HasLineBreak(value);
}

IniText::IniText(std::string_view text) {
  // The mark is kept apart so that Classify sees the first line without it, and Text puts it back
  // in front.
  if (text.starts_with(kByteOrderMark)) {
    m_byteOrderMark = kByteOrderMark;
    text.remove_prefix(kByteOrderMark.size());
  }
  // Text without any break keeps m_lineEnd at "\n"; otherwise the first end found is used for
  // every new line, e.g. "a=1\r\nb=2\n" gives "\r\n".
  bool endSeen = false;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t stop = text.find_first_of("\r\n", start);
    // Only a last line without a break gets an empty end; text ending in a break adds no empty
    // line after it, so "a\n" is one line.
    if (stop == std::string_view::npos) {
      m_lines.push_back(Classify(std::string(text.substr(start)), {}));
      break;
    }
    // CR followed by LF is one end; any other CR is an end by itself, so "a\r\rb" gives "a", an
    // empty line, and "b".
    const std::size_t endLength = (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ? 2 : 1;
    std::string end(text.substr(stop, endLength));
    if (!endSeen) {
      m_lineEnd = end;
      endSeen = true;
    }
    m_lines.push_back(Classify(std::string(text.substr(start, stop - start)), std::move(end)));
    start = stop + endLength;
  }
}

// The first non-blank character decides the kind; a line that is no valid header and has no named
// key stays Other, the default kind.
IniText::Line IniText::Classify(std::string text, std::string end) {
  Line line;
  line.text = std::move(text);
  line.end = std::move(end);
  const std::string_view view = line.text;
  const std::size_t first = view.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    line.kind = LineKind::Blank;
    return line;
  }
  const char lead = view[first];
  if (lead == ';' || lead == '#') {
    line.kind = LineKind::Comment;
    return line;
  }
  if (lead == '[') {
    // An opening bracket without a closing one names no section and holds no key.
    const std::size_t close = view.find(']', first);
    // With no ']' the line stays Other.
    if (close == std::string_view::npos) return line;
    line.kind = LineKind::Section;
    // The name lies between '[' and the first ']', trimmed; text after ']' is ignored, so "[ Main
    // ] ;x" names "Main".
    line.name = Trimmed(view.substr(first + 1, close - first - 1));
    return line;
  }
  // The key is the text before the first '='; valueStart then skips blanks, so in "  Size = 10 "
  // the name is "Size" and valueStart is 9.
  const std::size_t equals = view.find('=', first);
  if (equals == std::string_view::npos) return line;
  const std::string_view key = Trimmed(view.substr(first, equals - first));
  // A line such as "=x" names no key and stays Other.
  if (key.empty()) return line;
  line.kind = LineKind::Key;
  line.name = key;
  line.valueStart = equals + 1;
  while (line.valueStart < view.size() && IsBlank(view[line.valueStart])) ++line.valueStart;
  return line;
}

std::string IniText::Text() const {
  std::string text = m_byteOrderMark;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const Line& line = m_lines[i];
    text += line.text;
    text += line.end;
    // After an edit a lone CR can come to stand before a blank LF line (a line
    // inserted or removed between them, a blank line appended); read back, the
    // two would make one CR LF end and the blank line would be gone.
    const bool runsIntoNext = line.end == "\r" && i + 1 < m_lines.size() && m_lines[i + 1].text.empty() &&
                              m_lines[i + 1].end.starts_with('\n');
    if (runsIntoNext) text += '\n';
  }
  return text;
}

std::size_t IniText::FindKey(std::string_view section, std::string_view key) const {
  // npos when either the section or the key is missing.
  const auto& keys = KeysOf(section);
  const auto found = keys.find(Folded(key));
  return found == keys.end() ? std::string::npos : found->second;
}

const std::unordered_map<std::string, std::size_t>& IniText::KeysOf(std::string_view section) const {
  // Each part runs from the line after a header up to the next header, or to the end of the lines;
  // a repeated name adds another part to the same list, e.g. "[a]\nx=1\n[b]\n[a]\nx=2" gives a the
  // parts (1,2) and (4,5).
  if (!m_indexed) {
    m_sectionParts.clear();
    m_sectionKeys.clear();
    // Lines before the first header belong to no section, not even the nameless one.
    std::vector<std::pair<std::size_t, std::size_t>>* parts = nullptr;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
      if (m_lines[i].kind != LineKind::Section) continue;
      // The previous part closes at this header.
      if (parts != nullptr) parts->back().second = i;
      parts = &m_sectionParts[Folded(m_lines[i].name)];
      parts->emplace_back(i + 1, m_lines.size());
    }
    m_indexed = true;
  }
  std::string name = Folded(section);
  const auto known = m_sectionKeys.find(name);
  // The cached map holds its line numbers until the next rebuild, because an in-place value change
  // keeps every line at its index.
  if (known != m_sectionKeys.end()) return known->second;
  std::unordered_map<std::string, std::size_t> keys;
  if (const auto parts = m_sectionParts.find(name); parts != m_sectionParts.end())
    for (const auto& [begin, end] : parts->second)
      for (std::size_t i = begin; i < end; ++i)
        if (m_lines[i].kind == LineKind::Key) keys.try_emplace(Folded(m_lines[i].name), i);
  return m_sectionKeys.emplace(std::move(name), std::move(keys)).first->second;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
  const std::size_t index = FindKey(section, key);
  if (index == std::string::npos) return std::nullopt;
  const Line& line = m_lines[index];
  // valueStart already skips the leading blanks; Trimmed drops the trailing ones.
  return std::string(Trimmed(std::string_view(line.text).substr(line.valueStart)));
}

bool IniText::HasSection(std::string_view section) const {
  // A plain scan of the lines; it does not use the index.
  section = Trimmed(section);
  return std::any_of(m_lines.begin(), m_lines.end(),
                     [&](const Line& line) { return line.kind == LineKind::Section && SameName(line.name, section); });
}

std::vector<std::string> IniText::KeyNames(std::string_view section) const {
  section = Trimmed(section);
  std::vector<std::string> names;
  std::unordered_set<std::string> known;
  // inSection starts false, so keys before the first header never count; it is reset at every
  // header, so repeated sections merge, and each name keeps the spelling of its first occurrence.
  bool inSection = false;
  for (const Line& line : m_lines) {
    if (line.kind == LineKind::Section) {
      inSection = SameName(line.name, section);
      continue;
    }
    if (!inSection || line.kind != LineKind::Key) continue;
    if (known.insert(Folded(line.name)).second) names.push_back(line.name);
  }
  return names;
}

void IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::size_t found = FindKey(section, key);
  // Only the text after valueStart is replaced, so "Size = 10" set to 20 becomes "Size = 20"; the
  // line count is unchanged, so the index stays valid.
  if (found != std::string::npos) {
    Line& line = m_lines[found];
    line.text.resize(line.valueStart);
    line.text += value;
    return;
  }
  section = Trimmed(section);
  std::string entry = std::string(Trimmed(key)) + "=" + std::string(value);
  std::size_t header = std::string::npos;
  std::size_t lastEntry = std::string::npos;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const Line& line = m_lines[i];
    if (line.kind == LineKind::Section) {
      if (header != std::string::npos) break;
      if (SameName(line.name, section)) header = lastEntry = i;
    } else if (header != std::string::npos && (line.kind == LineKind::Key || line.kind == LineKind::Other)) {
      lastEntry = i;
    }
  }
  if (header != std::string::npos) {
    InsertLine(lastEntry + 1, std::move(entry));
    return;
  }
  // With no such header, EnsureSection appends one, and the key follows it.
  EnsureSection(section);
  AppendLine(std::move(entry));
}

std::unordered_map<std::string, IniText::FirstPart> IniText::FirstParts() const {
  std::unordered_map<std::string, FirstPart> parts;
  FirstPart* open = nullptr;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const Line& line = m_lines[i];
    if (line.kind == LineKind::Section) {
      // Only the first header of a name opens a part; later headers of that name set open to null,
      // so their lines are not counted.
      const auto [part, added] = parts.try_emplace(Folded(line.name), FirstPart{i, i});
      open = added ? &part->second : nullptr;
    } else if (open != nullptr && (line.kind == LineKind::Key || line.kind == LineKind::Other)) {
      open->lastEntry = i;
    }
  }
  return parts;
}

void IniText::SetAll(const std::vector<Assignment>& assignments) {
  // Keys already in the text change in place; new ones are gathered by section, in
  // the order their sections first come up, and go in with one pass over the lines.
  struct NewSection {
    std::string name;
    std::vector<std::string> entries;
    std::unordered_map<std::string, std::size_t> entryOfKey;
  };
  std::vector<NewSection> added;
  std::unordered_map<std::string, std::size_t> addedOfSection;
  for (const Assignment& assignment : assignments) {
    // All in-place changes come first, while no line has moved, so the index FindKey relies on
    // stays valid through the loop.
    const std::size_t found = FindKey(assignment.section, assignment.key);
    if (found != std::string::npos) {
      Line& line = m_lines[found];
      line.text.resize(line.valueStart);
      line.text += assignment.value;
      continue;
    }
    const auto [at, fresh] = addedOfSection.try_emplace(Folded(assignment.section), added.size());
    if (fresh) added.push_back({std::string(Trimmed(assignment.section)), {}, {}});
    NewSection& section = added[at->second];
    // A key set again keeps the spelling it was first added with.
    const auto [entryAt, newKey] = section.entryOfKey.try_emplace(Folded(assignment.key), section.entries.size());
    if (newKey) section.entries.push_back(std::string(Trimmed(assignment.key)) + "=");
    std::string& entry = section.entries[entryAt->second];
    // A key set again keeps one entry: "x" set to 1 and then to 2 gives "x=2", as Set would after
    // finding the key it added.
    entry.resize(entry.find('=') + 1);
    entry += assignment.value;
  }
  if (added.empty()) return;

  const std::unordered_map<std::string, FirstPart> parts = FirstParts();
  std::unordered_map<std::size_t, const NewSection*> insertAfter;
  std::vector<const NewSection*> appended;
  for (const NewSection& section : added) {
    const auto part = parts.find(Folded(section.name));
    if (part == parts.end()) {
      appended.push_back(&section);
    } else {
      // Each first part has its own header, so no two sections share a lastEntry.
      insertAfter.emplace(part->second.lastEntry, &section);
    }
  }
  if (!insertAfter.empty()) {
    std::vector<Line> lines;
    lines.reserve(m_lines.size() + assignments.size());
    // One rebuilt vector instead of repeated inserts keeps the batch linear in the size of the
    // text.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
      lines.push_back(std::move(m_lines[i]));
      const auto section = insertAfter.find(i);
      if (section == insertAfter.end()) continue;
      // The line before the new entries may be a last line without an end; it needs one before
      // they follow.
      if (lines.back().end.empty()) lines.back().end = m_lineEnd;
      for (const std::string& entry : section->second->entries) lines.push_back(Classify(entry, m_lineEnd));
    }
    m_lines = std::move(lines);
  }
  // Line numbers have moved, so the index is cleared before any later lookup.
  m_indexed = false;
  for (const NewSection* section : appended) {
    EnsureSection(section->name);
    // New sections go at the end in the order they first came up, each after a blank separator
    // line.
    for (const std::string& entry : section->entries) AppendLine(entry);
  }
}

bool IniText::Remove(std::string_view section, std::string_view key) {
  section = Trimmed(section);
  key = Trimmed(key);
  std::vector<Line> kept;
  kept.reserve(m_lines.size());
  bool inSection = false;
  // Lines before the first header never match, since inSection starts false; every part of the
  // section is searched.
  for (Line& line : m_lines) {
    if (line.kind == LineKind::Section) inSection = SameName(line.name, section);
    if (inSection && line.kind == LineKind::Key && SameName(line.name, key)) continue;
    kept.push_back(std::move(line));
  }
  const bool removed = kept.size() != m_lines.size();
  m_lines = std::move(kept);
  m_indexed = false;
  return removed;
}

bool IniText::EnsureSection(std::string_view section) {
  if (HasSection(section)) return false;
  // An empty text gets the header as its first line; otherwise a blank line is added before it
  // unless the last line is already blank.
  if (!m_lines.empty() && m_lines.back().kind != LineKind::Blank) AppendLine({});
  AppendLine("[" + std::string(Trimmed(section)) + "]");
  return true;
}

void IniText::AppendLine(std::string text) {
  // The old last line may have had no end; it needs one before a line follows.
  if (!m_lines.empty() && m_lines.back().end.empty()) m_lines.back().end = m_lineEnd;
  m_lines.push_back(Classify(std::move(text), m_lineEnd));
  m_indexed = false;
}

void IniText::InsertLine(std::size_t index, std::string text) {
  // An index at or past the end appends, so the old last line is given an end.
  if (index >= m_lines.size()) {
    AppendLine(std::move(text));
    return;
  }
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(index), Classify(std::move(text), m_lineEnd));
  m_indexed = false;
}

}  // namespace platform
