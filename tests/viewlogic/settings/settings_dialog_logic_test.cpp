// The settings dialog's plain logic: filling, copying back in order, and its rules.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "settings_compare.h"
#include "support/temp_folder.h"
#include "viewlogic/settings/settings_dialog_rules.h"
#include "viewlogic/settings/settings_dialog_values.h"

namespace {

using platform::ShellSettings;
using platform::WindowDisplaySettings;
using viewlogic::SettingsDialogValues;

// One value of the global-mode copy: how to change it in the dialog, and whether the
// settings then hold the dialog's value.
struct CopiedField {
  const char* name;
  // Must move the value away from what FillFromSettings put there. Otherwise taken would pass
  // without any copy happening.
  std::function<void(SettingsDialogValues&)> change;
  std::function<bool(const SettingsDialogValues&, const ShellSettings&)> taken;
  // True when ApplyToSettings copies this value before it converts maxPduText, so the value is
  // already stored when that conversion fails. False when the copy comes after the conversion and
  // is skipped on failure.
  bool beforeMaxPdu;
};

// gtest finds this overload by argument-dependent lookup and prints the field's name instead of
// the struct's raw bytes in failure messages.
void PrintTo(const CopiedField& field, std::ostream* os) {
  *os << field.name;
}

// Row for a bool at the top level of both structs. change negates it, taken compares the two
// same-named members, and before becomes beforeMaxPdu.
#define FLIP(field, before)                                                                                  \
  CopiedField {                                                                                              \
#field, [](SettingsDialogValues &                                                                        \
               v) { v.field = !v.field; }, [](const SettingsDialogValues& v,                                 \
                                              const ShellSettings& s) { return s.field == v.field; }, before \
  }
// Display values sit under values.display but directly in ShellSettings. Every such row is
// expected to be copied before maxPduText is converted, so beforeMaxPdu is fixed at true.
#define FLIP_DISPLAY(field)                                                                                       \
  CopiedField {                                                                                                   \
#field, [](SettingsDialogValues &                                                                             \
               v) { v.display.field = !v.display.field; }, [](const SettingsDialogValues& v,                      \
                                                              const ShellSettings&                                \
                                                                  s) { return s.field == v.display.field; }, true \
  }
// For values that are not bool, value must differ from the freshly filled one, or the row cannot
// tell a copy from no copy.
#define SET(field, value, before)                                                                         \
  CopiedField {                                                                                           \
#field, [](SettingsDialogValues &                                                                     \
               v) { v.field = value; }, [](const SettingsDialogValues& v,                                 \
                                           const ShellSettings& s) { return s.field == v.field; }, before \
  }

// The Remote page's values, one struct in both.
#define SET_REMOTE(field, value)                                                                                      \
  CopiedField {                                                                                                       \
    "remote_" #field, [](SettingsDialogValues& v) { v.remote.field = value; },                                        \
        [](const SettingsDialogValues& v, const ShellSettings& s) { return s.remote.field == v.remote.field; }, false \
  }
// Both remote macros set beforeMaxPdu to false, because the remote values are expected only once
// maxPduText has converted.
#define FLIP_REMOTE(field)                                                                                            \
  CopiedField {                                                                                                       \
    "remote_" #field, [](SettingsDialogValues& v) { v.remote.field = !v.remote.field; },                              \
        [](const SettingsDialogValues& v, const ShellSettings& s) { return s.remote.field == v.remote.field; }, false \
  }

