#pragma once
// The main window: holds the ASN.1 input frame, owns the settings and the
// single-instance dialogs, and writes the settings file when it closes.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/folders.h"
#include "platform/shell_settings.h"
#include "ui/app/main_form_panels.h"
#include "ui/app/shell_owner.h"
#include "ui/mailbox/mailbox_frame_host.h"
#include "ui/viewer/result_window_host.h"
#include "ui/workbench/asn1_frame_host.h"
#include "ui/workbench/direct_frame_host.h"
#include "viewlogic/shell/cascade.h"
#include "viewlogic/shell/main_window_presenter.h"

namespace ui {

class TASN1_Frame;
class TAboutForm;
class TMainSetting_Form;
class FileDropFilter;
class TDecoderResult_Form;
class TFilterName_Form;
class TGoTo_Form;
class TDirect_Frame;
class TFile_Frame;
class TMailDialog_Form;
class TPop3_Form;
class TStatusLamps;

// Result windows are freed once closed and none of their own handlers runs any more.
struct DeferredDelete {
  void operator()(TDecoderResult_Form* window) const;
};
using ResultWindowPtr = std::unique_ptr<TDecoderResult_Form, DeferredDelete>;

class TKAV_MainForm : public QMainWindow,
                      public Asn1FrameHost,
                      public ResultWindowHost,
                      public MailboxFrameHost,
                      public DirectFrameHost {
  Q_OBJECT
 public:
  // Reads the settings file of `folders` (and empties the temporary folder when asked).
  // The services left out of `services` are Qt's.
  explicit TKAV_MainForm(platform::AppFolders folders, ShellServices services = {}, QWidget* parent = nullptr);
  ~TKAV_MainForm() override;

  // Shows the frame of `mode` alone; the program itself only asks for the ASN.1 mode.
  void ShowMode(platform::InputMode mode);
  // Opens files as a drop onto the input page would: results as results, anything
  // else as BER data. Stops when the program starts closing.
  void OpenFiles(const QStringList& files);

  // The shell context of every window, dialog and frame the main window opens
  // (Asn1FrameHost, ResultWindowHost, MailboxFrameHost, DirectFrameHost).
  ShellContext& Shell() override { return m_shell.Context(); }
  platform::ProcessFlags& Flags() { return Shell().Flags(); }

  // Asn1FrameHost
  platform::ShellSettings& Settings() override { return m_settings; }
  std::string TempDir() const override { return m_folders.tempDir; }
  std::string DecoderResultDir() const override { return m_folders.decoderResultDir; }
  void OpenResultWindow(ResultWindowKind kind) override;
  void OpenDecodedResult(const std::string& resultFile, const std::string& inputHex) override;
  bool RunWithProgress(const std::function<void()>& work) override;
  bool WriteSettings() override;
  bool ShowSettingsDialog() override;
  void AboutCommand() override;
  void HelpIndexCommand() override;
  void ExitCommand() override;

  // ResultWindowHost
  void HandleShellMessage(ShellMessageId message, uint32_t wParam, int32_t lParam) override;
  void ReleaseResultSlot(int slotIndex, const QWidget* window) override;
  void ShowAsn1Value(bool hasNode, const std::string& valueText) override;
  bool EditWindowSettings(platform::WindowDisplaySettings& values, bool& fontChanged) override;
  void SetSettingsDocumentControls(bool documentCommands, bool inputDataPage) override;
  void ShowAboutBox() override;
  void RaiseSharedDialogs() override;
  QWidget* MainWindow() override { return this; }
  void OpenGoTo(TDecoderResult_Form& window) override;
  void ResultWindowClosing(TDecoderResult_Form& window) override;
  std::string ChooseLongName(QWidget* over, const result::NamePaths& paths) override;
  void LongNamesOutdated() override;
  int& FilterStartTab() override { return m_filterStartTab; }
  platform::Registry HistoryRegistry() override { return platform::Registry::FromEnvironment(); }
  ExportFolders ExportPaths() override { return {m_folders.tempDir, m_folders.treeViewDir, m_settings.resultDir}; }

  // MailboxFrameHost
  viewlogic::MailboxSettings MailboxValues() override;
  void AskMailboxSetup(QWidget* over) override;
  std::shared_ptr<mail::Mailbox> Mailbox() override;
  // The mail client behind the mail parts: the program's POP3 client, or a test's own.
  void SetMailbox(std::shared_ptr<mail::Mailbox> mailbox) { m_mailbox = std::move(mailbox); }

  TMainSetting_Form* SettingsDialog() const;
  TMailDialog_Form* MailDialog() const;
  TPop3_Form* MailResultsWindow() const;
  TAboutForm* AboutBox() const;
  TGoTo_Form* GoToDialog() const;
  TFilterName_Form* LongNamesDialog() const;

  // The result windows by slot; an emptied slot holds none.
  TDecoderResult_Form* ResultWindow(int slotIndex) const;
  int ResultSlotCount() const;
  void CloseResultWindow(int slotIndex);
  void CloseAllResultWindows();
  const viewlogic::CascadeState& Cascade() const { return m_cascade; }

  const platform::AppFolders& Folders() const { return m_folders; }
  TASN1_Frame* Asn1Frame() const { return m_asn1Frame; }
  TFile_Frame* FileFrame() const { return m_fileFrame; }
  TTree_Frame* TreeFrame() const { return m_treeFrame; }
  TInfo_Frame* InfoFrame() const { return m_infoFrame; }
  TDirect_Frame* DirectFrame() const { return m_directFrame; }
  TLeftButton_Panel* LeftPanel() const { return m_leftPanel; }
  QWidget* Banner() const { return m_banner; }
  QWidget* BottomPanel() const { return m_bottomPanel; }
  QWidget* StatusPanel() const;
  const MainMenu& Menu() const { return m_mainMenu; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ReadSettings();
  QWidget* BuildMainFrame();
  // The frames that ShowMode switches between, with the tree frame and its splitter.
  std::vector<QWidget*> FrameWidgets() const;
  QWidget* FrameWidget(viewlogic::MainFrame frame) const;
  void BuildStatusBar();
  void WireHiddenCommands();
  std::string InputTextForMode(TDecoderResult_Form& window);
  // What the main window's pumps look at: the window still exists.
  WindowLife Life() { return WindowLife(Shell().Pump(), this); }

  ShellOwner m_shell;
  // The program runs while the main window lives.
  platform::AppRunningScope m_running{m_shell.Context().Flags()};
  platform::AppFolders m_folders;
  platform::ShellSettings m_settings;
  viewlogic::MainWindowPresenter m_presenter{m_settings, m_shell.Context().Flags()};
  TASN1_Frame* m_asn1Frame;
  TFile_Frame* m_fileFrame = nullptr;
  TDirect_Frame* m_directFrame = nullptr;
  TTree_Frame* m_treeFrame = nullptr;
  TInfo_Frame* m_infoFrame = nullptr;
  QFrame* m_splitter = nullptr;
  TLeftButton_Panel* m_leftPanel = nullptr;
  QWidget* m_banner = nullptr;
  QWidget* m_bottomPanel = nullptr;
  MainMenu m_mainMenu;
  // The family's Service Host polling; nothing to poll in this release.
  QTimer* m_serviceHostTimer = nullptr;
  QPointer<TMailDialog_Form> m_mailDialog;
  QPointer<TPop3_Form> m_mailResults;
  std::shared_ptr<mail::Mailbox> m_mailbox;
  QPointer<TAboutForm> m_aboutBox;
  QPointer<TMainSetting_Form> m_settingsDialog;
  QPointer<TGoTo_Form> m_goTo;
  int m_filterStartTab = 0;
  QPointer<TFilterName_Form> m_longNames;
  std::unique_ptr<FileDropFilter> m_dropFilter;
  std::vector<ResultWindowPtr> m_resultWindows;
  viewlogic::CascadeState m_cascade;
  bool m_shown = false;
  bool m_closing = false;
  // The input of a document decoded from a file, for the window that opens it.
  std::optional<std::string> m_pendingInput;
};

}  // namespace ui
