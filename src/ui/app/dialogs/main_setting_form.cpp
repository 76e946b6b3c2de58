/*
 * Runs the settings dialog in two modes: editing the global ShellSettings, or editing one result
 * window's options when m_editsResultWindow is set. Edits land in the working copy m_values
 * through bindings. ShowValues pushes m_values into the widgets with their signals blocked, and
 * UpdateWidgets sets enablement from m_values and from flags the callers set. PrepareForShow, run
 * from showEvent, takes the tab layout for the mode from viewlogic, refills m_values from the
 * window or the settings, and centres the dialog. OK applies m_values through viewlogic, while the
 * filter pick and most folder picks write the settings at once.
 */
#include "ui/app/dialogs/main_setting_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ber/hex_text.h"
#include "ui/controls/path_panel.h"
#include "ui/services/shell_context.h"

namespace ui {

using viewlogic::DecoderResultPage;
using viewlogic::SettingsPage;

namespace {

constexpr int kDialogWidth = 470;
constexpr int kTabWidth = 110;

// Gives every tab the same 110 px width while keeping the default height.
class WideTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  QSize tabSizeHint(int index) const override { return QSize(kTabWidth, QTabBar::tabSizeHint(index).height()); }
};

class SettingsTabs : public QTabWidget {
 public:
  explicit SettingsTabs(QWidget* parent) : QTabWidget(parent) {
    auto* bar = new WideTabBar(this);
    // A caption like "Decoder Result" has to fit the fixed tab width.
    QFont small = bar->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    bar->setFont(small);
    setTabBar(bar);
  }
};

QString FromStd(const std::string& text) {
  return QString::fromStdString(text);
}

bool IsFolder(const std::string& path) {
  // An empty path never counts as a folder.
  return !path.empty() && QFileInfo(FromStd(path)).isDir();
}

}  // namespace

TMainSetting_Form::TMainSetting_Form(ShellContext& shell, platform::ShellSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_shell(shell), m_settings(settings) {
  setWindowTitle("Settings");
  setObjectName("MainSetting_Form");
  // Tabs are added in the order of SettingsPage, since pages are addressed by casting that enum to
  // a tab index.
  m_pages = new SettingsTabs(this);
  m_pages->addTab(BuildMainPage(), "Main");
  m_pages->addTab(BuildDecoderResultPage(), "Decoder Result");
  m_pages->addTab(BuildAsn1Page(), "ASN.1 Decoder");
  m_pages->addTab(BuildRemotePage(), "Remote");
  // Hidden from the start; PrepareForShow decides on each showing whether it appears.
  m_pages->setTabVisible(static_cast<int>(SettingsPage::Remote), false);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 0);
  column->setSpacing(0);
  column->addWidget(m_pages, 1);
  column->addWidget(BuildButtonBar());
  // The heights of the two modes are fixed; groups cut short simply clip their rows.
  column->setSizeConstraint(QLayout::SetNoConstraint);
  setFixedWidth(kDialogWidth);
  // The widgets show the initial m_values before the first showing.
  ShowValues();
  UpdateWidgets();
}

bool TMainSetting_Form::Execute() {
  return exec() == QDialog::Accepted;
}

// These flags only change enablement, through UpdateWidgets.
void TMainSetting_Form::SetColumnChecksEnabled(bool pos, bool len, bool description) {
  m_posEnabled = pos;
  m_lenEnabled = len;
  m_descriptionEnabled = description;
  UpdateWidgets();
}

void TMainSetting_Form::SetInputDockingEnabled(bool enabled) {
  m_inputDockingEnabled = enabled;
  UpdateWidgets();
}

void TMainSetting_Form::SetInputDataTabVisible(bool visible) {
  m_inputDataTabVisible = visible;
  UpdateWidgets();
}

QString TMainSetting_Form::FileModeInputDir() const {
  return FromStd(m_values.fileModeDir);
}

void TMainSetting_Form::showEvent(QShowEvent* event) {
  PrepareForShow();
  QDialog::showEvent(event);
}

