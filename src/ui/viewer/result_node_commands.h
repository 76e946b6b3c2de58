#pragma once
// The commands on the focused node's bytes: copy as hex, Base64 or PEM, save as a DER
// file, and hand its value to the ASN.1 decoder. Which bytes a node has and when the
// commands are enabled is the presenter's.
#include "viewlogic/result/result_commands.h"

class QWidget;

namespace viewlogic {
class ResultWindowPresenter;
}

namespace ui {

class ResultCommandBar;
class ResultWindowHost;
class ShellContext;

class ResultNodeCommands {
 public:
  ResultNodeCommands(QWidget& owner, viewlogic::ResultWindowPresenter& presenter, ShellContext& shell,
                     ResultWindowHost& host, ResultCommandBar& commands);

  // Enables the byte commands for the focused node.
  void UpdateNodeCommands();
  void CopyNode(viewlogic::ResultCommand form);
  void SaveNodeAs();
  void ShowDecoderClient();

 private:
  QWidget& m_owner;
  viewlogic::ResultWindowPresenter& m_presenter;
  ShellContext& m_shell;
  ResultWindowHost& m_host;
  ResultCommandBar& m_commands;
};

}  // namespace ui
