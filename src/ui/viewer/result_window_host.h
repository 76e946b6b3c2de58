#pragma once
// What a result window needs from the main window that created it. Process-wide
// state (the shell context, the shared dialogs) reaches the window only through here.
#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "platform/shell_settings.h"
#include "result/name_paths.h"

class QWidget;

namespace ui {

class ShellContext;
class TDecoderResult_Form;

// Messages to the main window, by message number. A result window sends CloseRequest
// instead of closing itself; the main window ignores every other message.
enum class ShellMessageId : uint32_t { CloseRequest = 0xA401, Ignored = 0xA402 };
// First parameter of a close request.
constexpr uint32_t kCloseRequestCode = 177;

// The folders a result window writes to: the Save command's temporary copy, the
// shared web page, and where the save dialog starts.
struct ExportFolders {
  std::string tempDir;
  std::string treeViewDir;
  std::string resultDir;
};

class ResultWindowHost {
 public:
  virtual ~ResultWindowHost() = default;
  // CloseRequest: first parameter kCloseRequestCode, second the window's slot index.
  virtual void HandleShellMessage(ShellMessageId message, uint32_t wParam, int32_t lParam) = 0;
  // The window empties its slot on its way out; a slot that holds another window by
  // then keeps it.
  virtual void ReleaseResultSlot(int slotIndex, const QWidget* window) = 0;
  // "Show ASN.1 Decoder": the value page gets `valueText`; without a node it is
  // emptied and the page stays. The main window comes to the front either way.
  virtual void ShowAsn1Value(bool hasNode, const std::string& valueText) = 0;
  // The services and process-wide flags of the main window that created the window.
  virtual ShellContext& Shell() = 0;
  // Runs the shared settings dialog on one window's values, modally. False when the
  // dialog no longer exists; fontChanged tells whether Small Font changed on OK.
  virtual bool EditWindowSettings(platform::WindowDisplaySettings& values, bool& fontChanged) = 0;
  // The settings dialog's column checks, input-data docking and "Input Data" page
  // follow the column rule of the window that applied it last.
  virtual void SetSettingsDocumentControls(bool documentCommands, bool inputDataPage) = 0;
  // The shared about box, modally.
  virtual void ShowAboutBox() = 0;
  // Brings the visible shared dialogs (the settings dialog) to the front.
  virtual void RaiseSharedDialogs() = 0;
  // The main window, for centring the progress window when a result window is hidden.
  virtual QWidget* MainWindow() = 0;
  // Shows the program's go-to dialog for the window, not modally.
  virtual void OpenGoTo(TDecoderResult_Form& window) = 0;
  // The window is closing: the shared dialogs let go of it.
  virtual void ResultWindowClosing(TDecoderResult_Form& window) = 0;
  // The long-names dialog, modally over `over`, for a document's name paths; empty
  // unless a name was chosen with OK.
  virtual std::string ChooseLongName(QWidget* over, const result::NamePaths& paths) = 0;
  // The long-names tree is built anew at its next use: a window built all its messages.
  virtual void LongNamesOutdated() = 0;
  // The filter dialog's starting tab, shared by every window (0..9).
  virtual int& FilterStartTab() = 0;
  // The settings store that keeps the search history.
  virtual platform::Registry HistoryRegistry() = 0;
  virtual ExportFolders ExportPaths() = 0;
};

}  // namespace ui
