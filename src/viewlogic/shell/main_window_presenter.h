#pragma once
// The main window's rules without its widgets: which frame a mode shows, what a new
// result window takes as its input, when an open window gives way to the next one,
// what the window's activation does to the dialog flag, and whether closing writes the
// settings. The window asks here and then does what the answer says.
#include "platform/shell_settings.h"

namespace viewlogic {

// The frames the main window switches between; None for a mode without a frame.
enum class MainFrame { None, Info, Direct, File, Asn1 };

// Where a new result window's input comes from.
enum class ResultInput {
  None,       // no input: a result opened as it is, or a viewer
  Asn1Text,   // the hex digits of the ASN.1 frame's memo
  BatchFile,  // a copy of the service host's batch input
  DirectText  // the hex digits of the direct frame's text
};

// Whether a result window may open, and what goes first.
enum class OpenStep {
  Refuse,        // the result file does not exist: "Decoder Result could not be loaded !"
  ReplaceFirst,  // the first open window closes first: one result window at a time
  Open
};

// What the main window's activation does.
enum class ActivationStep {
  Nothing,
  EndDialog,        // no result window is busy: the dialog flag ends
  RaiseBusyWindows  // a busy result window keeps the front
};

class MainWindowPresenter {
 public:
  MainWindowPresenter(platform::ShellSettings& settings, platform::ProcessFlags& flags)
      : m_settings(settings), m_flags(flags) {}

  // The frame that shows alone for `mode`, which becomes the current mode; None (and
  // no change) for a mode without a frame of its own.
  MainFrame ShowMode(platform::InputMode mode);

  // Before a result window opens. `needsResultFile`: the window opens the settings'
  // result file, which must exist.
  OpenStep PlanOpen(bool needsResultFile, bool resultFileExists, bool anyWindowOpen) const;
  // The input of the window that opens now, by the current mode; a result opened by
  // itself returns the mode to ASN.1.
  ResultInput TakeInputSource();

  // The main window was activated.
  ActivationStep Activated();

  // Closing writes the settings while the program runs.
  bool WritesSettingsOnClose() const { return m_flags.appRunning; }

 private:
  platform::ShellSettings& m_settings;
  platform::ProcessFlags& m_flags;
};

}  // namespace viewlogic
