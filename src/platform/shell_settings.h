#pragma once
// The process-wide settings of the workbench: every key of "tsadec.ini" plus the
// values that live only while the program runs.
#include <cstdint>
#include <string>

namespace platform {

// The main window's mode; the result window receives it too.
enum class InputMode : int32_t {
  Info = 1,
  Direct = 2,
  File = 3,
  Asn1 = 4,
  OpenResult = 5,
  Viewer = 6,
};

struct ShellSettings {
  // [Main]
  std::string resultDir;  // defaults to DecoderResultDir
  bool newResultWnd = true;
  bool delTemp = true;
  std::string preProcPid = "0";
  std::string protocolPid = "0";
  bool treeInit = true;
  int32_t protocoSid = 0;
  // [DR_General]
  bool pos = true;
  bool saveInput = true;
  bool no = true;
  bool description = true;
  bool len = true;
  bool smallFont = false;
  bool root = true;
  bool images = true;
  bool iniTree = true;
  int32_t iniThreshold = 500;
  // [DR_Input]
  bool inputFront = true;
  bool hexMode = false;
  bool showAscii = true;
  // [DR_Filter]
  bool iniFilter = false;
  std::string filterFile;
  bool onlyFilemode = true;
  // [DR_Docking]
  bool iniInput = true;
  bool iniInfo = true;
  bool iniValue = true;
  bool iniDisp = true;
  // [ASN1]
  int32_t maxPDULength = 2000;

  // Not stored in the file.
  std::string serviceHostDir;
  std::string resultFilePath;
  InputMode currentMode = InputMode::Asn1;
  int32_t lastDecodeTime = 0;

  // Remote page values: edited only on a page that is never shown.
  std::string remoteHost;
  int32_t remoteTimeout = 0;
  std::string mailAddress;
  std::string mailSubject;
  bool mailShowDialog = false;
  std::string popServer;
  std::string popPort;
  std::string popAccount;
  std::string popPassword;
  std::string popFilter;
};

// One result window's own copies of the display values, edited by the settings
// dialog in window mode.
struct WindowDisplaySettings {
  bool pos = true;
  bool len = true;
  bool no = true;
  bool description = true;
  bool saveInput = true;
  bool iniTree = true;
  int32_t iniThreshold = 500;
  bool iniInput = true;
  bool iniInfo = true;
  bool iniValue = true;
  bool iniDisp = true;
  bool smallFont = false;
  bool root = true;
  bool images = true;
  bool inputFront = true;
  bool showAscii = true;
  bool hexMode = false;
  bool iniFilter = false;
  std::string filterFile;
  bool onlyFilemode = true;
};

// The display values a new result window starts with.
WindowDisplaySettings DisplaySettingsFrom(const ShellSettings& settings);

// Process-wide flags of the shell. The main window owns them and hands them to the
// windows it creates; nothing reaches them through a global.
struct ProcessFlags {
  bool appRunning = false;
  bool dialogActive = false;
  bool resultBusy = false;
  // Some result document has been accepted since the program started; the column
  // rule of every result window follows it.
  bool documentAccepted = false;
};

// Sets `appRunning` for its lifetime: the main window holds one.
class AppRunningScope {
 public:
  explicit AppRunningScope(ProcessFlags& flags) : m_flags(flags) { m_flags.appRunning = true; }
  ~AppRunningScope() { m_flags.appRunning = false; }
  AppRunningScope(const AppRunningScope&) = delete;
  AppRunningScope& operator=(const AppRunningScope&) = delete;

 private:
  ProcessFlags& m_flags;
};

// Sets `resultBusy` for its lifetime: a result window holds one while it is busy.
class ResultBusyScope {
 public:
  explicit ResultBusyScope(ProcessFlags& flags) : m_flags(flags) { m_flags.resultBusy = true; }
  ~ResultBusyScope() { m_flags.resultBusy = false; }
  ResultBusyScope(const ResultBusyScope&) = delete;
  ResultBusyScope& operator=(const ResultBusyScope&) = delete;

 private:
  ProcessFlags& m_flags;
};

// Sets `dialogActive` for its lifetime and clears it on every way out.
class DialogActiveScope {
 public:
  explicit DialogActiveScope(ProcessFlags& flags) : m_flags(flags) { m_flags.dialogActive = true; }
  ~DialogActiveScope() { m_flags.dialogActive = false; }
  DialogActiveScope(const DialogActiveScope&) = delete;
  DialogActiveScope& operator=(const DialogActiveScope&) = delete;

 private:
  ProcessFlags& m_flags;
};

}  // namespace platform