// Each row becomes its own pair of test cases below, named after the row's name.
const CopiedField kCopiedFields[] = {
    FLIP(newResultWnd, true),
    FLIP(delTemp, true),
    FLIP(treeInit, true),
    FLIP_DISPLAY(pos),
    FLIP_DISPLAY(len),
    FLIP_DISPLAY(no),
    FLIP_DISPLAY(description),
    FLIP_DISPLAY(saveInput),
    FLIP_DISPLAY(iniTree),
    CopiedField{"iniThreshold", [](SettingsDialogValues& v) { v.display.iniThreshold = 1234; },
                [](const SettingsDialogValues&, const ShellSettings& s) {
                  return s.iniThreshold == 1234;  // the value set above
                },
                true},
    FLIP_DISPLAY(iniInput),
    FLIP_DISPLAY(iniInfo),
    FLIP_DISPLAY(iniValue),
    FLIP_DISPLAY(iniDisp),
    FLIP_DISPLAY(smallFont),
    FLIP_DISPLAY(root),
    FLIP_DISPLAY(images),
    FLIP_DISPLAY(inputFront),
    FLIP_DISPLAY(showAscii),
    FLIP_DISPLAY(hexMode),
    FLIP_DISPLAY(iniFilter),
    FLIP_DISPLAY(onlyFilemode),
    SET_REMOTE(host, "host.example"),
    SET_REMOTE(mailAddress, "a@b.example"),
    SET_REMOTE(mailSubject, "subject"),
    FLIP_REMOTE(mailShowDialog),
    SET_REMOTE(popServer, "pop.example"),
    SET_REMOTE(popPort, "995"),
    SET_REMOTE(popAccount, "account"),
    SET_REMOTE(popPassword, "secret"),
    SET_REMOTE(timeoutMs, 7000),
    SET_REMOTE(popFilter, "sender"),
    FLIP_REMOTE(popAllowPlainLogin),
    SET_REMOTE(popDeadlineSeconds, 90),
};

// Parameterised over kCopiedFields, so each row runs both tests below.
class SettingsCopyOrderTest : public ::testing::TestWithParam<CopiedField> {};

TEST_P(SettingsCopyOrderTest, TakenOverWhenMaxPduConverts) {
  ShellSettings settings;
  SettingsDialogValues values;
  // Filling first makes values match the settings. After change, only this row's value differs, so
  // taken is true only if ApplyToSettings copied it.
  viewlogic::FillFromSettings(values, settings);
  GetParam().change(values);
  // A valid decimal lets the conversion succeed, so every row must be copied, whether it comes
  // before or after the conversion.
  values.maxPduText = "4096";
  const viewlogic::SettingsApplyResult result = viewlogic::ApplyToSettings(values, settings);
  EXPECT_FALSE(result.error.has_value());
  EXPECT_TRUE(GetParam().taken(values, settings));
  EXPECT_EQ(settings.maxPDULength, 4096);
}

TEST_P(SettingsCopyOrderTest, OnlyValuesBeforeMaxPduSurviveAFailedConversion) {
  ShellSettings settings;
  const ShellSettings before = settings;
  SettingsDialogValues values;
  viewlogic::FillFromSettings(values, settings);
  GetParam().change(values);
  // "-" is rejected by DecimalToInt32, so ApplyToSettings stops at the conversion, and the error
  // must quote the text.
  values.maxPduText = "-";
  const viewlogic::SettingsApplyResult result = viewlogic::ApplyToSettings(values, settings);
  ASSERT_TRUE(result.error.has_value());
  EXPECT_NE(result.error->find("'-'"), std::string::npos) << *result.error;
  // Rows copied before the conversion are already in the settings. Rows after it must still hold
  // the old value, so taken is false for them.
  EXPECT_EQ(GetParam().taken(values, settings), GetParam().beforeMaxPdu);
  EXPECT_EQ(settings.maxPDULength, before.maxPDULength);
}

// Each instance is named after its row's name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllFields, SettingsCopyOrderTest, ::testing::ValuesIn(kCopiedFields),
                         [](const auto& info) { return std::string(info.param.name); });

// A round trip with no edits must reproduce every member Same compares and report no font change.
// This includes a negative threshold and a length that is turned into text and parsed back.
TEST(SettingsValuesTest, FillThenApplyWithoutEditsChangesNothing) {
  ShellSettings settings;
  settings.resultDir = "/data/results/";
  settings.filterFile = "/data/Filter1.ini";
  settings.hexMode = true;
  settings.iniThreshold = -7;
  settings.maxPDULength = 123456;
  settings.remote.timeoutMs = 3000;
  settings.remote.popPort = "110";
  const ShellSettings before = settings;
  SettingsDialogValues values;
  viewlogic::FillFromSettings(values, settings);
  // maxPDULength is shown as plain decimal text.
  EXPECT_EQ(values.maxPduText, "123456");
  const auto result = viewlogic::ApplyToSettings(values, settings);
  EXPECT_FALSE(result.fontChanged);
  EXPECT_FALSE(result.error.has_value());
  EXPECT_TRUE(dialogtest::Same(settings, before));
}

