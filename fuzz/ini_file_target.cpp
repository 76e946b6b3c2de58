#include "fuzz/ini_file_target.h"

#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_folder.h"

#include "platform/ini_file.h"
#include "platform/ini_text.h"
#include "platform/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {
namespace {

using platform::IniEntry;
using platform::IniFile;

// Names taken from the text, so reads and writes meet the keys it holds.
constexpr std::size_t kMaxNamesFromText = 6;
// Settings keys added and changed lines inserted by one WriteSettings at most:
// 28 keys and, per each of six sections, a blank line and a header.
constexpr std::size_t kSettingsKeys = 28;
constexpr std::size_t kSettingsLinesAtMost = kSettingsKeys + 2 * 6;

// Values a write may use; those with a line break must be refused.
const std::vector<std::string> kValues = {"",           "1",
                                          "0x10",       "-2147483648",
                                          " padded ",   "a=b",
                                          "[x]",        ";c",
                                          "tab\there",  std::string(3000, 'v') + " w",
                                          "two\nlines", "cr\r",
                                          "\xff\xfe",   std::string("nul\0byte", 8)};

struct Line {
  std::string text;
  std::string end;
  bool operator==(const Line&) const = default;
};

// The text's lines with their own ends, as the editor splits them.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t stop = text.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) {
      lines.push_back({std::string(text.substr(start)), {}});
      break;
    }
    const std::size_t endLength = (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n') ? 2 : 1;
    lines.push_back({std::string(text.substr(start, stop - start)), std::string(text.substr(stop, endLength))});
    start = stop + endLength;
  }
  return lines;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A name as the file compares it: trimmed, ASCII letters folded.
std::string Folded(std::string_view name) {
  std::string folded(TrimBlanks(name));
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

bool Storable(const IniEntry& entry) {
  const std::string_view key = TrimBlanks(entry.key);
  return !HasLineBreak(entry.section) && entry.section.find(']') == std::string::npos && !key.empty() &&
         !HasLineBreak(key) && key.find('=') == std::string_view::npos && key.front() != '[' && key.front() != ';' &&
         key.front() != '#' && !HasLineBreak(entry.value);
}

std::string KeyPrefix(const Line& line) {
  const std::size_t equals = line.text.find('=');
  return equals == std::string::npos ? std::string() : line.text.substr(0, equals + 1);
}

// Every line of before is in after, in order and with the same bytes, except
// lines changed behind their "=" (at most maxChanged), lines removed when
// removable says so, a last line that gained an end, and a lone CR end that
// became CR LF before a blank LF line. At most maxInserted lines are new.
void CheckLinesKept(std::string_view before, std::string_view after, std::size_t maxChanged, std::size_t maxInserted,
                    const std::function<bool(const Line&)>& removable = {}) {
  const std::vector<Line> old = SplitLines(before);
  const std::vector<Line> now = SplitLines(after);
  std::size_t changed = 0;
  std::size_t inserted = 0;
  std::size_t j = 0;
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (j < now.size() && old[i] == now[j]) {
      ++j;
      continue;
    }
    if (j < now.size() && i + 1 == old.size() && old[i].end.empty() && now[j].text == old[i].text) {
      ++j;
      continue;
    }
    if (j + 1 < now.size() && old[i].end == "\r" && now[j] == Line{old[i].text, "\r\n"} &&
        now[j + 1] == Line{"", "\n"}) {
      ++j;
      continue;
    }
    if (removable && removable(old[i])) continue;
    const std::string prefix = KeyPrefix(old[i]);
    if (j < now.size() && !prefix.empty() && KeyPrefix(now[j]) == prefix && changed < maxChanged) {
      ++changed;
      ++j;
      continue;
    }
    FUZZ_REQUIRE(j < now.size());  // an old line is gone
    ++inserted;
    ++j;
    --i;
  }
  inserted += now.size() - j;
  FUZZ_REQUIRE(inserted <= maxInserted);
}

struct Names {
  std::vector<std::string> sections;
  std::vector<std::string> keys;
};

// Section and key names the text seems to hold, by a parse of its own, plus a
// few fixed ones.
// A name spelled like one already taken adds nothing but reads.
void AddName(std::vector<std::string>& names, std::string_view name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
}

Names NamesIn(std::string_view text) {
  Names names{{"Main", "DR_General", ""}, {"Pos", "k"}};
  for (const Line& line : SplitLines(text)) {
    const std::string_view content = TrimBlanks(line.text);
    if (content.empty()) continue;
    if (content.front() == '[' && names.sections.size() < kMaxNamesFromText + 3) {
      const std::size_t close = content.find(']');
      AddName(names.sections, content.substr(1, close == std::string_view::npos ? close : close - 1));
    } else if (const std::size_t equals = content.find('=');
               equals != std::string_view::npos && names.keys.size() < kMaxNamesFromText + 2) {
      AddName(names.keys, content.substr(0, equals));
    }
  }
  return names;
}

