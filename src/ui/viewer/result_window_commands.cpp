// The result window's own commands: collapsing and expanding, statistics, settings
// in window mode, help and about.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTreeView>
#include <vector>

#include "ber/hex_text.h"
#include "ber/input_reader.h"
#include "platform/atomic_file.h"
#include "result/node_accessors.h"
#include "result/node_bytes.h"
#include "ui/services/event_pump.h"
#include "ui/viewer/result_columns.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/statistic_form.h"
#include "ui/viewer/statistics_command.h"
#include "ui/viewer/tree_view_sync.h"

namespace ui {

using result::kNoNode;
using result::NodeId;

void TDecoderResult_Form::CollapseAll() {
  if (!m_model) return;
  {
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    CollapseAllAtOnce(*m_tree);
    if (!PumpEvents(Life())) return;
  }
  // The first row shown: messages a filter hides have none.
  const NodeId first = m_model->NodeFromIndex(m_model->index(0, 0));
  if (first == kNoNode) return;
  FocusNode(first);
  SelectionChanged();
}

void TDecoderResult_Form::ExpandMessage() {
  if (!m_model) return;
  const NodeId message = m_presenter.TopMessageOf(m_presenter.FocusedNode());
  if (message == kNoNode) return;
  // Rows of an unbuilt message are built on the way, as any expand does.
  m_tree->expandRecursively(m_model->IndexFromNode(message));
}

void TDecoderResult_Form::CollapseMessage() {
  if (!m_model) return;
  const NodeId message = m_presenter.TopMessageOf(m_presenter.FocusedNode());
  if (message == kNoNode) return;
  const QModelIndex index = m_model->IndexFromNode(message);
  // Collapsing the message alone would keep its descendants open for the next expand.
  std::vector<QModelIndex> pending{index};
  while (!pending.empty()) {
    const QModelIndex next = pending.back();
    pending.pop_back();
    if (!m_tree->isExpanded(next)) continue;
    m_tree->collapse(next);
    for (int row = 0; row < m_model->rowCount(next); ++row) pending.push_back(m_model->index(row, 0, next));
  }
  FocusNode(message);
  SelectionChanged();
}

void TDecoderResult_Form::ShowStatistics() {
  StatisticsCommandInput input;
  input.window = this;
  input.messages = &m_shell.Messages();
  input.flags = &m_presenter.Flags();
  input.loaded = m_presenter.Loaded();
  if (const result::ResultDocument* document = m_presenter.Document())
    input.message = FocusedMessageElement(*document, m_presenter.FocusedNode());
  input.decodingTimeMs = m_presenter.Setup().decodeTime;
  input.dialog = m_statisticForm;
  RunStatisticsCommand(input, m_statistics);
}

void TDecoderResult_Form::ShowSettings() {
  bool fontChanged = false;
  bool shown = false;
  {
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    shown = m_host.EditWindowSettings(m_presenter.Display(), fontChanged);
  }
  // OK or Cancel, the window takes its values again.
  if (!shown || m_presenter.Closing()) return;
  m_columns->ApplyColumnVisibility();
  if (m_model) m_model->SetImagesShown(m_presenter.Display().images);
  if (fontChanged) SetSmallFont(m_presenter.Display().smallFont);
  m_tree->viewport()->update();
}

void TDecoderResult_Form::ShowHelp() {
  m_shell.ShowHelpTopic(viewlogic::HelpContext::ResultWindow);
}

void TDecoderResult_Form::ShowAbout() {
  m_host.ShowAboutBox();
}

void TDecoderResult_Form::ApplicationActivated() {
  if (m_presenter.Closing()) return;
  // Visible dialogs come to the front, the statistics window last, so it ends on top.
  m_host.RaiseSharedDialogs();
  if (m_statisticForm && m_statisticForm->isVisible()) m_statisticForm->raise();
}

}  // namespace ui
