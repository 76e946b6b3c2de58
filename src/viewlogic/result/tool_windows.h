#pragma once
// The rules of a result window's three tool windows (Input Data, Additional Info and
// Value): their docked flags, the automatic docking at the first show, the drop zones
// of a docked tool window, the height of the bottom dock site and the value modes.
// The Qt windows and the dock machinery do what these decide.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell_settings.h"
#include "viewlogic/result/result_commands.h"

namespace viewlogic {

// The kinds, numbered as the close notification carries them.
enum class ToolKind : uint16_t { InputData = 0, AddInfo = 1, Value = 2 };
inline constexpr std::array<ToolKind, 3> kToolKinds{ToolKind::InputData, ToolKind::AddInfo, ToolKind::Value};

// The tool window closed: the result window raises the kind's button.
inline constexpr uint16_t kToolClosedCode = 0xA0;

// The result window's command that shows and hides a kind.
ResultCommand ToolCommand(ToolKind kind);

// Where a docked window goes relative to its target, or to the bottom dock site.
enum class DockSide { None, Left, Top, Right, Bottom, Fill };

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// The drop zone under a point of a docked tool window's client area (width x height):
// the outer fifths on the left and right, the middle three fifths at the top and the
// bottom, and the centre. The preview is the half (or the centre zone) the window
// would take. Outside every zone the side is None and the preview is empty.
struct DropZone {
  DockSide side = DockSide::None;
  Rect preview;
  bool operator==(const DropZone&) const = default;
};
DropZone DropZoneAt(int x, int y, int width, int height);

// The bottom dock site after a tool window was shown in it or left it.
struct DockSiteChange {
  // False: the site stays as it is (another docked window is still visible).
  bool apply = false;
  bool splitterVisible = false;
  int height = 0;
};
DockSiteChange ResizeDockSite(bool show, int visibleDockedWindows, int clientHeight);

enum class ValueMode { Hex = 0, Text = 1, Ascii = 2 };
enum class AddInfoView { Information = 0, Description = 1 };

// The value window's text for a node's value text. A value that is not hex text is
// shown as it is in every mode.
std::string ValueDisplayText(std::string_view valueText, ValueMode mode);

// One step of the start-up display after a load: press or raise a command's button and
// run the command, then let pending events run.
struct ToolStep {
  ResultCommand command;
  bool down = false;
  bool operator==(const ToolStep&) const = default;
};
std::vector<ToolStep> StartupDisplaySteps(const platform::WindowDisplaySettings& settings);

// What the dock timer of a kind does once it fires: the side of the bottom dock site
// the window was docked to, and the command whose button is pressed next.
struct AutoDockStep {
  DockSide side = DockSide::None;
  std::optional<ResultCommand> next;
};

// Per result window: a second window never resets the first one's docking.
class ToolWindowsState {
 public:
  bool Docked(ToolKind kind) const { return m_docked[Index(kind)]; }
  void SetDocked(ToolKind kind, bool docked) { m_docked[Index(kind)] = docked; }
  // The window is shown (opened and not closed since); its contents follow the selection.
  bool On(ToolKind kind) const { return m_on[Index(kind)]; }
  void SetOn(ToolKind kind, bool on) { m_on[Index(kind)] = on; }
  // A docked tool window takes drops of the other two kinds.
  bool AcceptsDrop(ToolKind target, ToolKind dropped) const { return target != dropped && Docked(target); }

  // At a show: true when this show starts the automatic docking of the kind (the
  // setting is on and it is the first show since creation or the last no-document
  // state). The first-show flag is cleared then.
  bool StartAutoDock(ToolKind kind, const platform::WindowDisplaySettings& settings);
  bool FirstShowPending(ToolKind kind) const { return m_firstShowPending[Index(kind)]; }
  // The side the kind docks to and the next command of the chain.
  static AutoDockStep AutoDock(ToolKind kind, const platform::WindowDisplaySettings& settings);
  // The no-document state: the next show docks again.
  void ResetFirstShow() { m_firstShowPending = {true, true, true}; }

  // Mode buttons: true when the mode changed and the window is refreshed.
  bool ChooseValueMode(ValueMode mode);
  ValueMode CurrentValueMode() const { return m_valueMode; }
  bool ChooseAddInfoView(AddInfoView view);
  AddInfoView CurrentAddInfoView() const { return m_addInfoView; }

 private:
  static std::size_t Index(ToolKind kind) { return static_cast<std::size_t>(kind); }

  std::array<bool, 3> m_docked{};
  std::array<bool, 3> m_on{};
  std::array<bool, 3> m_firstShowPending{true, true, true};
  ValueMode m_valueMode = ValueMode::Hex;
  AddInfoView m_addInfoView = AddInfoView::Information;
};

}  // namespace viewlogic