using Snapshot = std::vector<std::optional<std::string>>;

// Read through one parse of the file: IniFile would read the file again for
// every pair, and the snapshots are taken around every write.
Snapshot ValuesOf(const IniFile& file, const Names& names) {
  const platform::IniText text(ReadWholeFile(file.Path()));
  Snapshot values;
  for (const std::string& section : names.sections) {
    for (const std::string& key : names.keys) values.push_back(text.Value(section, key));
  }
  return values;
}

// The values of all name pairs other than (section, key) are as before.
void CheckOthersKept(const IniFile& file, const Names& names, const Snapshot& before, const std::string& section,
                     const std::string& key) {
  const Snapshot after = ValuesOf(file, names);
  std::size_t index = 0;
  for (const std::string& s : names.sections) {
    for (const std::string& k : names.keys) {
      const bool written = Folded(s) == Folded(section) && Folded(k) == Folded(key);
      if (!written) FUZZ_REQUIRE(after[index] == before[index]);
      ++index;
    }
  }
}

// IniFile parses the file again for every call, so the rules are checked on
// one parse; IniFile's reads are compared with it once a section, its typed
// reads once a call.
void CheckReads(const IniFile& file, const Names& names) {
  const platform::IniText text(ReadWholeFile(file.Path()));
  bool missingTyped = false;
  bool presentTyped = false;
  for (const std::string& section : names.sections) {
    const std::vector<std::string> keyNames = text.KeyNames(section);
    const bool hasSection = text.HasSection(section);
    FUZZ_REQUIRE(file.KeyNames(section) == keyNames);
    FUZZ_REQUIRE(file.HasSection(section) == hasSection);
    FUZZ_REQUIRE(keyNames.empty() || hasSection);
    for (std::size_t i = 0; i < keyNames.size(); ++i) {
      FUZZ_REQUIRE(text.Value(section, keyNames[i]).has_value());
      for (std::size_t j = 0; j < i; ++j) FUZZ_REQUIRE(Folded(keyNames[i]) != Folded(keyNames[j]));
    }
    bool missingRead = false;
    bool presentRead = false;
    for (const std::string& key : names.keys) {
      const std::optional<std::string> value = text.Value(section, key);
      if (!value) {
        if (missingRead) continue;
        FUZZ_REQUIRE(!file.ReadValue(section, key).has_value());
        missingRead = true;
        if (missingTyped) continue;
        FUZZ_REQUIRE(file.ReadString(section, key, "dflt") == "dflt");
        FUZZ_REQUIRE(file.ReadInteger(section, key, 7) == 7);
        FUZZ_REQUIRE(!file.ReadBool(section, key, false));
        missingTyped = true;
        continue;
      }
      FUZZ_REQUIRE(!HasLineBreak(*value) && TrimBlanks(*value) == *value);
      FUZZ_REQUIRE(hasSection);
      FUZZ_REQUIRE(std::any_of(keyNames.begin(), keyNames.end(),
                               [&](const std::string& name) { return Folded(name) == Folded(key); }));
      const std::optional<std::int32_t> number = platform::ParseIniInteger(*value);
      if (presentRead) continue;
      FUZZ_REQUIRE(file.ReadValue(section, key) == value);
      presentRead = true;
      if (presentTyped) continue;
      FUZZ_REQUIRE(file.ReadString(section, key, "dflt") == value->substr(0, platform::kMaxIniStringLength));
      FUZZ_REQUIRE(file.ReadInteger(section, key, 7) == number.value_or(7));
      FUZZ_REQUIRE(file.ReadBool(section, key, true) == (number.value_or(1) != 0));
      presentTyped = true;
    }
  }
}

// One write: refused exactly when a name or the value cannot be stored; a
// refused write leaves the bytes, an accepted one reads back and keeps the rest.
void CheckWrite(const std::string& path, const Names& names, const IniEntry& entry) {
  IniFile file(path);
  const std::string before = ReadWholeFile(path);
  const Snapshot values = ValuesOf(file, names);
  const bool written = file.WriteString(entry.section, entry.key, entry.value);
  FUZZ_REQUIRE(written == Storable(entry));
  if (!written) {
    FUZZ_REQUIRE(ReadWholeFile(path) == before);
    return;
  }
  FUZZ_REQUIRE(file.ReadValue(entry.section, entry.key) == std::string(TrimBlanks(entry.value)));
  FUZZ_REQUIRE(file.HasSection(entry.section));
  CheckOthersKept(file, names, values, entry.section, entry.key);
  CheckLinesKept(before, ReadWholeFile(path), 1, 3);
}

void CheckDelete(const std::string& path, const Names& names, const std::string& section, const std::string& key) {
  IniFile file(path);
  const std::string before = ReadWholeFile(path);
  const Snapshot values = ValuesOf(file, names);
  FUZZ_REQUIRE(file.DeleteKey(section, key));
  FUZZ_REQUIRE(!file.ReadValue(section, key).has_value());
  CheckOthersKept(file, names, values, section, key);
  const std::string folded = Folded(key);
  CheckLinesKept(before, ReadWholeFile(path), 0, 0, [&](const Line& line) {
    const std::string prefix = KeyPrefix(line);
    return !prefix.empty() && Folded(prefix.substr(0, prefix.size() - 1)) == folded;
  });
}