// FillFromSettings clamps the timeout into the box's 1000..20000: 25000 shows as 20000 and -5 as
// 1000. ApplyToSettings only raises values below kRemoteTimeoutMin, so 25000 is stored unchanged
// while 0 and -5 are raised.
TEST(SettingsValuesTest, TimeoutIsClampedIntoItsBoxAndStoredAsAtLeast1000) {
  struct Row {
    int32_t stored;
    int32_t shown;
  };
  for (const Row row :
       {Row{0, 1000}, Row{999, 1000}, Row{1000, 1000}, Row{20000, 20000}, Row{25000, 20000}, Row{-5, 1000}}) {
    ShellSettings settings;
    settings.remote.timeoutMs = row.stored;
    SettingsDialogValues values;
    viewlogic::FillFromSettings(values, settings);
    EXPECT_EQ(values.remote.timeoutMs, row.shown) << row.stored;
    values.remote.timeoutMs = row.stored;  // a value the box could not hold
    viewlogic::ApplyToSettings(values, settings);
    EXPECT_EQ(settings.remote.timeoutMs, std::max(row.stored, viewlogic::kRemoteTimeoutMin));
  }
}

// Each from/to pair runs through both apply paths. fontChanged and ApplyToWindow's return are true
// exactly when the value changes, and both targets end with the dialog's value.
TEST(SettingsValuesTest, SmallFontChangeIsReportedInBothModes) {
  for (const bool from : {false, true}) {
    for (const bool to : {false, true}) {
      ShellSettings settings;
      settings.smallFont = from;
      WindowDisplaySettings window;
      window.smallFont = from;
      SettingsDialogValues values;
      values.display.smallFont = to;
      EXPECT_EQ(viewlogic::ApplyToSettings(values, settings).fontChanged, from != to);
      EXPECT_EQ(viewlogic::ApplyToWindow(values, window), from != to);
      EXPECT_EQ(settings.smallFont, to);
      EXPECT_EQ(window.smallFont, to);
    }
  }
}

// The window's values are moved off their defaults first, so Same cannot pass on defaults alone.
// The global-only values set in the dialog must survive FillFromWindow untouched.
TEST(SettingsValuesTest, WindowModeFillsOnlyTheWindowsValues) {
  WindowDisplaySettings window;
  window.pos = false;
  window.hexMode = true;
  window.iniThreshold = 42;
  window.filterFile = "/w/Filter.ini";
  window.root = false;
  SettingsDialogValues values;
  values.resultDir = "/kept/";
  values.maxPduText = "77";
  values.remote.host = "kept";
  values.newResultWnd = false;
  viewlogic::FillFromWindow(values, window);
  EXPECT_TRUE(dialogtest::Same(values.display, window));
  EXPECT_EQ(values.resultDir, "/kept/");
  EXPECT_EQ(values.maxPduText, "77");
  EXPECT_EQ(values.remote.host, "kept");
  EXPECT_FALSE(values.newResultWnd);
}

// A switch that a result window has its own copy of.
struct WindowSwitch {
  const char* name;
  // A pointer to a bool member lets one test read and write any switch through .* on either
  // struct.
  bool WindowDisplaySettings::*field;
};

void PrintTo(const WindowSwitch& windowSwitch, std::ostream* os) {
  *os << windowSwitch.name;
}

#define SWITCH(field)                     \
  WindowSwitch {                          \
#field, &WindowDisplaySettings::field \
  }

const WindowSwitch kWindowSwitches[] = {
    SWITCH(pos),       SWITCH(len),       SWITCH(no),           SWITCH(description), SWITCH(saveInput),
    SWITCH(iniTree),   SWITCH(iniInput),  SWITCH(iniInfo),      SWITCH(iniValue),    SWITCH(iniDisp),
    SWITCH(smallFont), SWITCH(root),      SWITCH(images),       SWITCH(inputFront),  SWITCH(showAscii),
    SWITCH(hexMode),   SWITCH(iniFilter), SWITCH(onlyFilemode),
};