void TMainSetting_Form::PrepareForShow() {
  // The layout depends on the mode and on whether the dialog should open on the Remote page.
  const viewlogic::SettingsShowLayout layout = viewlogic::LayoutForShow(m_editsResultWindow, m_openOnRemotePage);
  m_pages->setTabVisible(static_cast<int>(SettingsPage::Main), layout.mainTabVisible);
  m_pages->setTabVisible(static_cast<int>(SettingsPage::Asn1Decoder), layout.asn1TabVisible);
  m_pages->setTabVisible(static_cast<int>(SettingsPage::Remote), layout.remoteTabVisible);
  m_filterSubButton->setVisible(layout.filterSubTabVisible);
  m_toolWindows->setVisible(layout.toolWindowsGroupVisible);
  m_initializationLabel->setVisible(layout.initializationLabelVisible);
  m_treeOptions->setFixedHeight(layout.treeOptionsHeight);
  setFixedHeight(layout.dialogHeight);
  // These rows are hidden on every showing, whatever the layout.
  m_addInfo->hide();
  m_treeInitCheck->hide();
  m_showRoot->hide();
  // Hidden in global mode; in window mode its whole page is hidden.
  m_onlyFileMode->hide();
  // Each showing starts on the layout's page and on the General sub-page.
  SelectPage(layout.page);
  SelectSubPage(DecoderResultPage::General);

  if (m_editsResultWindow) {
    // In window mode without a target window, m_values keeps what it held.
    if (m_targetWindow) viewlogic::FillFromWindow(m_values, *m_targetWindow);
  } else {
    viewlogic::FillFromSettings(m_values, m_settings);
  }
  // m_fontChanged is cleared only when the layout asks for it; otherwise it carries over from
  // earlier showings.
  if (layout.clearFontChanged) m_fontChanged = false;
  ShowValues();
  UpdateWidgets();
  if (const QScreen* desktop = screen()) {
    move(desktop->availableGeometry().center() - rect().center());
  }
}

void TMainSetting_Form::ShowValues() {
  for (const CheckBinding& binding : m_checks) {
    // Blocking signals means that setting the widgets here does not emit their change signals.
    const QSignalBlocker quiet(binding.box);
    binding.box->setChecked(*binding.value);
  }
  for (const TextBinding& binding : m_texts) {
    const QSignalBlocker quiet(binding.edit);
    binding.edit->setText(FromStd(*binding.value));
  }
  {
    // The two radio buttons get opposite states from the same iniTree value.
    const QSignalBlocker quietNo(m_noInit);
    const QSignalBlocker quietThreshold(m_initThreshold);
    m_initThreshold->setChecked(m_values.display.iniTree);
    m_noInit->setChecked(!m_values.display.iniTree);
  }
  {
    const QSignalBlocker quiet(m_threshold);
    m_threshold->setValue(m_values.display.iniThreshold);
  }
  {
    const QSignalBlocker quiet(m_timeout);
    m_timeout->setValue(m_values.remote.timeoutMs);
  }
  {
    const QSignalBlocker quiet(m_popDeadline);
    m_popDeadline->setValue(m_values.remote.popDeadlineSeconds);
  }
  m_serviceHostPanel->SetPath(FromStd(m_values.serviceHostDir));
  m_fileModePanel->SetPath(FromStd(m_values.fileModeDir));
  m_resultDirPanel->SetPath(FromStd(m_values.resultDir));
  m_filterFilePanel->SetPath(FromStd(m_values.display.filterFile));
}

void TMainSetting_Form::UpdateWidgets() {
  m_threshold->setEnabled(m_values.display.iniTree);
  m_onlyFileMode->setEnabled(m_values.display.iniFilter);
  m_posCheck->setEnabled(m_posEnabled);
  m_lenCheck->setEnabled(m_lenEnabled);
  m_descriptionCheck->setEnabled(m_descriptionEnabled);
  m_inputDockingCheck->setEnabled(m_inputDockingEnabled);
  m_inputDataSubButton->setVisible(m_inputDataTabVisible);
}

SettingsPage TMainSetting_Form::CurrentPage() const {
  return static_cast<SettingsPage>(m_pages->currentIndex());
}

DecoderResultPage TMainSetting_Form::CurrentSubPage() const {
  return static_cast<DecoderResultPage>(m_subPages->currentIndex());
}

void TMainSetting_Form::SelectPage(SettingsPage page) {
  m_pages->setCurrentIndex(static_cast<int>(page));
}

void TMainSetting_Form::SelectSubPage(DecoderResultPage page) {
  const int index = static_cast<int>(page);
  // Sub-page button ids match the stacked page indexes, so the checked button and the page shown
  // stay in step.
  m_subPageButtons->button(index)->setChecked(true);
  m_subPages->setCurrentIndex(index);
}

void TMainSetting_Form::MaxPduEdited(const QString& text) {
  const QString kept = FromStd(viewlogic::MaxPduTextAfterEdit(text.toStdString()));
  // The text is rewritten only when viewlogic's filter changed it.
  if (kept != text) m_maxPdu->setText(kept);
}

void TMainSetting_Form::PortEdited(const QString& text) {
  // The current POP port from the settings is passed to the filter along with the text.
  const QString kept = FromStd(viewlogic::PortTextAfterEdit(text.toStdString(), m_settings.remote.popPort));
  if (kept != text) m_port->setText(kept);
}

