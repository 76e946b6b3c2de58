#pragma once
// What a result window needs from the main window that created it.
#include <cstdint>
#include <string>

class QWidget;

namespace ui {

class TAboutForm;
class TMainSetting_Form;

// The close request a result window sends instead of closing itself.
constexpr uint32_t kCloseRequestMessage = 0xA401;
constexpr uint32_t kIgnoredShellMessage = 0xA402;
constexpr uint32_t kCloseRequestCode = 177;

class ResultWindowHost {
 public:
  virtual ~ResultWindowHost() = default;
  // Message 0xA401: first parameter 177, second the window's slot index.
  virtual void HandleShellMessage(uint32_t message, uint32_t wParam, int32_t lParam) = 0;
  // The window empties its slot on its way out.
  virtual void ReleaseResultSlot(int slotIndex) = 0;
  // "Show ASN.1 Decoder": the value page gets `valueText`; without a node it is
  // emptied and the page stays. The main window comes to the front either way.
  virtual void ShowAsn1Value(bool hasNode, const std::string& valueText) = 0;
  // The single-instance dialogs shared by all result windows.
  virtual TMainSetting_Form* SettingsDialog() const = 0;
  virtual TAboutForm* AboutBox() const = 0;
  // The main window, for centring the progress window when a result window is hidden.
  virtual QWidget* MainWindow() = 0;
};

}  // namespace ui
