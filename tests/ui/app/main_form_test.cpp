/*
 * Checks the main window against a fresh temporary set of application folders for each test. The
 * tests cover the window's start layout, the settings file read at start and written at exit, and
 * the temporary folder emptied at start. They also cover decoding into that folder and the
 * reactions to activation, dropped files and uncaught exceptions. Later tests cover the hidden
 * family panels, switching input modes, the hidden exit commands and the mailbox setup path. Every
 * message box goes to a RecordingMessages object instead of the screen, so tests compare the text,
 * caption and icon of what would have been shown.
 */
#include "ui/app/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <stdexcept>

#include "recording_services.h"
#include "ui/app/file_drop_filter.h"
#include "ui/app/tsadec_application.h"
#include "ui/mailbox/file_frame.h"
#include "ui/mailbox/mail_dialog_form.h"
#include "ui/mailbox/pop3_form.h"
#include "ui/mailbox/pop3_frame.h"
#include "ui/workbench/asn1_frame.h"
#include "ui/workbench/button_frame.h"
#include "ui/workbench/direct_frame.h"

namespace {

class MainFormTest : public ::testing::Test {
 protected:
  // root is declared before folders, so the temporary folder exists when folders is built from its
  // path; CreateAppFolders then makes the subfolders.
  MainFormTest() : folders(platform::MakeAppFolders(root.path().toStdString() + "/")) {
    platform::CreateAppFolders(folders);
  }