void TMainSetting_Form::PickFolder(FolderRow row) {
  struct Row {
    std::string* value;
    std::string* shown;
    PathPanel* panel;
    const char* title;
  };
  // For FileMode, value and shown point to the same m_values field, so that pick touches only the
  // working copy. The other two rows write the settings directly and mirror the value into
  // m_values.
  const Row target =
      row == FolderRow::ServiceHost ? Row{&m_settings.serviceHostDir, &m_values.serviceHostDir, m_serviceHostPanel,
                                          "Select the Service Host folder"}
      : row == FolderRow::FileMode
          ? Row{&m_values.fileModeDir, &m_values.fileModeDir, m_fileModePanel, "Select a folder"}
          : Row{&m_settings.resultDir, &m_values.resultDir, m_resultDirPanel, "Select the folder for Decoder Results"};
  const bool wasFolder = IsFolder(*target.value);
  // A value that is not an existing folder is cleared, so the folder dialog does not start from it
  // and FolderAfterPick is told it was not a folder.
  if (!wasFolder) target.value->clear();
  const std::optional<QString> picked = m_shell.FileDialogs().PickFolder(this, target.title, FromStd(*target.value));
  std::optional<std::string> chosen;
  if (picked) chosen = picked->toStdString();
  // The value takes effect at once: cancelling the dialog afterwards keeps it.
  *target.value = viewlogic::FolderAfterPick(*target.value, wasFolder, chosen);
  *target.shown = *target.value;
  target.panel->SetPath(FromStd(*target.value));
  // The Service Host program keeps its Windows name; any letter case is accepted.
  if (row == FolderRow::ServiceHost && !viewlogic::HasServiceHostProgram(*target.value)) {
    m_shell.ShowError(this, "Service Host not found !\r\n\r\nSetup the Service Host Path !");
  }
}

void TMainSetting_Form::PickFilterFile() {
  // The program folder, ending in a slash, is one of the starts the filter picker may choose.
  const std::string programDir = QCoreApplication::applicationDirPath().toStdString() + "/";
  const std::string start =
      viewlogic::FilterPickerStartDir(m_settings.filterFile, IsFolder(m_settings.filterFile), programDir);
  const std::optional<QString> file =
      m_shell.FileDialogs().OpenFile(this, "Filter Ini-File", FromStd(start), "INI (*.ini);;All (*)");
  // A cancelled pick keeps the old file, but m_values and the panel are still refreshed from the
  // settings.
  if (file) m_settings.filterFile = file->toStdString();
  m_values.display.filterFile = m_settings.filterFile;
  m_filterFilePanel->SetPath(FromStd(m_settings.filterFile));
}

void TMainSetting_Form::AskRemoteParameterFile(bool save) {
  // Both dialogs start in the folder of the settings file.
  const QString folder = QFileInfo(m_settingsFilePath).path() + "/";
  const QString filter = "Ini files (*.ini *.INI)";
  // Only the file dialog runs: the chosen file is neither read nor written, so the
  // password never reaches a file.
  if (save) {
    const std::optional<QString> chosen =
        m_shell.FileDialogs().SaveFile(this, "Save Remote Parameters", folder, filter);
    // A saved name gets its .ini suffix; cancelling either dialog leaves m_remoteParameterFile
    // empty.
    m_remoteParameterFile =
        chosen ? QString::fromStdString(viewlogic::WithIniSuffix(chosen->toStdString())) : QString();
  } else {
    const std::optional<QString> chosen =
        m_shell.FileDialogs().OpenFile(this, "Load Remote Parameters", folder, filter);
    m_remoteParameterFile = chosen.value_or(QString());
  }
}

void TMainSetting_Form::OkClicked() {
  // The max PDU text is checked only in global mode; on failure the dialog stays open on the ASN.1
  // page with the field selected.
  if (!m_editsResultWindow && !ber::IsDecimal(m_values.maxPduText)) {
    m_shell.ShowError(this, "Wrong Input !");
    SelectPage(SettingsPage::Asn1Decoder);
    m_maxPdu->setFocus();
    m_maxPdu->selectAll();
    return;
  }
  if (m_editsResultWindow) {
    // A true result from ApplyToWindow marks the font as changed; the dialog closes either way.
    if (m_targetWindow && viewlogic::ApplyToWindow(m_values, *m_targetWindow)) {
      m_fontChanged = true;
    }
    accept();
    return;
  }
  const viewlogic::SettingsApplyResult result = viewlogic::ApplyToSettings(m_values, m_settings);
  if (result.fontChanged) m_fontChanged = true;
  // An apply error is shown, yet the dialog is still accepted.
  if (result.error) m_shell.ShowGeneralError(this, FromStd(*result.error));
  accept();
}

void TMainSetting_Form::CancelClicked() {
  reject();
}

void TMainSetting_Form::HelpClicked() {
  // The help topic follows the page and sub-page in view.
  m_helpContext = viewlogic::SettingsHelpContext(CurrentPage(), CurrentSubPage());
  m_shell.ShowHelpTopic(m_helpContext);
}

void TMainSetting_Form::keyPressEvent(QKeyEvent* event) {
  // F1 opens help even where the platform's help key sequence is a different key.
  if (event->matches(QKeySequence::HelpContents) || event->key() == Qt::Key_F1) {
    HelpClicked();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace ui
