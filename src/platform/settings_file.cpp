/*
 * Binds each key of the settings file to a ShellSettings member in one table of section, key and
 * member pointer. That table drives reading, building the entries to write, and writing. Reading
 * walks the table in the kReadOrder order and keeps a member's current value when its key is
 * absent. Writing turns every member into text and saves all entries in a single WriteStrings
 * call. EmptyTempDir stands apart: it clears a temporary folder and makes it again.
 */
#include "platform/settings_file.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <system_error>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/file_operations.h"
#include "platform/folders.h"
#include "platform/ini_file.h"

namespace platform {
namespace {

using SettingMember = std::variant<bool ShellSettings::*, int32_t ShellSettings::*, std::string ShellSettings::*>;

// One row of the table; the alternative held by the member variant decides whether the value is
// read and written as a bool, an integer or a string.
struct SettingKey {
  const char* section;
  const char* key;
  SettingMember member;
};

// The order of writing, which is also the order of a newly created file.
const std::array<SettingKey, 28> kSettingKeys = {{
    {"Main", "ResultDir", &ShellSettings::resultDir},
    {"Main", "NewResultWnd", &ShellSettings::newResultWnd},
    {"Main", "DelTemp", &ShellSettings::delTemp},
    {"Main", "PreProcPid", &ShellSettings::preProcPid},
    {"Main", "ProtocolPid", &ShellSettings::protocolPid},
    {"Main", "TreeInit", &ShellSettings::treeInit},
    {"Main", "ProtocoSid", &ShellSettings::protocoSid},
    {"DR_General", "Pos", &ShellSettings::pos},
    {"DR_General", "SaveInput", &ShellSettings::saveInput},
    {"DR_General", "No", &ShellSettings::no},
    {"DR_General", "Description", &ShellSettings::description},
    {"DR_General", "Len", &ShellSettings::len},
    {"DR_General", "SmallFont", &ShellSettings::smallFont},
    {"DR_General", "Root", &ShellSettings::root},
    {"DR_General", "Images", &ShellSettings::images},
    {"DR_General", "IniTree", &ShellSettings::iniTree},
    {"DR_General", "IniThreshold", &ShellSettings::iniThreshold},
    {"DR_Input", "InputFront", &ShellSettings::inputFront},
    {"DR_Input", "HexMode", &ShellSettings::hexMode},
    {"DR_Input", "ShowAscii", &ShellSettings::showAscii},
    {"DR_Filter", "IniFilter", &ShellSettings::iniFilter},
    {"DR_Filter", "FilterFile", &ShellSettings::filterFile},
    {"DR_Filter", "OnlyFilemode", &ShellSettings::onlyFilemode},
    {"DR_Docking", "IniInput", &ShellSettings::iniInput},
    {"DR_Docking", "IniInfo", &ShellSettings::iniInfo},
    {"DR_Docking", "IniValue", &ShellSettings::iniValue},
    {"DR_Docking", "IniDisp", &ShellSettings::iniDisp},
    {"ASN1", "MaxPDULength", &ShellSettings::maxPDULength},
}};

// Reading groups the keys as writing does, but takes DR_General as Pos, Len, No,
// Description, SaveInput, IniTree, IniThreshold, SmallFont, Root, Images.
constexpr std::array<std::size_t, 28> kReadOrder = {0,  1,  2,  3,  4,  5,  6,  7,  11, 9,  10, 8,  15, 16,
                                                    12, 13, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};

// The member's current value is passed as the default, so a missing key leaves the member as it
// was; ReadSettings relies on this for the struct's defaults and for resultDir.
void ReadKey(const IniFile& file, const SettingKey& entry, ShellSettings& settings) {
  std::visit(
      [&](auto member) {
        auto& value = settings.*member;
        using Value = std::decay_t<decltype(value)>;
        // Only the branch matching the visited member type is compiled, so each reader call
        // receives a value of its own type.
        if constexpr (std::is_same_v<Value, bool>) {
          value = file.ReadBool(entry.section, entry.key, value);
        } else if constexpr (std::is_same_v<Value, int32_t>) {
          value = file.ReadInteger(entry.section, entry.key, value);
        } else {
          value = file.ReadString(entry.section, entry.key, value);
        }
      },
      entry.member);
}

// Booleans become "1" or "0", integers decimal text (for example -5 becomes "-5"), and strings go
// out unchanged.
IniEntry EntryOf(const SettingKey& entry, const ShellSettings& settings) {
  return std::visit(
      [&](auto member) {
        const auto& value = settings.*member;
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, bool>) {
          return IniEntry{entry.section, entry.key, value ? "1" : "0"};
        } else if constexpr (std::is_same_v<Value, int32_t>) {
          return IniEntry{entry.section, entry.key, std::to_string(value)};
        } else {
          return IniEntry{entry.section, entry.key, value};
        }
      },
      entry.member);
}

}  // namespace

ShellSettings ReadSettings(const std::string& path, const std::string& decoderResultDir) {
  // When Snapshot gives no value, a plain IniFile for the same path is read instead.
  const IniFile file = IniFile::Snapshot(path).value_or(IniFile(path));
  ShellSettings settings;
  // Set before reading, so that the default of ResultDir is the decoder's result folder.
  settings.resultDir = decoderResultDir;
  for (const std::size_t index : kReadOrder) ReadKey(file, kSettingKeys[index], settings);
  std::error_code ec;
  // Checked after reading, so a stored folder and the default alike fall back to HomeFolder when
  // they are not an existing directory; an error from is_directory counts as not a directory.
  if (!std::filesystem::is_directory(settings.resultDir, ec)) settings.resultDir = HomeFolder();
  return settings;
}

std::vector<IniEntry> SettingsEntries(const ShellSettings& settings) {
  std::vector<IniEntry> entries;
  // Room for all 28 entries, which are appended in table order.
  entries.reserve(kSettingKeys.size());
  for (const SettingKey& entry : kSettingKeys) entries.push_back(EntryOf(entry, settings));
  return entries;
}

bool WriteSettings(const std::string& path, const ShellSettings& settings) {
  // All entries go into one WriteStrings call instead of one write per key.
  return IniFile(path).WriteStrings(SettingsEntries(settings));
}

bool EmptyTempDir(const std::string& tempDir) {
  // When the deletion fails the function returns at once, and the folder is not made again.
  if (!DeleteFolderTree(tempDir)) return false;
  std::error_code ec;
  // Errors from exists and create_directories are ignored; the result reports only the deletion.
  if (!std::filesystem::exists(tempDir, ec)) std::filesystem::create_directories(tempDir, ec);
  return true;
}

}  // namespace platform