  QString SettingsFile() const { return QString::fromStdString(folders.settingsFilePath); }
  QString ReadSettingsFile() const {
    QFile file(SettingsFile());
    // The result is empty when the file cannot be opened, which makes any contains check that
    // follows fail.
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
  }
  void WriteSettingsFile(const QByteArray& text) const {
    QFile file(SettingsFile());
    // An ASSERT inside a void helper only leaves the helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  QTemporaryDir root;
  platform::AppFolders folders;
  uitest::RecordingMessages messages;
};

// The window starts at 732 by 524, with the ASN.1 frame filling the client area and no menu
// showing.
TEST_F(MainFormTest, ShowsTheInputFrameAloneAt732By524) {
  ui::TKAV_MainForm form(folders, {&messages});
  form.show();
  EXPECT_EQ(form.windowTitle(), "quorvin ASN.1 Decoder");
  EXPECT_EQ(form.size(), QSize(732, 524));
  EXPECT_TRUE(form.Asn1Frame()->isVisible());
  EXPECT_EQ(form.Asn1Frame()->size(), form.centralWidget()->size()) << "the frame fills the client area";
  EXPECT_FALSE(form.menuWidget() && form.menuWidget()->isVisible());
  EXPECT_EQ(form.Settings().currentMode, platform::InputMode::Asn1);
  EXPECT_TRUE(form.Asn1Frame()->ButtonFrame()->Decode_BitBtn()->isEnabled());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFormTest, StartAndExitWriteEveryKeyOfANewSettingsFile) {
  {
    // The inner scope destroys the form before the file is read, so whatever closing writes is
    // already on disk.
    ui::TKAV_MainForm form(folders, {&messages});
    form.show();
    EXPECT_EQ(form.Settings().maxPDULength, 2000);
    EXPECT_EQ(form.Settings().resultDir, folders.decoderResultDir);
    form.close();
  }
  const QString text = ReadSettingsFile();
  EXPECT_TRUE(text.startsWith("[Main]")) << text.toStdString();
  EXPECT_TRUE(text.contains("NewResultWnd=1"));
  EXPECT_TRUE(text.contains("ResultDir=" + QString::fromStdString(folders.decoderResultDir)));
  // Either line end is accepted, since the test does not fix how the file ends its lines.
  EXPECT_TRUE(text.contains("[ASN1]\nMaxPDULength=2000") || text.contains("[ASN1]\r\nMaxPDULength=2000"));
  // Every '=' in the file is counted, so 28 means exactly 28 keys were written for a new file.
  EXPECT_EQ(text.count('='), 28);
}

TEST_F(MainFormTest, ExitKeepsValuesThatOnlyPassThrough) {
  // Keys and a section the program does not use must survive a start and an exit.
  WriteSettingsFile("[Main]\nProtocoSid=7\nPreProcPid=12\n[Other]\nkey=value\n");
  {
    ui::TKAV_MainForm form(folders, {&messages});
    form.close();
  }
  const QString text = ReadSettingsFile();
  EXPECT_TRUE(text.contains("ProtocoSid=7"));
  EXPECT_TRUE(text.contains("PreProcPid=12"));
  EXPECT_TRUE(text.contains("[Other]"));
}

TEST_F(MainFormTest, UnwritableSettingsFileIsReportedAtExit) {
  // The parent folders do not exist, so writing at exit fails and the error box is shown exactly
  // once.
  folders.settingsFilePath = root.path().toStdString() + "/missing/folder/tsadec.ini";
  ui::TKAV_MainForm form(folders, {&messages});
  form.close();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Ini-File could not be written !");
  EXPECT_EQ(messages.shown[0].caption, "Error");
}

TEST_F(MainFormTest, DeleteTempEmptiesTheTemporaryFolderAtStart) {
  // A leftover result in the temporary folder; emptying at start must delete the file but keep the
  // folder.
  const QString oldResult = QString::fromStdString(folders.tempDir) + "1234.XML";
  QFile(oldResult).open(QIODevice::WriteOnly);
  ASSERT_TRUE(QFile::exists(oldResult));
  ui::TKAV_MainForm form(folders, {&messages});
  EXPECT_FALSE(QFile::exists(oldResult));
  EXPECT_TRUE(QDir(QString::fromStdString(folders.tempDir)).exists());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFormTest, TemporaryFolderThatCannotBeEmptiedGivesAWarning) {
  // With the folder gone, emptying fails and a warning is shown. The second form reads DelTemp=0
  // from the file, which turns the emptying off, so it shows no warning.
  QDir(QString::fromStdString(folders.tempDir)).removeRecursively();
  ui::TKAV_MainForm form(folders, {&messages});
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Temporary Directory could not be deleted !");
  EXPECT_EQ(messages.shown[0].caption, "Warning");

  messages.shown.clear();
  WriteSettingsFile("[Main]\nDelTemp=0\n");
  ui::TKAV_MainForm second(folders, {&messages});
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFormTest, DecodeWritesIntoTheTemporaryFolder) {
  ui::TKAV_MainForm form(folders, {&messages});
  form.show();
  form.Asn1Frame()->Data_Memo()->setPlainText("3003020105");
  form.Asn1Frame()->ButtonFrame()->Decode_BitBtn()->click();
  const std::string path = form.Settings().resultFilePath;
  // rfind with position 0 tests that the result path starts with the temporary folder.
  EXPECT_EQ(path.rfind(folders.tempDir, 0), 0u) << path;
  EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(MainFormTest, OpeningAMissingResultFileIsReported) {
  ui::TKAV_MainForm form(folders, {&messages});
  form.Settings().resultFilePath = root.path().toStdString() + "/none.XML";
  form.OpenResultWindow(ui::ResultWindowKind::ResultFile);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Decoder Result could not be loaded !");
  EXPECT_EQ(messages.shown[0].caption, "Error");
}

// On activation, dialogActive is cleared only while resultBusy is false.
TEST_F(MainFormTest, ActivationEndsTheDialogFlagUnlessAResultWindowIsBusy) {
  ui::TKAV_MainForm form(folders, {&messages});
  platform::ProcessFlags& flags = form.Flags();
  flags.dialogActive = true;
  flags.resultBusy = true;
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&form, &activate);
  EXPECT_TRUE(flags.dialogActive);
  flags.resultBusy = false;
  QCoreApplication::sendEvent(&form, &activate);
  EXPECT_FALSE(flags.dialogActive);
}

TEST(FileDropTest, OnlyTheFirstOfSeveralFilesAndOnlyAnExistingOne) {
  uitest::RecordingMessages messages;
  QTemporaryDir dir;
  const QString existing = dir.filePath("a.hex");
  QFile(existing).open(QIODevice::WriteOnly);
  // With two files, a warning is shown and the call still succeeds with the existing first file.
  EXPECT_TRUE(ui::FileDropFilter::AcceptDroppedFiles(messages, nullptr, {existing, dir.filePath("b")}));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Only one file will be opened");
  EXPECT_EQ(messages.shown[0].caption, "Pellago");
  EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Warning);

