#pragma once
// What the ASN.1 input frame needs from the main window that embeds it.
#include <functional>
#include <string>

#include "platform/shell_settings.h"

namespace ui {

class ShellContext;

// What a result window opens: ResultFile needs Settings().resultFilePath to name an
// existing file, Other opens without that check.
enum class ResultWindowKind { ResultFile = 1, Other = 2 };

class Asn1FrameHost {
 public:
  virtual ~Asn1FrameHost() = default;
  // The services of the main window that embeds the frame.
  virtual ShellContext& Shell() = 0;
  virtual platform::ShellSettings& Settings() = 0;
  // Folders with a trailing "/".
  virtual std::string TempDir() const = 0;
  virtual std::string DecoderResultDir() const = 0;
  // Opens a result window for Settings().resultFilePath; reports its own errors.
  virtual void OpenResultWindow(ResultWindowKind kind) = 0;
  // Opens a result window for a document decoded from a file, whose input bytes
  // (as hex digits) the window links to its tree.
  virtual void OpenDecodedResult(const std::string& resultFile, const std::string& inputHex) = 0;
  // Runs work off the user-interface thread under the progress window, keeping the
  // windows painted; false when the program is closing by the time it is done.
  virtual bool RunWithProgress(const std::function<void()>& work) = 0;
  // False when the settings file could not be written.
  virtual bool WriteSettings() = 0;
  // The settings dialog in global mode, modal; true when confirmed with OK.
  virtual bool ShowSettingsDialog() = 0;
  virtual void AboutCommand() = 0;
  virtual void HelpIndexCommand() = 0;
  virtual void ExitCommand() = 0;
};

}  // namespace ui
