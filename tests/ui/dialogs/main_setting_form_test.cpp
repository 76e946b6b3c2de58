// The settings dialog driven without exec: shown non-modally, answered by recorders.
#include <gtest/gtest.h>

#include <ostream>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "help_page.h"
#include "recording_services.h"
#include "settings_compare.h"
#include "ui/app/dialogs/main_setting_form.h"
#include "ui/controls/path_panel.h"
#include "ui/services/help.h"
#include "widget_lookup.h"

namespace {

using dialogtest::ByCaption;
using ui::TMainSetting_Form;
using viewlogic::DecoderResultPage;
using viewlogic::SettingsPage;

// The form edits two records in place: `settings` holds the global values and `window` holds one
// result window's values. Tests inspect those fields directly after OK or Cancel. The shell's
// recorders stand in for message boxes, file dialogs and opened URLs, and scripted answers are
// consumed in order.
class MainSettingFormTest : public ::testing::Test {
 protected:
  void SetUp() override { form = std::make_unique<TMainSetting_Form>(shell, settings); }
  // Resetting explicitly destroys the form while `settings`, `window` and `shell` still exist;
  // declaring `form` last gives the same order.
  void TearDown() override { form.reset(); }

  // The mode is chosen before `show()`, because the showing hides controls and sizes the dialog
  // according to it.
  void ShowGlobal() {
    form->SetEditsResultWindow(false);
    form->show();
  }
  // The target window is set before the showing, because the showing loads the controls from that
  // window's values.
  void ShowForWindow() {
    form->SetEditsResultWindow(true);
    form->SetTargetWindow(&window);
    form->show();
  }
  QCheckBox* Check(const QString& caption) { return ByCaption<QCheckBox>(form.get(), caption); }
  QPushButton* Button(const QString& caption) { return ByCaption<QPushButton>(form.get(), caption); }
  QTabWidget* Pages() { return form->findChild<QTabWidget*>(); }
  QLineEdit* MaxPdu() { return form->findChild<QLineEdit*>("MaxPDU_Edit"); }
  QSpinBox* Threshold() { return form->findChild<QSpinBox*>("Threshold_SpinEdit"); }
  // Ctrl+A selects everything, so typing replaces the whole text; otherwise End puts the cursor
  // after the last character, so typing appends. Backspace removes the selection or the last
  // character. For example, "200" with no select-all and "7" becomes "2007", and "5" with
  // backspace becomes empty.
  void TypeInto(QLineEdit* edit, bool selectAll, const QString& keys, bool backspace) {
    if (selectAll) QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (!selectAll) QTest::keyClick(edit, Qt::Key_End);
    if (backspace) QTest::keyClick(edit, Qt::Key_Backspace);
    if (!keys.isEmpty()) QTest::keyClicks(edit, keys);
  }