  // A file that does not exist gives an error box and false.
  EXPECT_FALSE(ui::FileDropFilter::AcceptDroppedFiles(messages, nullptr, {dir.filePath("missing")}));
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text, "File could not be opened");
  EXPECT_EQ(messages.shown[1].caption, "Pellago");
  EXPECT_EQ(messages.shown[1].icon, ui::MessageIcon::Error);
}

}  // namespace

namespace {

struct ErrorCase {
  std::function<bool()> call;
  const char* text;
};

// CallReportingErrors turns each thrown value into a General Error box and returns false. The box
// shows the what() text for a std::exception, "Out of memory" for bad_alloc, and "Unknown error"
// for anything else.
TEST(GeneralErrorTest, UncaughtExceptionsAreShownAndTheProgramGoesOn) {
  uitest::RecordingMessages messages;
  const ErrorCase cases[] = {
      {[]() -> bool { throw std::runtime_error("disk full"); }, "Error occured (disk full)"},
      {[]() -> bool { throw std::bad_alloc(); }, "Error occured (Out of memory)"},
      {[]() -> bool { throw 42; }, "Error occured (Unknown error)"},
  };
  for (const ErrorCase& c : cases) {
    EXPECT_FALSE(ui::CallReportingErrors(messages, c.call));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, c.text);
    EXPECT_EQ(messages.shown.back().caption, "General Error");
    EXPECT_EQ(messages.shown.back().icon, ui::MessageIcon::Error);
  }
  // A call that returns true shows nothing, so the count stays at the three boxes from the
  // throwing cases.
  EXPECT_TRUE(ui::CallReportingErrors(messages, [] { return true; }));
  EXPECT_EQ(messages.shown.size(), 3u);
}

}  // namespace

namespace {

TEST_F(MainFormTest, FamilyPartsAreBuiltAndHiddenAtStart) {
  ui::TKAV_MainForm form(folders, {&messages});
  form.show();
  // processEvents lets pending show and hide events settle before visibility is read.
  QCoreApplication::processEvents();
  for (QWidget* part : {static_cast<QWidget*>(form.LeftPanel()), form.Banner(), form.BottomPanel(), form.StatusPanel(),
                        static_cast<QWidget*>(form.TreeFrame()), static_cast<QWidget*>(form.FileFrame()),
                        static_cast<QWidget*>(form.InfoFrame()), static_cast<QWidget*>(form.DirectFrame())}) {
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->isVisible()) << part->objectName().toStdString();
  }
  EXPECT_EQ(form.StatusPanel()->toolTip(), "Service Host Status");
  EXPECT_EQ(form.LeftPanel()->Info_SB->text(), "Info");
  EXPECT_EQ(form.LeftPanel()->Exit_SB->text(), "Exit");
  // The menu exists but is not the window's menu bar.
  ASSERT_NE(form.Menu().bar, nullptr);
  EXPECT_NE(form.menuWidget(), form.Menu().bar);
  EXPECT_FALSE(form.Menu().bar->isVisible());
  ASSERT_NE(form.MailDialog(), nullptr);
  ASSERT_NE(form.MailResultsWindow(), nullptr);
  EXPECT_FALSE(form.MailDialog()->isVisible());
  EXPECT_FALSE(form.MailResultsWindow()->isVisible());
}