class WindowSwitchTest : public ::testing::TestWithParam<WindowSwitch> {};

// Flips one switch in the dialog, applies it, checks that it moved, then puts it back. Same must
// then find the whole window unchanged, which shows ApplyToWindow touched nothing else.
TEST_P(WindowSwitchTest, CopiedIntoTheWindowAndNothingElseChanges) {
  const WindowDisplaySettings window;
  SettingsDialogValues values;
  viewlogic::FillFromWindow(values, window);
  values.display.*GetParam().field = !(window.*GetParam().field);
  WindowDisplaySettings target = window;
  viewlogic::ApplyToWindow(values, target);
  EXPECT_EQ(target.*GetParam().field, !(window.*GetParam().field));
  target.*GetParam().field = window.*GetParam().field;
  EXPECT_TRUE(dialogtest::Same(target, window));
}

INSTANTIATE_TEST_SUITE_P(AllSwitches, WindowSwitchTest, ::testing::ValuesIn(kWindowSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the switches, the threshold is taken from the dialog, while filterFile keeps the window's
// own value.
TEST(SettingsValuesTest, WindowModeCopiesTheThresholdButNotTheFilterFile) {
  const WindowDisplaySettings window;
  SettingsDialogValues values;
  viewlogic::FillFromWindow(values, window);
  values.display.iniThreshold = 900;
  values.display.filterFile = "/elsewhere/Filter.ini";
  WindowDisplaySettings target = window;
  viewlogic::ApplyToWindow(values, target);
  EXPECT_EQ(target.iniThreshold, 900);
  EXPECT_EQ(target.filterFile, window.filterFile);
}

// Accepts only an optional minus followed by digits, with leading zeros allowed, across the full
// int32 range. A plus sign, a space, a trailing letter, empty text, a lone or doubled minus, and
// values one past either end give no value.
TEST(SettingsValuesTest, DecimalToInt32) {
  struct Row {
    const char* text;
    std::optional<int32_t> value;
  };
  const Row rows[] = {
      {"0", 0},
      {"2000", 2000},
      {"-1", -1},
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"2147483648", {}},
      {"-2147483649", {}},
      {"-", {}},
      {"", {}},
      {"12a", {}},
      {"+5", {}},
      {" 5", {}},
      {"--5", {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(viewlogic::DecimalToInt32(row.text), row.value) << '"' << row.text << '"';
  }
}

TEST(SettingsRulesTest, EditedTexts) {
  struct Row {
    const char* text;
    const char* maxPdu;
    const char* port;  // stored port "110"
  };
  // After an edit, empty text or text with anything but digits and one leading minus falls back:
  // to "1000" for the max length, and to the stored port passed in for the port. "-" and "-12" are
  // kept as typed.
  const Row rows[] = {
      {"", "1000", "110"},     {"4096", "4096", "4096"}, {"-", "-", "-"},        {"-12", "-12", "-12"},
      {"200a", "1000", "110"}, {"a", "1000", "110"},     {"1 2", "1000", "110"}, {"12-", "1000", "110"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(viewlogic::MaxPduTextAfterEdit(row.text), row.maxPdu) << row.text;
    EXPECT_EQ(viewlogic::PortTextAfterEdit(row.text, "110"), row.port) << row.text;
  }
}

TEST(SettingsRulesTest, FolderAfterPick) {
  struct Row {
    const char* value;
    bool isFolder;
    std::optional<std::string> picked;
    const char* expected;
  };
  // An existing folder gains a trailing slash, and a missing folder with no pick becomes empty. A
  // pick replaces the value whatever it was and also ends in a slash, so "/new" becomes "/new/".
  const Row rows[] = {
      {"/data/", true, std::nullopt, "/data/"}, {"/data", true, std::nullopt, "/data/"},
      {"/gone/", false, std::nullopt, ""},      {"/gone/", false, "/new", "/new/"},
      {"/data/", true, "/other/", "/other/"},   {"", false, std::nullopt, ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(viewlogic::FolderAfterPick(row.value, row.isFolder, row.picked), row.expected) << row.value;
  }
}

TEST(SettingsRulesTest, FilterPickerStartDir) {
  struct Row {
    const char* filterFile;
    bool isFolder;
    const char* expected;
  };
  // A file path or empty text starts at the program folder passed in. A folder ending in a slash
  // is used as is, and a folder without one gives its parent, so "/data/filters" gives "/data/".
  const Row rows[] = {
      {"/data/filters/Filter1.ini", false, "/prog/"},
      {"", false, "/prog/"},
      {"/data/filters/", true, "/data/filters/"},
      {"/data/filters", true, "/data/"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(viewlogic::FilterPickerStartDir(row.filterFile, row.isFolder, "/prog/"), row.expected) << row.filterFile;
  }
}

TEST(SettingsRulesTest, ServiceHostProgramIsFoundInAnyLetterCase) {
  struct Row {
    const char* fileName;  // nullptr: an empty folder
    bool asFolder;
    bool found;
  };
  // Only a regular file whose name matches in any letter case is found. A folder of that name, a
  // longer name, an empty folder, empty text and a missing folder are not.
  const Row rows[] = {
      {"QRM.EXE", false, true}, {"qrm.exe", false, true},      {"Qrm.Exe", false, true},
      {"QRM.EXE", true, false}, {"QRM.EXE.bak", false, false}, {nullptr, false, false},
  };
  for (const Row& row : rows) {
    // Declared inside the loop, so each row gets its own fresh folder.
    const testsupport::TempFolder scratch("settings");
    const std::filesystem::path& folder = scratch.Root();
    if (row.fileName && row.asFolder) std::filesystem::create_directory(folder / row.fileName);
    if (row.fileName && !row.asFolder) testsupport::WriteFile(folder / row.fileName, "MZ");
    // The folder is passed with a trailing slash appended.
    EXPECT_EQ(viewlogic::HasServiceHostProgram(folder.string() + "/"), row.found)
        << (row.fileName ? row.fileName : "(empty)");
  }
  EXPECT_FALSE(viewlogic::HasServiceHostProgram(""));
  EXPECT_FALSE(viewlogic::HasServiceHostProgram("/no/such/folder/"));
}

TEST(SettingsRulesTest, HelpContextByPage) {
  using viewlogic::DecoderResultPage;
  using viewlogic::SettingsPage;
  struct Row {
    SettingsPage page;
    DecoderResultPage sub;
    int context;
  };
  // Only the DecoderResult rows vary the sub page; the numbers are the expected help context
  // values as listed.
  const Row rows[] = {
      {SettingsPage::Main, DecoderResultPage::Filter, 1010},
      {SettingsPage::DecoderResult, DecoderResultPage::General, 1011},
      {SettingsPage::DecoderResult, DecoderResultPage::InputData, 1012},
      {SettingsPage::DecoderResult, DecoderResultPage::Filter, 1013},
      {SettingsPage::Asn1Decoder, DecoderResultPage::InputData, 1015},
      {SettingsPage::Remote, DecoderResultPage::General, 1016},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(static_cast<int>(viewlogic::SettingsHelpContext(row.page, row.sub)), row.context);
  }
}

TEST(SettingsRulesTest, RemoteRequestOnlyMovesTheGlobalModeSelection) {
  using viewlogic::SettingsPage;
  struct Row {
    bool window;
    int openOnRemote;
    SettingsPage page;
  };
  // In global mode only kOpenRemotePage moves the page to Asn1Decoder, and 99 keeps Main. Both
  // window-mode rows show DecoderResult. The remote tab is hidden in every row, and
  // clearFontChanged is set only in global mode.
  const Row rows[] = {
      {false, 0, SettingsPage::Main},
      {false, 99, SettingsPage::Main},
      {false, viewlogic::kOpenRemotePage, SettingsPage::Asn1Decoder},
      {true, 0, SettingsPage::DecoderResult},
      {true, viewlogic::kOpenRemotePage, SettingsPage::DecoderResult},
  };
  for (const Row& row : rows) {
    const auto layout = viewlogic::LayoutForShow(row.window, row.openOnRemote);
    EXPECT_EQ(layout.page, row.page) << row.window << " " << row.openOnRemote;
    EXPECT_FALSE(layout.remoteTabVisible);
    EXPECT_EQ(layout.clearFontChanged, !row.window);
  }
}

}  // namespace
