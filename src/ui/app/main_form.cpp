/*
 * Builds and runs the program's main window: it reads the settings, builds a hidden row of input
 * frames, a status bar and an off-window menu, and creates the dialogs that every result window
 * shares. ShowMode asks the presenter which frame a mode shows, hides all six frame widgets and
 * shows only that one; the first showing picks the ASN.1 mode. The shared dialogs are held through
 * guarded pointers and handed out with data(), so a caller gets null once one is gone and every
 * user checks for it. Closing stops the service-host timer, closes the result windows, pumps
 * events, writes the settings when the presenter asks, and ends the application.
 */
#include "ui/app/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/file_operations.h"
#include "platform/settings_file.h"
#include "ui/app/dialogs/about_form.h"
#include "ui/app/dialogs/main_setting_form.h"
#include "ui/app/file_drop_filter.h"
#include "ui/controls/tool_icons.h"
#include "ui/mailbox/file_frame.h"
#include "ui/mailbox/mail_dialog_form.h"
#include "ui/mailbox/pop3_form.h"
#include "ui/services/event_pump.h"
#include "ui/viewer/filter_name_form.h"
#include "ui/viewer/goto_form.h"
#include "ui/viewer/result_dialog_targets.h"
#include "ui/viewer/result_window.h"
#include "ui/workbench/asn1_frame.h"
#include "ui/workbench/direct_frame.h"

namespace ui {

namespace {
constexpr int kWidth = 732;
constexpr int kHeight = 524;
constexpr int kMinimumWidth = 600;
}  // namespace

// m_dropFilter is built from Shell(), so this relies on m_shell being initialised first, which the
// language guarantees only when m_shell is declared before m_dropFilter.
TKAV_MainForm::TKAV_MainForm(platform::AppFolders folders, ShellServices services, QWidget* parent)
    : QMainWindow(parent),
      m_shell(services),
      m_folders(std::move(folders)),
      m_asn1Frame(nullptr),
      m_dropFilter(std::make_unique<FileDropFilter>(Shell())) {
  setObjectName("TKAV_MainForm");
  // Installed on the application object, the filter sees the events of every object in the
  // process, not just this window's children; the destructor removes it again before anything
  // else.
  qApp->installEventFilter(m_dropFilter.get());
  setAcceptDrops(true);
  setWindowTitle("quorvin ASN.1 Decoder");
  // The settings are read before the frames and dialogs are built, and an unwanted temp dir
  // warning can appear before the window is shown.
  ReadSettings();

  setCentralWidget(BuildMainFrame());
  BuildStatusBar();
  m_mainMenu = MakeMainMenu(this);  // kept off the window
  m_serviceHostTimer = new QTimer(this);
  WireHiddenCommands();
  setMinimumWidth(kMinimumWidth);
  resize(kWidth, kHeight);
  // Centres the window on the primary screen's free area: with an available 1920x1040 area at the
  // origin the centre is (959, 519), so the top-left lands at (593, 257).
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->availableGeometry();
    move(desktop.center() - QPoint(kWidth / 2, kHeight / 2));
  }
  setWindowIcon(ProgramIcon());
  // Any help request of the main window shows its topic.
  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, &TKAV_MainForm::HelpIndexCommand);

  // The shared windows, hidden until asked for. Each result window has its own
  // statistics window and save options dialog.
  m_aboutBox = new TAboutForm(Shell(), this);
  // Without a parent the dialog stands over the window it is opened from (Qt makes the
  // active window its transient parent), not over the main window.
  m_longNames = new TFilterName_Form(nullptr);
  // These four are parented to the main window, so they are freed with it; only the long-names
  // dialog is freed by hand.
  m_settingsDialog = new TMainSetting_Form(Shell(), m_settings, this);
  m_goTo = new TGoTo_Form(Shell(), this);
  m_mailDialog = new TMailDialog_Form(Shell(), m_settings, this);
  m_mailResults = new TPop3_Form(*this, this);
}