struct ModeRow {
  const char* note;
  platform::InputMode mode;
  // The frame is picked from the form through this accessor, since the form exists only inside the
  // test.
  std::function<QWidget*(ui::TKAV_MainForm&)> frame;
};

// gtest prints a row through PrintTo, so a failure names the row by its note.
void PrintTo(const ModeRow& row, std::ostream* out) {
  *out << row.note;
}

class ShowModeTest : public MainFormTest, public ::testing::WithParamInterface<ModeRow> {};

TEST_P(ShowModeTest, ShowsTheModesFrameAloneAndBack) {
  ui::TKAV_MainForm form(folders, {&messages});
  form.show();
  form.ShowMode(GetParam().mode);
  QWidget* frame = GetParam().frame(form);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(form.Settings().currentMode, GetParam().mode);
  // Only the selected mode's frame may be visible; each other frame must be hidden.
  for (QWidget* other : {static_cast<QWidget*>(form.Asn1Frame()), static_cast<QWidget*>(form.FileFrame()),
                         static_cast<QWidget*>(form.InfoFrame()), static_cast<QWidget*>(form.DirectFrame()),
                         static_cast<QWidget*>(form.TreeFrame())})
    if (other != frame) EXPECT_FALSE(other->isVisible()) << other->objectName().toStdString();
  // Going back to ASN.1 mode must show the input frame and hide the mode's frame again.
  form.ShowMode(platform::InputMode::Asn1);
  EXPECT_TRUE(form.Asn1Frame()->isVisible());
  EXPECT_FALSE(frame->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Modes, ShowModeTest,
                         ::testing::Values(ModeRow{"Info", platform::InputMode::Info,
                                                   [](ui::TKAV_MainForm& f) -> QWidget* { return f.InfoFrame(); }},
                                           ModeRow{"Direct", platform::InputMode::Direct,
                                                   [](ui::TKAV_MainForm& f) -> QWidget* { return f.DirectFrame(); }},
                                           ModeRow{"File", platform::InputMode::File,
                                                   [](ui::TKAV_MainForm& f) -> QWidget* { return f.FileFrame(); }}),
                         [](const testing::TestParamInfo<ModeRow>& info) { return std::string(info.param.note); });

TEST_F(MainFormTest, HiddenExitCommandsCloseAndEMailResultDoesNothing) {
  {
    ui::TKAV_MainForm form(folders, {&messages});
    form.show();
    // The e-mail command must neither close the window nor show a message.
    form.Menu().emailResult->trigger();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(messages.shown.empty());
    form.Menu().exit->trigger();
    EXPECT_FALSE(form.isVisible());
  }
  // A second form checks that the left panel's Exit button closes the window as well.
  ui::TKAV_MainForm form(folders, {&messages});
  form.show();
  form.LeftPanel()->Exit_SB->click();
  EXPECT_FALSE(form.isVisible());
}

TEST_F(MainFormTest, MailboxSetupShowsTheErrorTheSettingsAndWritesThem) {
  ui::TKAV_MainForm form(folders, {&messages});
  form.show();
  bool dialogShown = false;
  // A zero-delay timer runs inside the modal dialog's own event loop; it records whether the
  // dialog is the settings dialog and closes it so that ConnectCommand can return.
  QTimer::singleShot(0, &form, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    dialogShown = modal == reinterpret_cast<QWidget*>(form.SettingsDialog());
    if (modal) modal->close();
  });
  form.ShowMode(platform::InputMode::File);
  // Without POP3 connection data, the connect command reports the error and then opens the
  // settings dialog.
  form.FileFrame()->Mailbox()->ConnectCommand();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Please setup the POP3 connection data !");
  EXPECT_EQ(messages.shown[0].caption, "Error");
  EXPECT_TRUE(dialogShown);
  EXPECT_TRUE(QFile::exists(SettingsFile())) << "written whatever the dialog's answer";
  // Nothing containing "Pop" may reach the settings file, whatever the dialog was answered.
  EXPECT_FALSE(ReadSettingsFile().contains("Pop")) << "connection values stay out of the file";
}

}  // namespace
