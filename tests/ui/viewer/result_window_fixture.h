#pragma once
// A result window over a real document file, with a host that records what the
// window asked of the main window and message boxes that never block.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "platform/shell_settings.h"
#include "recording_services.h"
#include "result/column_texts.h"
#include "ui/app/dialogs/main_setting_form.h"
#include "ui/viewer/goto_form.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_dialog_targets.h"
#include "ui/viewer/result_filter_controls.h"
#include "ui/viewer/result_roll_up.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tool_windows.h"
#include "ui/viewer/result_views.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"

namespace uitest {

// The model columns of the window's tree.
constexpr int kParameter = static_cast<int>(result::Column::Parameter);
constexpr int kPos = static_cast<int>(result::Column::Pos);
constexpr int kLen = static_cast<int>(result::Column::Len);
constexpr int kValue = static_cast<int>(result::Column::Value);
constexpr int kNo = static_cast<int>(result::Column::No);

struct ShellMessage {
  uint32_t message;
  uint32_t wParam;
  int32_t lParam;
};

struct Asn1ValueCall {
  bool hasNode;
  std::string valueText;
};

class FakeResultHost : public ui::ResultWindowHost {
 public:
  ui::ShellContext& Shell() override { return shell; }
  void HandleShellMessage(ui::ShellMessageId message, uint32_t wParam, int32_t lParam) override {
    shellMessages.push_back({static_cast<uint32_t>(message), wParam, lParam});
  }
  void ReleaseResultSlot(int slotIndex, const QWidget*) override { releasedSlots.push_back(slotIndex); }
  void ShowAsn1Value(bool hasNode, const std::string& valueText) override {
    asn1Values.push_back({hasNode, valueText});
  }
  bool EditWindowSettings(platform::WindowDisplaySettings& values, bool& fontChanged) override {
    fontChanged = false;
    if (!settingsDialog) return false;
    settingsDialog->SetFontChanged(false);
    settingsDialog->SetEditsResultWindow(true);
    settingsDialog->SetTargetWindow(&values);
    settingsDialog->Execute();
    fontChanged = settingsDialog->FontChanged();
    settingsDialog->SetEditsResultWindow(false);
    settingsDialog->SetTargetWindow(nullptr);
    return true;
  }
  void SetSettingsDocumentControls(bool documentCommands, bool inputDataPage) override {
    if (!settingsDialog) return;
    settingsDialog->SetColumnChecksEnabled(documentCommands, documentCommands, documentCommands);
    settingsDialog->SetInputDockingEnabled(documentCommands);
    settingsDialog->SetInputDataTabVisible(inputDataPage);
  }
  void ShowAboutBox() override { ++aboutBoxShown; }
  void RaiseSharedDialogs() override { ++sharedDialogsRaised; }
  QWidget* MainWindow() override { return nullptr; }
  void OpenGoTo(ui::TDecoderResult_Form& window) override {
    if (goTo) goTo->OpenFor(&window.DialogTargets());
  }
  void ResultWindowClosing(ui::TDecoderResult_Form& window) override {
    if (goTo) goTo->TargetClosing(&window, nullptr);
  }
  std::string ChooseLongName(QWidget*, const result::NamePaths&) override {
    ++longNameRequests;
    return chosenLongName;
  }
  void LongNamesOutdated() override { ++longNamesOutdated; }
  int& FilterStartTab() override { return filterStartTab; }
  platform::Registry HistoryRegistry() override { return registry; }
  ui::ExportFolders ExportPaths() override { return folders; }

  uitest::TestShell shell;
  std::vector<ShellMessage> shellMessages;
  std::vector<int> releasedSlots;
  std::vector<Asn1ValueCall> asn1Values;
  ui::TMainSetting_Form* settingsDialog = nullptr;
  platform::ProcessFlags& flags = shell.Flags();
  int aboutBoxShown = 0;
  int sharedDialogsRaised = 0;
  // The program's go-to dialog, when a test gives the host one.
  QPointer<ui::TGoTo_Form> goTo;
  std::string chosenLongName;
  int longNameRequests = 0;
  int longNamesOutdated = 0;
  int filterStartTab = 0;
  // The search history store; tests point it at files of their own.
  platform::Registry registry{"/nonexistent/machine-registry.ini", "/nonexistent/user-registry.ini"};
  // Where saves and web pages go; tests point them at folders of their own.
  ui::ExportFolders folders{"/nonexistent/Temp/", "/nonexistent/TreeView/", "/nonexistent/results/"};
};

// The decoder document of hex text, as the workbench writes it.
std::string DecoderDocumentOf(const std::string& hex);

// A document of count messages, each a small SEQUENCE holding one INTEGER.
std::string ManyMessagesDocument(int count);

class ResultWindowTest : public ::testing::Test {
 protected:
  ResultWindowTest();
  ~ResultWindowTest() override;

  // The tool windows open only where a test opens them, floating until it docks them.
  void WithoutAutomaticToolWindows() {
    m_shell.iniDisp = false;
    m_shell.iniInput = false;
    m_shell.iniInfo = false;
    m_shell.iniValue = false;
  }

  // Writes xml as "<tick>.XML" (or the name given) and returns its path.
  std::string WriteDocument(const std::string& xml, const std::string& name = {});

  // Creates the window for a file without showing it.
  ui::TDecoderResult_Form& Create(const std::string& path, int slot = 0,
                                  platform::InputMode mode = platform::InputMode::Asn1);

  // Creates, shows and waits until the document is loaded (or rejected).
  ui::TDecoderResult_Form& Open(const std::string& xml, int slot = 0,
                                platform::InputMode mode = platform::InputMode::Asn1);

  // The node whose Parameter text is name.
  result::NodeId Find(const std::string& name, int occurrence = 0) const;

  // A cell as the tree shows it.
  QString Cell(result::NodeId id, int column) const;

  // Processes events until the window is gone; false when it stays.
  bool WaitUntilClosed(int timeoutMs = 2000);

  QTemporaryDir m_dir;
  platform::ShellSettings m_shell;
  FakeResultHost m_host;
  RecordingMessages& m_messages = m_host.shell.messages;
  QPointer<ui::TDecoderResult_Form> m_window;
};

}  // namespace uitest