  // `settings` and `window` are declared before `shell`, and the references into `shell` after it,
  // so each is built before it is used.
  platform::ShellSettings settings;
  platform::WindowDisplaySettings window;
  uitest::TestShell shell;
  uitest::RecordingMessages& messages = shell.messages;
  uitest::ScriptedFileDialogs& fileDialogs = shell.fileDialogs;
  uitest::RecordingUrls& urls = shell.urls;
  std::unique_ptr<TMainSetting_Form> form;
};

// What one showing hides and sizes in each mode.
struct ModeShowRow {
  const char* name;
  // True selects the result-window showing, false the global one.
  bool window;
  int height;
  int treeOptionsHeight;
  bool mainTab;
  bool asn1Tab;
  bool filterSubTab;
  bool toolWindows;
  bool initializationLabel;
  // The page that must be current right after the showing.
  SettingsPage page;
};

void PrintTo(const ModeShowRow& row, std::ostream* os) {
  *os << row.name;
}

class MainSettingShowTest : public MainSettingFormTest, public ::testing::WithParamInterface<ModeShowRow> {};

// After one showing in the row's mode, checks the dialog and group heights, which tabs and sub-tab
// buttons are visible, the page and sub-page selected, and the title.
TEST_P(MainSettingShowTest, HidesAndSizesForTheMode) {
  const ModeShowRow& row = GetParam();
  if (row.window) {
    ShowForWindow();
  } else {
    ShowGlobal();
  }
  EXPECT_EQ(form->height(), row.height);
  QGroupBox* treeOptions = ByCaption<QGroupBox>(form.get(), "Tree Options");
  ASSERT_NE(treeOptions, nullptr);
  EXPECT_EQ(treeOptions->height(), row.treeOptionsHeight);
  // The Initialization row lies inside the group only when the group is tall enough.
  QRadioButton* noInit = ByCaption<QRadioButton>(form.get(), "no Initialization");
  EXPECT_EQ(noInit->geometry().bottom() < treeOptions->height(), !row.window);

  // Tabs are looked up by casting the `SettingsPage` value to an index, so the enum order must
  // match the tab order.
  EXPECT_EQ(Pages()->isTabVisible(int(SettingsPage::Main)), row.mainTab);
  EXPECT_TRUE(Pages()->isTabVisible(int(SettingsPage::DecoderResult)));
  EXPECT_EQ(Pages()->isTabVisible(int(SettingsPage::Asn1Decoder)), row.asn1Tab);
  // The Remote tab stays hidden in both modes.
  EXPECT_FALSE(Pages()->isTabVisible(int(SettingsPage::Remote)));
  EXPECT_EQ(!Button("Filter")->isHidden(), row.filterSubTab);
  EXPECT_EQ(!ByCaption<QGroupBox>(form.get(), "Tool Windows")->isHidden(), row.toolWindows);
  EXPECT_EQ(!ByCaption<QLabel>(form.get(), "Initialization")->isHidden(), row.initializationLabel);
  // These four checkboxes are hidden in every showing, yet their values are still carried through
  // (see `HiddenControlsCarryTheirValuesThrough`).
  for (const char* alwaysHidden : {"Show Root", "Add. Info", "Default Protocol / Pre-Processor", "only File Mode"}) {
    EXPECT_TRUE(Check(alwaysHidden)->isHidden()) << alwaysHidden;
  }
  EXPECT_EQ(form->CurrentPage(), row.page);
  EXPECT_EQ(Pages()->currentIndex(), int(row.page));
  // Both modes open the Decoder Result page on its General sub-page.
  EXPECT_EQ(form->CurrentSubPage(), DecoderResultPage::General);
  EXPECT_EQ(form->windowTitle(), "Settings");
}

// Global: the dialog is 430 high, the group is 120, everything shows, and it opens on Main.
// Window: the dialog is 280 high, the group is 86, the Main and ASN.1 tabs, Filter, Tool Windows
// and the Initialization label are hidden, and it opens on Decoder Result.
INSTANTIATE_TEST_SUITE_P(Modes, MainSettingShowTest,
                         ::testing::Values(ModeShowRow{"Global", false, 430, 120, true, true, true, true, true,
                                                       SettingsPage::Main},
                                           ModeShowRow{"Window", true, 280, 86, false, false, false, false, false,
                                                       SettingsPage::DecoderResult}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same form is reused across showings. Whatever a window showing hid, including the reduced
// height, a later global showing must bring back.
TEST_F(MainSettingFormTest, GlobalShowingAfterWindowModeShowsEverythingAgain) {
  ShowForWindow();
  form->CancelClicked();
  ShowGlobal();
  EXPECT_TRUE(Pages()->isTabVisible(int(SettingsPage::Main)));
  EXPECT_TRUE(Pages()->isTabVisible(int(SettingsPage::Asn1Decoder)));
  EXPECT_FALSE(Button("Filter")->isHidden());
  EXPECT_EQ(form->height(), 430);
}

// A remote-page request ends on the ASN.1 Decoder page, and the Remote tab stays hidden even then.
TEST_F(MainSettingFormTest, RemoteRequestEndsOnTheAsn1PageWithRemoteHidden) {
  form->SetOpenOnRemotePage(viewlogic::kOpenRemotePage);
  ShowGlobal();
  EXPECT_EQ(form->CurrentPage(), SettingsPage::Asn1Decoder);
  EXPECT_FALSE(Pages()->isTabVisible(int(SettingsPage::Remote)));
}

// Different values are stored in each record so that each showing proves where it reads from: the
// global showing reads `settings` and the window showing reads `window`. The threshold spin box is
// enabled only when `iniTree` selects the threshold radio.
TEST_F(MainSettingFormTest, ControlsShowTheEditedValuesOfEachMode) {
  settings.smallFont = false;
  settings.hexMode = true;
  settings.iniTree = true;
  settings.iniThreshold = 700;
  settings.maxPDULength = 3000;
  settings.resultDir = "/results/";
  window.smallFont = true;
  window.hexMode = false;
  window.iniTree = false;
  window.iniThreshold = 1300;

  ShowGlobal();
  EXPECT_FALSE(Check("Small Font")->isChecked());
  EXPECT_TRUE(Check("Hex Mode")->isChecked());
  EXPECT_TRUE(ByCaption<QRadioButton>(form.get(), "Initialization Threshold")->isChecked());
  EXPECT_EQ(Threshold()->value(), 700);
  EXPECT_TRUE(Threshold()->isEnabled());
  EXPECT_EQ(MaxPdu()->text(), "3000");
  EXPECT_EQ(form->findChild<ui::PathPanel*>("ResultDir_Panel")->Path(), "/results/");
  form->CancelClicked();

  ShowForWindow();
  EXPECT_TRUE(Check("Small Font")->isChecked());
  EXPECT_FALSE(Check("Hex Mode")->isChecked());
  EXPECT_TRUE(ByCaption<QRadioButton>(form.get(), "no Initialization")->isChecked());
  EXPECT_EQ(Threshold()->value(), 1300);
  EXPECT_FALSE(Threshold()->isEnabled());
}

// Toggles several controls and then cancels. Neither record may change, and `FontChanged` stays
// false even though Small Font was toggled.
TEST_F(MainSettingFormTest, CancelInWindowModeChangesNothing) {
  window.no = false;
  window.smallFont = true;
  const platform::WindowDisplaySettings windowBefore = window;
  const platform::ShellSettings settingsBefore = settings;
  ShowForWindow();
  Check("No.")->click();
  Check("Small Font")->click();
  Check("Bring Window to Front")->click();
  ByCaption<QRadioButton>(form.get(), "no Initialization")->click();
  Button("Cancel")->click();
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(dialogtest::Same(window, windowBefore));
  EXPECT_TRUE(dialogtest::Same(settings, settingsBefore));
  EXPECT_FALSE(form->FontChanged());
}

// One click each leaves `pos` and `showAscii` false, so both start true in a default window
// record. Only `window` receives the edits; `settings` stays untouched.
TEST_F(MainSettingFormTest, OkInWindowModeWritesOnlyTheWindow) {
  const platform::ShellSettings settingsBefore = settings;
  ShowForWindow();
  Check("Pos.")->click();
  Check("Show ASCII")->click();
  Threshold()->setValue(2500);
  Button("OK")->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_FALSE(window.pos);
  EXPECT_FALSE(window.showAscii);
  EXPECT_EQ(window.iniThreshold, 2500);
  EXPECT_TRUE(dialogtest::Same(settings, settingsBefore));
}

struct FontRow {
  const char* name;
  bool window;
  bool toggleSmallFont;
};

void PrintTo(const FontRow& row, std::ostream* os) {
  *os << row.name;
}

class MainSettingFontTest : public MainSettingFormTest, public ::testing::WithParamInterface<FontRow> {};

// A global showing clears a `FontChanged` flag left from before. OK sets the flag exactly when
// Small Font was toggled. The stored flag equals the toggle because both default records start
// with `smallFont` false.
TEST_P(MainSettingFontTest, FontChangedFollowsSmallFont) {
  if (GetParam().window) {
    ShowForWindow();
  } else {
    form->SetFontChanged(true);  // a global showing clears it
    ShowGlobal();
    EXPECT_FALSE(form->FontChanged());
  }
  if (GetParam().toggleSmallFont) Check("Small Font")->click();
  form->OkClicked();
  EXPECT_EQ(form->FontChanged(), GetParam().toggleSmallFont);
  const bool stored = GetParam().window ? window.smallFont : settings.smallFont;
  EXPECT_EQ(stored, GetParam().toggleSmallFont);
}

INSTANTIATE_TEST_SUITE_P(Modes, MainSettingFontTest,
                         ::testing::Values(FontRow{"GlobalChanged", false, true},
                                           FontRow{"GlobalUnchanged", false, false},
                                           FontRow{"WindowChanged", true, true},
                                           FontRow{"WindowUnchanged", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PduEditRow {
  const char* name;
  // The initial `maxPDULength`, written as text so that `std::stoi` can seed the record.
  const char* start;
  bool selectAll;
  const char* typed;
  bool backspace;
  const char* expected;
};

void PrintTo(const PduEditRow& row, std::ostream* os) {
  *os << row.name;
}

class MainSettingPduEditTest : public MainSettingFormTest, public ::testing::WithParamInterface<PduEditRow> {};

// While the user types, any text that is not a decimal number is replaced by "1000". A lone "-" is
// the one non-number that survives, and `Values().maxPduText` mirrors the edit's text.
TEST_P(MainSettingPduEditTest, NonDecimalTextBecomes1000) {
  settings.maxPDULength = std::stoi(GetParam().start);
  ShowGlobal();
  TypeInto(MaxPdu(), GetParam().selectAll, GetParam().typed, GetParam().backspace);
  EXPECT_EQ(MaxPdu()->text(), GetParam().expected);
  EXPECT_EQ(form->Values().maxPduText, GetParam().expected);
}

// For example, "2000" selected and backspaced leaves an empty edit, which becomes "1000". "2000"
// with "a" appended becomes "1000". "200" with "7" appended gives "2007".
INSTANTIATE_TEST_SUITE_P(Edits, MainSettingPduEditTest,
                         ::testing::Values(PduEditRow{"Emptied", "2000", true, "", true, "1000"},
                                           PduEditRow{"LastDigitDeleted", "5", false, "", true, "1000"},
                                           PduEditRow{"LetterAfterDigits", "2000", false, "a", false, "1000"},
                                           PduEditRow{"LoneMinus", "2000", true, "-", false, "-"},
                                           PduEditRow{"NewNumber", "2000", true, "4096", false, "4096"},
                                           PduEditRow{"DigitAppended", "200", false, "7", false, "2007"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lone "-" passes the typing rule but fails the number conversion at OK. A "General Error"
// message is shown and the dialog is still accepted. Values copied before MaxPDULength (New Result
// Window, Hex Mode) are stored, while MaxPDULength and everything copied after it (remote host,
// timeout) keep their old values.
TEST_F(MainSettingFormTest, LoneMinusFailsTheConversionAndKeepsTheLaterValues) {
  settings.remote.host = "old-host";
  const platform::ShellSettings before = settings;
  ShowGlobal();
  Check("New Result Window")->click();                                  // first value copied
  Check("Hex Mode")->click();                                           // copied just before MaxPDULength
  form->findChild<QLineEdit*>("RemoteHost_Edit")->setText("new-host");  // copied after it
  TypeInto(MaxPdu(), true, "-", false);
  ASSERT_EQ(MaxPdu()->text(), "-");
  form->OkClicked();

  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "General Error");
  // The message text is matched with its spelling exactly as the form produces it.
  EXPECT_TRUE(messages.shown[0].text.startsWith("Error occured (")) << messages.shown[0].text.toStdString();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(settings.newResultWnd, !before.newResultWnd);
  EXPECT_EQ(settings.hexMode, !before.hexMode);
  EXPECT_EQ(settings.maxPDULength, before.maxPDULength);
  EXPECT_EQ(settings.remote.host, "old-host");
  EXPECT_EQ(settings.remote.timeoutMs, before.remote.timeoutMs);
}

// A valid number is stored as an int with no message shown, and the remote host from the Remote
// controls is stored alongside it.
TEST_F(MainSettingFormTest, OkStoresMaxPduAndTheRemoteValues) {
  ShowGlobal();
  TypeInto(MaxPdu(), true, "65536", false);
  form->findChild<QLineEdit*>("RemoteHost_Edit")->setText("new-host");
  form->OkClicked();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(settings.maxPDULength, 65536);
  EXPECT_EQ(settings.remote.host, "new-host");
  EXPECT_EQ(settings.remote.timeoutMs, 1000);  // stored as at least 1000
}

// Unencrypted login starts unchecked and the deadline starts at 60. After OK, both edited values
// reach `settings.remote`.
TEST_F(MainSettingFormTest, RemotePageHoldsUnencryptedLoginOffAndTheDeadline) {
  ShowGlobal();
  auto* box = form->findChild<QCheckBox*>("AllowUnencryptedLogin_CheckBox");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "Allow unencrypted login");
  EXPECT_FALSE(box->isChecked());
  box->click();
  auto* deadline = form->findChild<QSpinBox*>("Deadline_SpinEdit");
  ASSERT_NE(deadline, nullptr);
  EXPECT_EQ(deadline->value(), 60);
  deadline->setValue(120);
  form->OkClicked();
  EXPECT_TRUE(settings.remote.popAllowPlainLogin);
  EXPECT_EQ(settings.remote.popDeadlineSeconds, 120);
}

// The text is set in code, so it bypasses the typing rule. At OK, the check shows "Wrong Input !",
// keeps the dialog open, switches to the ASN.1 page and selects the bad text. Settings stay
// unchanged even though Delete Temp Dir was clicked, so nothing is written before the check.
TEST_F(MainSettingFormTest, NonDecimalTextAtOkKeepsTheDialogOpen) {
  // Typing can never leave such text; only a programmatic change bypasses the rule.
  const platform::ShellSettings before = settings;
  ShowGlobal();
  Check("Delete Temp Dir")->click();
  MaxPdu()->setText("12a");
  form->OkClicked();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Wrong Input !");
  EXPECT_EQ(messages.shown[0].caption, "Error");
  EXPECT_TRUE(form->isVisible());
  EXPECT_NE(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->CurrentPage(), SettingsPage::Asn1Decoder);
  EXPECT_EQ(MaxPdu()->selectedText(), "12a");
  EXPECT_TRUE(dialogtest::Same(settings, before));
}

// The MaxPDU check runs only for a global showing; a window showing accepts with no message.
TEST_F(MainSettingFormTest, WindowModeDoesNotCheckTheMaxPduText) {
  ShowForWindow();
  MaxPdu()->setText("12a");
  form->OkClicked();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(form->result(), QDialog::Accepted);
}

// Appending "x" to "995" makes a non-number. The edit then falls back to the stored "110", not to
// the "995" typed a moment earlier.
TEST_F(MainSettingFormTest, PortFallsBackToTheStoredPort) {
  settings.remote.popPort = "110";
  ShowGlobal();
  QLineEdit* port = form->findChild<QLineEdit*>("Port_Edit");
  TypeInto(port, true, "995", false);
  EXPECT_EQ(port->text(), "995");
  TypeInto(port, false, "x", false);
  EXPECT_EQ(port->text(), "110");
  EXPECT_EQ(form->Values().remote.popPort, "110");
}

// Only File Mode is enabled only while Load Filter is checked. The threshold spin box is enabled
// only while the threshold radio is chosen, and that choice also sets `Values().display.iniTree`.
TEST_F(MainSettingFormTest, InitializationAndLoadFilterEnableTheirDependants) {
  settings.iniTree = true;
  settings.iniFilter = false;
  ShowGlobal();
  QCheckBox* onlyFileMode = Check("only File Mode");
  EXPECT_FALSE(onlyFileMode->isEnabled());
  Check("Load Filter")->click();
  EXPECT_TRUE(onlyFileMode->isEnabled());
  Check("Load Filter")->click();
  EXPECT_FALSE(onlyFileMode->isEnabled());

  EXPECT_TRUE(Threshold()->isEnabled());
  ByCaption<QRadioButton>(form.get(), "no Initialization")->click();
  EXPECT_FALSE(Threshold()->isEnabled());
  EXPECT_FALSE(form->Values().display.iniTree);
  ByCaption<QRadioButton>(form.get(), "Initialization Threshold")->click();
  EXPECT_TRUE(Threshold()->isEnabled());
  EXPECT_TRUE(form->Values().display.iniTree);
}

struct HiddenRow {
  const char* name;
  bool value;
};

void PrintTo(const HiddenRow& row, std::ostream* os) {
  *os << row.name;
}

class MainSettingHiddenTest : public MainSettingFormTest, public ::testing::WithParamInterface<HiddenRow> {};

// Clicking Images gives OK something to write. The hidden flags must come back with exactly the
// value they went in with, first in the global record and then in the window record with the
// opposite value.
TEST_P(MainSettingHiddenTest, HiddenControlsCarryTheirValuesThrough) {
  const bool v = GetParam().value;
  settings.root = settings.treeInit = settings.iniInfo = settings.onlyFilemode = v;
  ShowGlobal();
  Check("Images")->click();
  form->OkClicked();
  EXPECT_EQ(settings.root, v);
  EXPECT_EQ(settings.treeInit, v);
  EXPECT_EQ(settings.iniInfo, v);
  EXPECT_EQ(settings.onlyFilemode, v);

  window.root = window.iniInfo = window.onlyFilemode = window.iniFilter = !v;
  ShowForWindow();
  form->OkClicked();
  EXPECT_EQ(window.root, !v);
  EXPECT_EQ(window.iniInfo, !v);
  EXPECT_EQ(window.onlyFilemode, !v);
  EXPECT_EQ(window.iniFilter, !v);
}

INSTANTIATE_TEST_SUITE_P(Values, MainSettingHiddenTest,
                         ::testing::Values(HiddenRow{"Off", false}, HiddenRow{"On", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FolderRow {
  const char* name;
  const char* button;
  const char* panel;
  const char* title;
  // Creates an empty `QRM.EXE` in the picked folder; the Service Host rows decide from its
  // presence whether the error appears.
  bool withProgram;
  bool error;
};

void PrintTo(const FolderRow& row, std::ostream* os) {
  *os << row.name;
}

class MainSettingFolderTest : public MainSettingFormTest, public ::testing::WithParamInterface<FolderRow> {
 protected:
  // Maps each button to the value it writes: the Service Host folder and result folder go into
  // `settings`, and the file-mode folder is kept on the form.
  QString Value() {
    const QString button = GetParam().button;
    if (button == "ServiceHost_Btn") return QString::fromStdString(settings.serviceHostDir);
    if (button == "FileMode_Btn") return form->FileModeInputDir();
    return QString::fromStdString(settings.resultDir);
  }
};

// The picked folder gains a trailing "/" and is written straight into its value and its panel,
// tooltip included. A later Cancel does not undo it. A Service Host folder without the program
// still stores the path, but it also shows the error.
TEST_P(MainSettingFolderTest, PickedFolderTakesEffectAtOnceAndSurvivesCancel) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  if (GetParam().withProgram) {
    // Opening the file for writing creates it empty; only its existence matters.
    QFile program(dir.filePath("QRM.EXE"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  }
  fileDialogs.answers = {dir.path()};
  ShowGlobal();
  form->findChild<QPushButton*>(GetParam().button)->click();

  ASSERT_EQ(fileDialogs.requests.size(), 1u);
  EXPECT_EQ(fileDialogs.requests[0].kind, uitest::FileDialogRequest::Folder);
  EXPECT_EQ(fileDialogs.requests[0].title, GetParam().title);
  const QString expected = dir.path() + "/";
  EXPECT_EQ(Value(), expected);
  auto* panel = form->findChild<ui::PathPanel*>(GetParam().panel);
  EXPECT_EQ(panel->Path(), expected);
  EXPECT_EQ(panel->toolTip(), expected);
  if (GetParam().error) {
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Service Host not found !\r\n\r\nSetup the Service Host Path !");
    EXPECT_EQ(messages.shown[0].caption, "Error");
  } else {
    EXPECT_TRUE(messages.shown.empty());
  }
  form->CancelClicked();
  EXPECT_EQ(Value(), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, MainSettingFolderTest,
                         ::testing::Values(FolderRow{"DecoderResult", "ResultDir_Btn", "ResultDir_Panel",
                                                     "Select the folder for Decoder Results", false, false},
                                           FolderRow{"FileModeInput", "FileMode_Btn", "FileMode_Panel",
                                                     "Select a folder", false, false},
                                           FolderRow{"ServiceHostFound", "ServiceHost_Btn", "ServiceHost_Panel",
                                                     "Select the Service Host folder", true, false},
                                           FolderRow{"ServiceHostMissing", "ServiceHost_Btn", "ServiceHost_Panel",
                                                     "Select the Service Host folder", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no scripted answer the picker counts as cancelled. A value that names no folder is emptied,
// and the dialog starts from an empty path. An existing folder is used as the start and still
// gains a trailing "/", even though the picker was cancelled.
TEST_F(MainSettingFormTest, FolderPickerEmptiesAValueThatIsNoFolder) {
  QTemporaryDir dir;
  struct Row {
    std::string value;
    std::string start;
    std::string after;
  };
  const std::string existing = dir.path().toStdString();
  for (const Row& row : {Row{"/no/such/folder/", "", ""}, Row{existing, existing, existing + "/"}}) {
    settings.resultDir = row.value;
    fileDialogs.requests.clear();
    ShowGlobal();
    form->findChild<QPushButton*>("ResultDir_Btn")->click();  // cancelled: no answer
    ASSERT_EQ(fileDialogs.requests.size(), 1u);
    EXPECT_EQ(fileDialogs.requests[0].start.toStdString(), row.start);
    EXPECT_EQ(settings.resultDir, row.after);
    form->CancelClicked();
  }
}

// When the filter file names a file, here "Filter1.ini", which was never created, the picker
// starts in the program's folder. When it names an existing folder, the picker starts there. A
// cancelled picker keeps the old file in both the setting and the panel.
TEST_F(MainSettingFormTest, FilterFilePickerStartsWhereTheFilterFileSays) {
  QTemporaryDir dir;
  const QString programDir = QCoreApplication::applicationDirPath() + "/";
  const QString folder = dir.path() + "/";
  struct Row {
    QString filterFile;
    QString answer;  // empty: cancelled
    QString start;
    QString after;
  };
  const Row rows[] = {
      {folder + "Filter1.ini", folder + "Filter2.ini", programDir, folder + "Filter2.ini"},
      {folder, folder + "Filter3.ini", folder, folder + "Filter3.ini"},
      {folder + "Filter1.ini", QString(), programDir, folder + "Filter1.ini"},
  };
  for (const Row& row : rows) {
    settings.filterFile = row.filterFile.toStdString();
    fileDialogs.requests.clear();
    fileDialogs.answers = {row.answer};
    ShowGlobal();
    form->findChild<QPushButton*>("FilterFile_Btn")->click();
    ASSERT_EQ(fileDialogs.requests.size(), 1u);
    EXPECT_EQ(fileDialogs.requests[0].kind, uitest::FileDialogRequest::Open);
    EXPECT_EQ(fileDialogs.requests[0].start, row.start);
    EXPECT_EQ(fileDialogs.requests[0].filter, "INI (*.ini);;All (*)");
    EXPECT_EQ(QString::fromStdString(settings.filterFile), row.after);
    EXPECT_EQ(form->findChild<ui::PathPanel*>("FilterFile_Panel")->Path(), row.after);
    form->CancelClicked();
  }
}

// The loop triggers each action ending in "Remote Parameters", and `save` is then triggered once
// more, so three answers are consumed in order. The Save answer "remote" gains ".ini", and
// "other.INI" already has the suffix and is kept as it is. Every dialog starts in the settings
// file's folder, and no setting changes.
TEST_F(MainSettingFormTest, RemoteParameterButtonsOnlyAskForAFile) {
  form->SetSettingsFilePath("/cfg/quorvin/tsadec.ini");
  const platform::ShellSettings before = settings;
  ShowGlobal();
  fileDialogs.answers = {"/cfg/quorvin/remote.ini", "/cfg/quorvin/remote", "/cfg/quorvin/other.INI"};
  QAction* save = nullptr;
  for (QAction* action : form->findChildren<QAction*>()) {
    if (action->text().endsWith("Remote Parameters")) action->trigger();
    if (action->text() == "Save Remote Parameters") save = action;
  }
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(form->RemoteParameterFile(), "/cfg/quorvin/remote.ini") << "the save variant appends .ini";
  save->trigger();
  EXPECT_EQ(form->RemoteParameterFile(), "/cfg/quorvin/other.INI") << "a name with the suffix keeps it";
  ASSERT_EQ(fileDialogs.requests.size(), 3u);
  EXPECT_EQ(fileDialogs.requests[0].kind, uitest::FileDialogRequest::Open);
  EXPECT_EQ(fileDialogs.requests[1].kind, uitest::FileDialogRequest::Save);
  for (const auto& request : fileDialogs.requests) {
    EXPECT_EQ(request.start, "/cfg/quorvin/");
    EXPECT_TRUE(request.filter.contains("*.ini")) << request.filter.toStdString();
  }
  EXPECT_TRUE(dialogtest::Same(settings, before));
}

struct HelpRow {
  const char* name;
  SettingsPage page;
  const char* subPage;  // sub-page button of "Decoder Result", or nullptr
  // True presses F1 on the form; false clicks the Help button.
  bool byKey;
  int context;
};

void PrintTo(const HelpRow& row, std::ostream* os) {
  *os << row.name;
}

class MainSettingHelpTest : public MainSettingFormTest, public ::testing::WithParamInterface<HelpRow> {};

// The help file must exist, so an empty one is created. The single URL opened must be a help page
// whose refresh target is that file with fragment `topic-<context>`, and the form's
// `HelpContext()` must report the same number.
TEST_P(MainSettingHelpTest, HelpShowsTheTopicOfThePage) {
  QTemporaryDir dir;
  const QString help = dir.filePath("brevik.html");
  QFile file(help);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  shell.Help().SetPath(help);
  ShowGlobal();
  Pages()->setCurrentIndex(int(GetParam().page));
  if (GetParam().subPage) Button(GetParam().subPage)->click();
  if (GetParam().byKey) {
    QTest::keyClick(form.get(), Qt::Key_F1);
  } else {
    Button("Help")->click();
  }
  ASSERT_EQ(urls.opened.size(), 1u);
  const std::optional<uitest::HelpPage> page = uitest::ReadHelpPage(urls.opened[0]);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->refreshTarget.fragment(), QString("topic-%1").arg(GetParam().context));
  EXPECT_EQ(page->refreshTarget.toLocalFile(), QFileInfo(help).absoluteFilePath());
  EXPECT_EQ(static_cast<int>(form->HelpContext()), GetParam().context);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Pages, MainSettingHelpTest,
                         ::testing::Values(HelpRow{"Main", SettingsPage::Main, nullptr, false, 1010},
                                           HelpRow{"General", SettingsPage::DecoderResult, "General", false, 1011},
                                           HelpRow{"InputData", SettingsPage::DecoderResult, "Input Data", true, 1012},
                                           HelpRow{"Filter", SettingsPage::DecoderResult, "Filter", false, 1013},
                                           HelpRow{"Asn1Decoder", SettingsPage::Asn1Decoder, nullptr, true, 1015}),
                         [](const auto& info) { return std::string(info.param.name); });

// When the help file is missing, an error message is shown and no URL is opened.
TEST_F(MainSettingFormTest, HelpWithoutAHelpFileSaysSo) {
  QTemporaryDir dir;
  shell.Help().SetPath(dir.filePath("missing.html"));
  ShowGlobal();
  Button("Help")->click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Helpfile not found !");
  EXPECT_EQ(messages.shown[0].caption, "Error");
  EXPECT_TRUE(urls.opened.empty());
}

// The three flags enable Pos., Length and Description in that order, so only Length ends up
// enabled. Turning off input docking disables the Input Data check, and the Input Data sub-tab
// button can be hidden and shown again.
TEST_F(MainSettingFormTest, ResultWindowEnablesTheColumnsForItsDocument) {
  ShowForWindow();
  form->SetColumnChecksEnabled(false, true, false);
  form->SetInputDockingEnabled(false);
  form->SetInputDataTabVisible(false);
  EXPECT_FALSE(Check("Pos.")->isEnabled());
  EXPECT_TRUE(Check("Length")->isEnabled());
  EXPECT_FALSE(Check("Description")->isEnabled());
  EXPECT_FALSE(Check("Input Data")->isEnabled());
  EXPECT_TRUE(Button("Input Data")->isHidden());
  form->SetInputDataTabVisible(true);
  EXPECT_FALSE(Button("Input Data")->isHidden());
}

// Each of the three main tabs is 110 pixels wide, and each sub-page button is 90 by 18.
TEST_F(MainSettingFormTest, TabsAre110PixelsAndSubTabsButtonSized) {
  ShowGlobal();
  QTabBar* bar = Pages()->tabBar();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->tabRect(i).width(), 110) << i;
  for (const char* caption : {"General", "Input Data", "Filter"}) {
    EXPECT_EQ(Button(caption)->size(), QSize(90, 18)) << caption;
  }
}

}  // namespace