// Left panel beside a column of banner, frame row and bottom panel; every piece starts hidden and
// ShowMode later reveals one frame.
QWidget* TKAV_MainForm::BuildMainFrame() {
  auto* central = new QWidget(this);
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  m_leftPanel = new TLeftButton_Panel(central);
  m_leftPanel->hide();
  row->addWidget(m_leftPanel);

  auto* mainFrame = new QWidget(central);
  mainFrame->setObjectName("MainFrame");
  auto* column = new QVBoxLayout(mainFrame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_banner = MakeBanner(mainFrame);
  m_banner->hide();
  column->addWidget(m_banner);

  auto* frames = new QHBoxLayout;
  frames->setSpacing(0);
  m_treeFrame = new TTree_Frame(mainFrame);
  m_splitter = new QFrame(mainFrame);
  m_splitter->setObjectName("Splitter");
  m_splitter->setFrameStyle(QFrame::VLine | QFrame::Raised);
  m_splitter->setFixedWidth(4);
  m_directFrame = new TDirect_Frame(*this, mainFrame);
  m_fileFrame = new TFile_Frame(*this, mainFrame);
  m_asn1Frame = new TASN1_Frame(*this, mainFrame);
  m_infoFrame = new TInfo_Frame(mainFrame);
  // Tree frame and splitter get stretch 0, so the other frames take all spare width.
  for (QWidget* frame : FrameWidgets()) {
    frame->hide();
    frames->addWidget(frame, frame == m_treeFrame || frame == m_splitter ? 0 : 1);
  }
  column->addLayout(frames, 1);

  m_bottomPanel = new QFrame(mainFrame);
  m_bottomPanel->setObjectName("BottomPanel");
  m_bottomPanel->setFixedHeight(24);
  m_bottomPanel->hide();
  column->addWidget(m_bottomPanel);
  row->addWidget(mainFrame, 1);
  return central;
}

// The order here is the order of the frames in the row, and ShowMode hides every entry, including
// the tree frame and splitter that FrameWidget never returns.
std::vector<QWidget*> TKAV_MainForm::FrameWidgets() const {
  return {m_treeFrame, m_splitter, m_directFrame, m_fileFrame, m_asn1Frame, m_infoFrame};
}

void TKAV_MainForm::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  bar->setToolTip("Service Host Status");
  bar->addPermanentWidget(new TStatusLamps(bar));
  bar->hide();
}

QWidget* TKAV_MainForm::StatusPanel() const {
  return statusBar();
}

// The left panel's buttons switch modes even though the panel itself starts hidden; the menu
// actions work without the menu being on the window.
void TKAV_MainForm::WireHiddenCommands() {
  connect(m_leftPanel->Info_SB, &QToolButton::clicked, this, [this] { ShowMode(platform::InputMode::Info); });
  connect(m_leftPanel->Direct_SB, &QToolButton::clicked, this, [this] { ShowMode(platform::InputMode::Direct); });
  connect(m_leftPanel->File_SB, &QToolButton::clicked, this, [this] { ShowMode(platform::InputMode::File); });
  connect(m_leftPanel->Asn1_SB, &QToolButton::clicked, this, [this] { ShowMode(platform::InputMode::Asn1); });
  connect(m_leftPanel->Exit_SB, &QToolButton::clicked, this, &TKAV_MainForm::ExitCommand);
  connect(m_mainMenu.exit, &QAction::triggered, this, &TKAV_MainForm::ExitCommand);
  connect(m_mainMenu.index, &QAction::triggered, this, &TKAV_MainForm::HelpIndexCommand);
  connect(m_mainMenu.about, &QAction::triggered, this, &TKAV_MainForm::AboutCommand);
  // "eMail Result" has no action in this release.
}

// The result windows are closed before the go-to dialog is deleted, and the long-names dialog has
// no parent, so nothing else would free it.
TKAV_MainForm::~TKAV_MainForm() {
  qApp->removeEventFilter(m_dropFilter.get());
  CloseAllResultWindows();
  // The go-to dialog may sit on a result window that is still being freed.
  delete m_goTo.data();
  delete m_longNames.data();
}

void TKAV_MainForm::ReadSettings() {
  m_settings = platform::ReadSettings(m_folders.settingsFilePath, m_folders.decoderResultDir);
  // The temp dir is emptied only when delTemp is set; a failure only warns and the program goes
  // on.
  if (m_settings.delTemp && !platform::EmptyTempDir(m_folders.tempDir))
    Shell().ShowWarning(this, "Temporary Directory could not be deleted !");
}

bool TKAV_MainForm::WriteSettings() {
  return platform::WriteSettings(m_folders.settingsFilePath, m_settings);
}

// On activation the presenter decides whether busy result windows should come to the front; the
// event is passed to QMainWindow in every case.
bool TKAV_MainForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate &&
      m_presenter.Activated() == viewlogic::ActivationStep::RaiseBusyWindows) {
    for (int i = 0; i < ResultSlotCount(); ++i) {
      TDecoderResult_Form* window = ResultWindow(i);
      if (window && window->Presenter().Busy()) {
        window->raise();
        window->activateWindow();
      }
    }
  }
  return QMainWindow::event(event);
}

