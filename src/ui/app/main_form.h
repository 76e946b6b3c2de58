#pragma once
// The main window: holds the ASN.1 input frame, owns the settings and the
// single-instance dialogs, and writes the settings file when it closes.
#include <QMainWindow>
#include <memory>

#include "platform/folders.h"
#include "platform/shell_settings.h"
#include "ui/workbench/asn1_frame_host.h"

namespace ui {

class TASN1_Frame;
class TAboutForm;
class TMainSetting_Form;
class FileDropFilter;

class TKAV_MainForm : public QMainWindow, public Asn1FrameHost {
  Q_OBJECT
 public:
  // Reads the settings file of `folders` (and empties the temporary folder when asked).
  explicit TKAV_MainForm(platform::AppFolders folders, QWidget* parent = nullptr);
  ~TKAV_MainForm() override;

  void ShowMode(platform::InputMode mode);

  // Asn1FrameHost
  platform::ShellSettings& Settings() override { return m_settings; }
  std::string TempDir() const override { return m_folders.tempDir; }
  std::string DecoderResultDir() const override { return m_folders.decoderResultDir; }
  void OpenResultWindow(int kind) override;
  bool WriteSettings() override;
  bool ShowSettingsDialog() override;
  void AboutCommand() override;
  void HelpIndexCommand() override;
  void ExitCommand() override;

  const platform::AppFolders& Folders() const { return m_folders; }
  TASN1_Frame* Asn1Frame() const { return m_asn1Frame; }
  TMainSetting_Form* SettingsDialog() const { return m_settingsDialog; }
  TAboutForm* AboutBox() const { return m_aboutBox; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ReadSettings();

  platform::AppFolders m_folders;
  platform::ShellSettings m_settings;
  TASN1_Frame* m_asn1Frame;
  TAboutForm* m_aboutBox = nullptr;
  TMainSetting_Form* m_settingsDialog = nullptr;
  std::unique_ptr<FileDropFilter> m_dropFilter;
  bool m_shown = false;
  bool m_closing = false;
};

}  // namespace ui
