#include "ui/app/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QScreen>
#include <QShortcut>

#include "platform/file_operations.h"
#include "platform/settings_file.h"
#include "ui/app/dialogs/about_form.h"
#include "ui/app/dialogs/main_setting_form.h"
#include "ui/app/file_drop_filter.h"
#include "ui/controls/tool_icons.h"
#include "ui/services/event_pump.h"
#include "ui/services/help.h"
#include "ui/services/services.h"
#include "ui/viewer/filter_name_form.h"
#include "ui/viewer/goto_form.h"
#include "ui/viewer/result_window.h"
#include "ui/workbench/asn1_frame.h"

namespace ui {

namespace {
constexpr int kWidth = 732;
constexpr int kHeight = 524;
constexpr int kMinimumWidth = 600;
}  // namespace

TKAV_MainForm::TKAV_MainForm(platform::AppFolders folders, QWidget* parent)
    : QMainWindow(parent),
      m_folders(std::move(folders)),
      m_asn1Frame(nullptr),
      m_dropFilter(std::make_unique<FileDropFilter>()) {
  setObjectName("TKAV_MainForm");
  qApp->installEventFilter(m_dropFilter.get());
  setAcceptDrops(true);
  setWindowTitle("quorvin ASN.1 Decoder");
  m_flags.appRunning = true;
  ReadSettings();

  m_asn1Frame = new TASN1_Frame(*this, this);
  m_asn1Frame->hide();
  setCentralWidget(m_asn1Frame);
  setMinimumWidth(kMinimumWidth);
  resize(kWidth, kHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->availableGeometry();
    move(desktop.center() - QPoint(kWidth / 2, kHeight / 2));
  }
  setWindowIcon(ProgramIcon());
  // Any help request of the main window shows its topic.
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, &TKAV_MainForm::HelpIndexCommand);

  m_aboutBox = new TAboutForm(this);
  m_settingsDialog = new TMainSetting_Form(m_settings, this);
  m_goTo = new TGoTo_Form(this);
  // Without a parent the dialog stands over the window it is opened from (Qt makes the
  // active window its transient parent), not over the main window.
  m_longNames = new TFilterName_Form(nullptr);
}

TKAV_MainForm::~TKAV_MainForm() {
  qApp->removeEventFilter(m_dropFilter.get());
  CloseAllResultWindows();
  // The go-to dialog may sit on a result window that is still being freed.
  delete m_goTo.data();
  delete m_longNames.data();
}

void TKAV_MainForm::ReadSettings() {
  m_settings = platform::ReadSettings(m_folders.settingsFilePath, m_folders.decoderResultDir);
  if (m_settings.delTemp && !platform::EmptyTempDir(m_folders.tempDir))
    ShowWarning(this, "Temporary Directory could not be deleted !");
}

bool TKAV_MainForm::WriteSettings() {
  return platform::WriteSettings(m_folders.settingsFilePath, m_settings);
}

bool TKAV_MainForm::event(QEvent* event) {
  // The window manager moves and stacks windows without asking, so the guard acts on
  // activation: a busy result window keeps the front, otherwise the dialog flag ends.
  platform::ProcessFlags& flags = m_flags;
  if (event->type() == QEvent::WindowActivate && flags.appRunning && flags.dialogActive) {
    if (!flags.resultBusy) {
      flags.dialogActive = false;
    } else {
      for (int i = 0; i < ResultSlotCount(); ++i) {
        TDecoderResult_Form* window = ResultWindow(i);
        if (window && window->Busy()) {
          window->raise();
          window->activateWindow();
        }
      }
    }
  }
  return QMainWindow::event(event);
}

void TKAV_MainForm::ShowMode(platform::InputMode mode) {
  if (mode != platform::InputMode::Asn1) return;  // the other modes' frames are never shown
  m_asn1Frame->show();
  m_asn1Frame->Initialise();
  m_settings.currentMode = platform::InputMode::Asn1;
}

void TKAV_MainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  ShowMode(platform::InputMode::Asn1);
  PumpEvents();
}

void TKAV_MainForm::closeEvent(QCloseEvent* event) {
  m_closing = true;
  CloseAllResultWindows();
  PumpEvents();
  if (m_flags.appRunning && !WriteSettings()) ShowError(this, "Ini-File could not be written !");
  event->accept();
}

TMainSetting_Form* TKAV_MainForm::SettingsDialog() const {
  return m_settingsDialog.data();
}

TAboutForm* TKAV_MainForm::AboutBox() const {
  return m_aboutBox.data();
}

bool TKAV_MainForm::EditWindowSettings(platform::WindowDisplaySettings& values, bool& fontChanged) {
  fontChanged = false;
  const QPointer<TMainSetting_Form> dialog = m_settingsDialog;
  if (!dialog) return false;
  dialog->SetFontChanged(false);
  dialog->SetEditsResultWindow(true);
  dialog->SetTargetWindow(&values);
  dialog->Execute();
  // The dialog ran its own event loop: it may be gone now.
  if (!dialog) return true;
  fontChanged = dialog->FontChanged();
  dialog->SetEditsResultWindow(false);
  dialog->SetTargetWindow(nullptr);
  return true;
}

void TKAV_MainForm::SetSettingsDocumentControls(bool documentCommands, bool inputDataPage) {
  if (!m_settingsDialog) return;
  m_settingsDialog->SetColumnChecksEnabled(documentCommands, documentCommands, documentCommands);
  m_settingsDialog->SetInputDockingEnabled(documentCommands);
  m_settingsDialog->SetInputDataTabVisible(inputDataPage);
}

void TKAV_MainForm::ShowAboutBox() {
  if (m_aboutBox) m_aboutBox->Execute();
}

TGoTo_Form* TKAV_MainForm::GoToDialog() const {
  return m_goTo.data();
}

TFilterName_Form* TKAV_MainForm::LongNamesDialog() const {
  return m_longNames.data();
}

void TKAV_MainForm::OpenGoTo(TDecoderResult_Form& window) {
  if (m_goTo) m_goTo->OpenFor(&window);
}

void TKAV_MainForm::ResultWindowClosing(TDecoderResult_Form& window) {
  if (m_goTo) m_goTo->TargetClosing(&window, this);
}

std::string TKAV_MainForm::ChooseLongName(QWidget* over, const result::NamePaths& paths) {
  if (!m_longNames) return {};
  return m_longNames->Choose(over, paths);
}

void TKAV_MainForm::LongNamesOutdated() {
  if (m_longNames) m_longNames->MarkNotBuilt();
}

void TKAV_MainForm::RaiseSharedDialogs() {
  if (m_settingsDialog && m_settingsDialog->isVisible()) m_settingsDialog->raise();
}

bool TKAV_MainForm::ShowSettingsDialog() {
  m_settingsDialog->SetEditsResultWindow(false);
  return m_settingsDialog->Execute();
}

void TKAV_MainForm::AboutCommand() {
  m_aboutBox->exec();
}

void TKAV_MainForm::HelpIndexCommand() {
  ShowHelpTopic(viewlogic::HelpContext::MainWindow);
}

void TKAV_MainForm::ExitCommand() {
  close();
}

}  // namespace ui
