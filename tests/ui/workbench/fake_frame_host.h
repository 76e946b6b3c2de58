#pragma once
// A host for the input frame that records what the frame asked of the main window.
#include <QTemporaryDir>
#include <vector>

#include "ui/workbench/asn1_frame_host.h"

namespace uitest {

struct OpenResultCall {
  int kind;
  std::string resultFilePath;
  platform::InputMode mode;
};

class FakeFrameHost : public ui::Asn1FrameHost {
 public:
  FakeFrameHost() : tempDir_(root_.path().toStdString() + "/Temp/") { QDir().mkpath(QString::fromStdString(tempDir_)); }

  platform::ShellSettings& Settings() override { return settings; }
  std::string TempDir() const override { return tempDir_; }
  std::string DecoderResultDir() const override { return decoderResultDir; }
  void OpenResultWindow(int kind) override {
    openCalls.push_back({kind, settings.resultFilePath, settings.currentMode});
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

  void SetTempDir(std::string dir) { tempDir_ = std::move(dir); }

  platform::ShellSettings settings;
  std::string decoderResultDir = "/results/";
  std::vector<OpenResultCall> openCalls;
  bool writeSucceeds = true;
  bool settingsConfirmed = true;
  int writes = 0, settingsDialogs = 0, abouts = 0, helps = 0, exits = 0;

 private:
  QTemporaryDir root_;
  std::string tempDir_;
};

}  // namespace uitest
