#pragma once
// The settings dialog. Global mode edits the process settings; window mode edits one
// result window's display values. Its controls mirror a plain values struct.
#include <QDialog>
#include <string>
#include <vector>

#include "platform/shell_settings.h"
#include "viewlogic/settings/settings_dialog_rules.h"
#include "viewlogic/settings/settings_dialog_values.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace ui {

class ShellContext;

class PathPanel;

class TMainSetting_Form : public QDialog {
  Q_OBJECT

 public:
  TMainSetting_Form(ShellContext& shell, platform::ShellSettings& settings, QWidget* parent = nullptr);

  void SetEditsResultWindow(bool edits) { m_editsResultWindow = edits; }
  bool EditsResultWindow() const { return m_editsResultWindow; }
  // The result window's values that window mode edits; not owned.
  void SetTargetWindow(platform::WindowDisplaySettings* target) { m_targetWindow = target; }
  // viewlogic::kOpenRemotePage asks the next global-mode showing for the Remote page.
  void SetOpenOnRemotePage(int page) { m_openOnRemotePage = page; }
  // The file last named by "Load/Save Remote Parameters"; empty when cancelled.
  QString RemoteParameterFile() const { return m_remoteParameterFile; }

  // Set on OK when Small Font changed; the window that opened the dialog clears it first.
  bool FontChanged() const { return m_fontChanged; }
  void SetFontChanged(bool changed) { m_fontChanged = changed; }

  // Shows the dialog modally; true when it was closed with OK.
  bool Execute();

  // A result window enables the controls that make sense for its kind of document.
  void SetColumnChecksEnabled(bool pos, bool len, bool description);
  void SetInputDockingEnabled(bool enabled);
  void SetInputDataTabVisible(bool visible);
  // Start folder of the Remote page's parameter file dialogs.
  void SetSettingsFilePath(const QString& path) { m_settingsFilePath = path; }
  // The file-mode input folder chosen on the Main page.
  QString FileModeInputDir() const;

  // The steps of each showing: selects, sizes and hides for the mode, then fills.
  void PrepareForShow();
  void OkClicked();
  void CancelClicked();
  void HelpClicked();

  const viewlogic::SettingsDialogValues& Values() const { return m_values; }
  viewlogic::SettingsPage CurrentPage() const;
  viewlogic::DecoderResultPage CurrentSubPage() const;
  viewlogic::HelpContext HelpContext() const { return m_helpContext; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ShellContext& m_shell;
  enum class FolderRow { ServiceHost, FileMode, DecoderResult };

  // A control and the value in m_values it shows and edits.
  struct CheckBinding {
    QCheckBox* box;
    bool* value;
  };
  struct TextBinding {
    QLineEdit* edit;
    std::string* value;
  };

  // Page construction (main_setting_pages.cpp).
  QWidget* BuildMainPage();
  QWidget* BuildDecoderResultPage();
  QWidget* BuildGeneralPage();
  QWidget* BuildInputDataPage();
  QWidget* BuildFilterPage();
  QWidget* BuildAsn1Page();
  QWidget* BuildRemotePage();
  QWidget* BuildButtonBar();
  QCheckBox* AddCheck(QWidget* parent, const QString& caption, int x, int y, bool* value);
  QLineEdit* AddEdit(QWidget* parent, const QString& caption, int y, std::string* value);
  QLabel* AddLabel(QWidget* parent, const QString& caption, int x, int y);
  QWidget* AddPathRow(QWidget* parent, FolderRow row, const QString& caption, int y);

  void ShowValues();
  void UpdateWidgets();
  void SelectPage(viewlogic::SettingsPage page);
  void SelectSubPage(viewlogic::DecoderResultPage page);
  void PickFolder(FolderRow row);
  void PickFilterFile();
  void AskRemoteParameterFile(bool save);
  void MaxPduEdited(const QString& text);
  void PortEdited(const QString& text);

  platform::ShellSettings& m_settings;
  platform::WindowDisplaySettings* m_targetWindow = nullptr;
  bool m_editsResultWindow = false;
  bool m_fontChanged = false;
  int m_openOnRemotePage = 0;
  QString m_remoteParameterFile;
  viewlogic::HelpContext m_helpContext = viewlogic::HelpContext::SettingsMain;
  QString m_settingsFilePath;
  viewlogic::SettingsDialogValues m_values;
  bool m_posEnabled = true;
  bool m_lenEnabled = true;
  bool m_descriptionEnabled = true;
  bool m_inputDockingEnabled = true;
  bool m_inputDataTabVisible = true;

  std::vector<CheckBinding> m_checks;
  std::vector<TextBinding> m_texts;
  QTabWidget* m_pages = nullptr;
  QStackedWidget* m_subPages = nullptr;
  QButtonGroup* m_subPageButtons = nullptr;
  QPushButton* m_filterSubButton = nullptr;
  QPushButton* m_inputDataSubButton = nullptr;
  PathPanel* m_serviceHostPanel = nullptr;
  PathPanel* m_fileModePanel = nullptr;
  PathPanel* m_resultDirPanel = nullptr;
  PathPanel* m_filterFilePanel = nullptr;
  QGroupBox* m_treeOptions = nullptr;
  QGroupBox* m_toolWindows = nullptr;
  QLabel* m_initializationLabel = nullptr;
  QRadioButton* m_noInit = nullptr;
  QRadioButton* m_initThreshold = nullptr;
  QSpinBox* m_threshold = nullptr;
  QSpinBox* m_timeout = nullptr;
  QSpinBox* m_popDeadline = nullptr;
  QCheckBox* m_treeInitCheck = nullptr;
  QCheckBox* m_showRoot = nullptr;
  QCheckBox* m_addInfo = nullptr;
  QCheckBox* m_onlyFileMode = nullptr;
  QCheckBox* m_posCheck = nullptr;
  QCheckBox* m_lenCheck = nullptr;
  QCheckBox* m_descriptionCheck = nullptr;
  QCheckBox* m_inputDockingCheck = nullptr;
  QLineEdit* m_maxPdu = nullptr;
  QLineEdit* m_port = nullptr;
};

}  // namespace ui