// The tree frame and splitter have no MainFrame value, and None or an unlisted value gives null,
// which ShowMode then skips.
QWidget* TKAV_MainForm::FrameWidget(viewlogic::MainFrame frame) const {
  switch (frame) {
    case viewlogic::MainFrame::Info:
      return m_infoFrame;
    case viewlogic::MainFrame::Direct:
      return m_directFrame;
    case viewlogic::MainFrame::File:
      return m_fileFrame;
    case viewlogic::MainFrame::Asn1:
      return m_asn1Frame;
    case viewlogic::MainFrame::None:
      break;
  }
  return nullptr;
}

// A None answer leaves the current frame showing; the ASN.1 frame is initialised only after it has
// been shown.
void TKAV_MainForm::ShowMode(platform::InputMode mode) {
  const viewlogic::MainFrame shown = m_presenter.ShowMode(mode);
  if (shown == viewlogic::MainFrame::None) return;
  for (QWidget* widget : FrameWidgets())
    if (widget) widget->hide();
  if (QWidget* frame = FrameWidget(shown)) frame->show();
  if (shown == viewlogic::MainFrame::Asn1) m_asn1Frame->Initialise();
}

void TKAV_MainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first showing selects the ASN.1 mode; later showings, such as after a restore, keep
  // the current mode.
  if (m_shown) return;
  m_shown = true;
  ShowMode(platform::InputMode::Asn1);
  if (!PumpEvents(Life())) return;
}

// The timer is stopped before the result windows close so it cannot fire during shutdown, and
// events are pumped so their closing work runs before the settings are written.
void TKAV_MainForm::closeEvent(QCloseEvent* event) {
  m_closing = true;
  m_serviceHostTimer->stop();
  CloseAllResultWindows();
  if (!PumpEvents(Life())) return;
  if (m_presenter.WritesSettingsOnClose() && !WriteSettings())
    Shell().ShowError(this, "Ini-File could not be written !");
  event->accept();
  // The program ends with its main window, whatever top-level window is still about: a
  // hidden progress box or a result window waiting to be freed would keep it running.
  QCoreApplication::quit();
}

TMainSetting_Form* TKAV_MainForm::SettingsDialog() const {
  return m_settingsDialog.data();
}

TMailDialog_Form* TKAV_MainForm::MailDialog() const {
  return m_mailDialog.data();
}

TPop3_Form* TKAV_MainForm::MailResultsWindow() const {
  return m_mailResults.data();
}

platform::RemoteSettings TKAV_MainForm::MailboxValues() {
  return m_settings.remote;
}

// Opens the dialog in global mode on its Remote page, whatever mode it was last left in.
void TKAV_MainForm::AskMailboxSetup(QWidget* over) {
  Shell().ShowError(over, "Please setup the POP3 connection data !");
  if (!m_settingsDialog) return;
  m_settingsDialog->SetOpenOnRemotePage(viewlogic::kOpenRemotePage);
  m_settingsDialog->SetEditsResultWindow(false);
  m_settingsDialog->Execute();
  // Written whatever the dialog's answer.
  if (!WriteSettings()) Shell().ShowError(this, "Ini-File could not be written !");
}

std::shared_ptr<mail::Mailbox> TKAV_MainForm::Mailbox() {
  // The mailbox is created on first use and then shared by every caller.
  if (!m_mailbox) m_mailbox = mail::MakePop3Mailbox();
  return m_mailbox;
}

TAboutForm* TKAV_MainForm::AboutBox() const {
  return m_aboutBox.data();
}

// Returns false only when the dialog no longer exists; a cancelled dialog still returns true, so
// callers cannot tell OK from Cancel here.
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
  // Window mode and the target pointer are reset, so a later global showing cannot write into a
  // result window's values that may have been freed.
  dialog->SetEditsResultWindow(false);
  dialog->SetTargetWindow(nullptr);
  return true;
}

void TKAV_MainForm::SetSettingsDocumentControls(bool documentCommands, bool inputDataPage) {
  if (!m_settingsDialog) return;
  // One flag enables all three column checks and the docking check together.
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
  if (m_goTo) m_goTo->OpenFor(&window.DialogTargets());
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
  // Forces global mode before showing, since the last showing may have been for a result window.
  m_settingsDialog->SetEditsResultWindow(false);
  return m_settingsDialog->Execute();
}

void TKAV_MainForm::AboutCommand() {
  m_aboutBox->exec();
}

void TKAV_MainForm::HelpIndexCommand() {
  Shell().ShowHelpTopic(viewlogic::HelpContext::MainWindow);
}

void TKAV_MainForm::ExitCommand() {
  close();
}

}  // namespace ui
