#pragma once
// The main window: holds the ASN.1 input frame, owns the settings and the
// single-instance dialogs, and writes the settings file when it closes.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/folders.h"
#include "platform/shell_settings.h"
#include "ui/viewer/result_window_host.h"
#include "ui/workbench/asn1_frame_host.h"
#include "viewlogic/shell/cascade.h"

namespace ui {

class TASN1_Frame;
class TAboutForm;
class TMainSetting_Form;
class FileDropFilter;
class TDecoderResult_Form;
class TFilterName_Form;
class TGoTo_Form;

// Result windows are freed once closed and none of their own handlers runs any more.
struct DeferredDelete {
  void operator()(TDecoderResult_Form* window) const;
};
using ResultWindowPtr = std::unique_ptr<TDecoderResult_Form, DeferredDelete>;

class TKAV_MainForm : public QMainWindow, public Asn1FrameHost, public ResultWindowHost {
  Q_OBJECT
 public:
  // Reads the settings file of `folders` (and empties the temporary folder when asked).
  explicit TKAV_MainForm(platform::AppFolders folders, QWidget* parent = nullptr);
  ~TKAV_MainForm() override;

  void ShowMode(platform::InputMode mode);
  // Opens files as a drop onto the input page would: results as results, anything
  // else as BER data. Stops when the program starts closing.
  void OpenFiles(const QStringList& files);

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
  platform::ProcessFlags& Flags() override { return m_flags; }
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

  TMainSetting_Form* SettingsDialog() const;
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

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ReadSettings();
  std::string InputTextForMode(TDecoderResult_Form& window);

  platform::AppFolders m_folders;
  platform::ShellSettings m_settings;
  platform::ProcessFlags m_flags;
  TASN1_Frame* m_asn1Frame;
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