void CheckWrites(const std::string& path, const Names& names, unsigned char choice) {
  const std::string& section = names.sections[(choice >> 4) % names.sections.size()];
  const std::string& key = names.keys[(choice >> 2) % names.keys.size()];
  const std::string& value = kValues[choice % kValues.size()];
  CheckWrite(path, names, {section, key, value});
  CheckWrite(path, names, {section, key, kValues[(choice + 1) % kValues.size()]});
  CheckWrite(path, names, {names.sections[choice % names.sections.size()], "Added", value});
  CheckWrite(path, names, {section + "]", key, "v"});

  IniFile file(path);
  const auto number = static_cast<std::int32_t>(static_cast<std::uint32_t>(choice) * 16777259u);
  if (Storable({section, key, ""})) {
    FUZZ_REQUIRE(file.WriteInteger(section, key, number));
    FUZZ_REQUIRE(file.ReadInteger(section, key, 0) == number);
    FUZZ_REQUIRE(file.WriteBool(section, key, (choice & 1) != 0));
    FUZZ_REQUIRE(file.ReadBool(section, key, (choice & 1) == 0) == ((choice & 1) != 0));
  }

  // A batch stops at the first entry that cannot be stored.
  const std::vector<IniEntry> batch = {{section, "BatchOne", value}, {section, key, "x"}, {"Batch", "Two", "y"}};
  const auto refused = std::find_if_not(batch.begin(), batch.end(), Storable);
  const std::string before = ReadWholeFile(path);
  FUZZ_REQUIRE(file.WriteStrings(batch) == (refused == batch.end()));
  if (refused == batch.begin()) FUZZ_REQUIRE(ReadWholeFile(path) == before);
  for (auto entry = batch.begin(); entry != refused; ++entry) {
    // The key chosen may be "BatchOne" itself: a later entry then wins.
    const bool overwritten = std::any_of(entry + 1, refused, [&](const IniEntry& later) {
      return Folded(later.section) == Folded(entry->section) && Folded(later.key) == Folded(entry->key);
    });
    if (!overwritten) {
      FUZZ_REQUIRE(file.ReadValue(entry->section, entry->key) == std::string(TrimBlanks(entry->value)));
    }
  }

  CheckDelete(path, names, section, key);
  const std::string& other = names.sections[(choice >> 1) % names.sections.size()];
  const bool ensured = file.EnsureSection(other);
  FUZZ_REQUIRE(ensured == (other.find(']') == std::string::npos && !HasLineBreak(other)));
  if (ensured) FUZZ_REQUIRE(file.HasSection(other));
}

std::vector<IniEntry> TrimmedValues(std::vector<IniEntry> entries) {
  for (IniEntry& entry : entries) entry.value = TrimBlanks(entry.value);
  return entries;
}

// Reading, writing and reading again gives the same settings (a value cut to
// the longest string may lose blanks at its new end); another write is then
// a fixed point.
void CheckSettingsRoundTrip(const std::string& path) {
  const std::string folder = ScratchFolder().string() + "/";
  const std::string before = ReadWholeFile(path);
  const platform::ShellSettings first = platform::ReadSettings(path, folder);
  FUZZ_REQUIRE(platform::WriteSettings(path, first));
  const std::string written = ReadWholeFile(path);
  CheckLinesKept(before, written, kSettingsKeys, kSettingsLinesAtMost);
  const platform::ShellSettings second = platform::ReadSettings(path, folder);
  FUZZ_REQUIRE(platform::SettingsEntries(second) == TrimmedValues(platform::SettingsEntries(first)));
  FUZZ_REQUIRE(platform::WriteSettings(path, second));
  const std::string again = ReadWholeFile(path);
  FUZZ_REQUIRE(platform::WriteSettings(path, platform::ReadSettings(path, folder)));
  FUZZ_REQUIRE(ReadWholeFile(path) == again);
}

}  // namespace

void RunIniFileTarget(std::string_view input) {
  if (input.empty()) return;
  const auto choice = static_cast<unsigned char>(input.front());
  const std::string_view text = input.substr(1);
  const std::string path = (ScratchFolder() / "fuzz.ini").string();

  FUZZ_REQUIRE(WriteWholeFile(path, text));
  const Names names = NamesIn(text);
  const IniFile file(path);
  CheckReads(file, names);
  FUZZ_REQUIRE(ReadWholeFile(path) == text);
  CheckWrites(path, names, choice);
  CheckReads(file, names);

  FUZZ_REQUIRE(WriteWholeFile(path, text));
  CheckSettingsRoundTrip(path);
}

}  // namespace fuzz
