/*
 * Stands in for the main window behind the input frame. Each request is appended to a vector or
 * counted in a public field, and three public flags decide what the progress run, the settings
 * write and the settings dialog report back. OpenResultWindow copies the settings' result path and
 * mode as they stand at the call, while OpenDecodedResult first writes its path into the settings,
 * so tests can check both. The temp folder is a Temp subfolder of a QTemporaryDir that each
 * instance owns.
 */
#pragma once
// A host for the input frame that records what the frame asked of the main window.
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "recording_services.h"
#include "ui/workbench/asn1_frame_host.h"

namespace uitest {

struct OpenResultCall {
  ui::ResultWindowKind kind;
  std::string resultFilePath;
  platform::InputMode mode;
};

class FakeFrameHost : public ui::Asn1FrameHost {
 public:
  FakeFrameHost() : m_tempDir(m_root.path().toStdString() + "/Temp/") {
    QDir().mkpath(QString::fromStdString(m_tempDir));
  }

  ui::ShellContext& Shell() override { return shell; }
  platform::ShellSettings& Settings() override { return settings; }
  std::string TempDir() const override { return m_tempDir; }
  std::string DecoderResultDir() const override { return decoderResultDir; }
  void OpenResultWindow(ui::ResultWindowKind kind) override {
    openCalls.push_back({kind, settings.resultFilePath, settings.currentMode});
  }
  void OpenDecodedResult(const std::string& resultFile, const std::string& inputHex) override {
    settings.resultFilePath = resultFile;
    decodedOpens.push_back({resultFile, inputHex});
  }
  // The work runs on its own thread, as the main window runs it.
  bool RunWithProgress(const std::function<void()>& work) override {
    ++progressRuns;
    // join blocks until the work is done, so the frame sees its results as soon as this returns.
    std::thread(work).join();
    return !closingDuringWork;
  }
  bool WriteSettings() override {
    ++writes;
    return writeSucceeds;
  }
  bool ShowSettingsDialog() override {
    ++settingsDialogs;
    return settingsConfirmed;
  }
  void AboutCommand() override { ++abouts; }
  void HelpIndexCommand() override { ++helps; }
  void ExitCommand() override { ++exits; }

  void SetTempDir(std::string dir) { m_tempDir = std::move(dir); }

  TestShell shell;
  platform::ShellSettings settings;
  std::string decoderResultDir = "/results/";
  std::vector<OpenResultCall> openCalls;
  struct DecodedOpen {
    std::string resultFile;
    std::string inputHex;
  };
  std::vector<DecodedOpen> decodedOpens;
  int progressRuns = 0;
  bool closingDuringWork = false;
  bool writeSucceeds = true;
  bool settingsConfirmed = true;
  int writes = 0, settingsDialogs = 0, abouts = 0, helps = 0, exits = 0;

 private:
  // Declared before m_tempDir on purpose: members initialise in declaration order, and the
  // constructor reads this path.
  QTemporaryDir m_root;
  std::string m_tempDir;
};

}  // namespace uitest
