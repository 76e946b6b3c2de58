/*
 * Runs the commands that act on the focused node's bytes. Each command reads the focused node from
 * the presenter when it runs and asks the presenter for that node's bytes; it does nothing when
 * there are none. The bytes are then copied to the clipboard in a chosen text form or written to a
 * file, or the node's value text is sent to the host. UpdateNodeCommands hands the presenter's
 * enabling for that same node to the command bar, so the buttons match what the commands will act
 * on.
 */
#include "ui/viewer/result_node_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <optional>
#include <string>

#include "ber/hex_text.h"
#include "ber/input_reader.h"
#include "platform/atomic_file.h"
#include "result/node_accessors.h"
#include "result/node_bytes.h"
#include "ui/services/shell_context.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_window_host.h"
#include "viewlogic/result/result_window_presenter.h"

namespace ui {

using result::kNoNode;
using result::NodeId;
using viewlogic::ResultCommand;

ResultNodeCommands::ResultNodeCommands(QWidget& owner, viewlogic::ResultWindowPresenter& presenter, ShellContext& shell,
                                       ResultWindowHost& host, ResultCommandBar& commands)
    : m_owner(owner), m_presenter(presenter), m_shell(shell), m_host(host), m_commands(commands) {}

void ResultNodeCommands::ShowDecoderClient() {
  const NodeId focused = m_presenter.FocusedNode();
  // With no focused node the host is still called, with false and an empty string.
  if (focused == kNoNode) {
    m_host.ShowAsn1Value(false, std::string());
    return;
  }
  m_host.ShowAsn1Value(true, std::string(result::ValueText(m_presenter.Document()->Node(focused).element)));
}

void ResultNodeCommands::UpdateNodeCommands() {
  m_commands.ApplyEnabling(m_presenter.NodeBytesCommands(m_presenter.FocusedNode()));
}

void ResultNodeCommands::CopyNode(ResultCommand form) {
  const std::optional<std::string> bytes = m_presenter.NodeBytes(m_presenter.FocusedNode());
  if (!bytes) return;
  std::string text;
  // Base64 and PEM have their own cases; any other command value gives hex text.
  switch (form) {
    case ResultCommand::CopyBase64:
      text = ber::ToBase64(*bytes, false);
      break;
    case ResultCommand::CopyPem:
      text = ber::ToPem(*bytes, result::kNodePemLabel);
      break;
    default:
      text = ber::BytesToHex(*bytes);
      break;
  }
  // Read as Latin-1 with its exact length, so each byte of the text becomes one character.
  QGuiApplication::clipboard()->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void ResultNodeCommands::SaveNodeAs() {
  const NodeId focused = m_presenter.FocusedNode();
  const std::optional<std::string> bytes = m_presenter.NodeBytes(focused);
  if (!bytes) return;
  // The suggested path joins resultDir, the node's display name and ".der" directly, with no
  // separator added here.
  const std::string name(result::DisplayName(m_presenter.Document()->Node(focused).element));
  std::optional<QString> chosen;
  {
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    chosen = m_shell.FileDialogs().SaveFile(&m_owner, QStringLiteral("Save Node As"),
                                            QString::fromStdString(m_host.ExportPaths().resultDir + name + ".der"),
                                            QStringLiteral("DER files (*.der *.cer *.ber);;All files (*)"));
  }
  // The window may have started closing while the dialog was open; a cancelled or empty choice
  // writes nothing.
  if (m_presenter.Closing() || !chosen || chosen->isEmpty()) return;
  platform::AtomicFileWriter writer(chosen->toStdString());
  // Any failed step, whether opening, writing or committing, ends in one error that names the
  // chosen file.
  if (!writer.Ok() || !writer.Write(*bytes) || !writer.Commit())
    m_shell.ShowGeneralError(&m_owner, QStringLiteral("The file %1 could not be written").arg(*chosen));
}

}  // namespace ui
