// The commands of the result window that work now: collapsing and expanding,
// statistics, settings in window mode, the ASN.1 decoder hand-over, help and about.
#include <QCoreApplication>
#include <QTreeView>

#include "result/node_accessors.h"
#include "ui/app/dialogs/about_form.h"
#include "ui/app/dialogs/main_setting_form.h"
#include "ui/app/help.h"
#include "ui/app/process_flags.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/statistics_command.h"

#include <vector>

namespace ui {

using result::kNoNode;
using result::NodeId;

void TDecoderResult_Form::CollapseAll() {
  if (!m_model) return;
  AppFlags().dialogActive = true;
  m_tree->collapseAll();
  QCoreApplication::processEvents();
  AppFlags().dialogActive = false;
  if (m_closing) return;
  const NodeId first = m_document->Tree().Child(kNoNode, 0);
  if (first == kNoNode) return;
  FocusNode(first);
  SelectionChanged();
}

void TDecoderResult_Form::ExpandMessage() {
  if (!m_model) return;
  const NodeId message = TopMessageOf(FocusedNode());
  if (message == kNoNode) return;
  // Rows of a message not built yet are built on the way, as any expand does.
  m_tree->expandRecursively(m_model->IndexFromNode(message));
}

void TDecoderResult_Form::CollapseMessage() {
  if (!m_model) return;
  const NodeId message = TopMessageOf(FocusedNode());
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
  input.loaded = m_loaded;
  if (m_document) input.message = FocusedMessageElement(*m_document, FocusedNode());
  input.decodingTimeMs = m_decodeTime;
  input.dialog = m_statisticForm;
  RunStatisticsCommand(input, m_statistics);
}

void TDecoderResult_Form::ShowSettings() {
  TMainSetting_Form* dialog = m_host.SettingsDialog();
  if (!dialog) return;
  TMainSetting_Form::SetFontChanged(false);
  dialog->SetEditsResultWindow(true);
  dialog->SetTargetWindow(&m_display);
  AppFlags().dialogActive = true;
  dialog->Execute();
  AppFlags().dialogActive = false;
  dialog->SetEditsResultWindow(false);
  dialog->SetTargetWindow(nullptr);
  // OK or Cancel, the window takes its values again.
  if (m_closing) return;
  ApplyColumnVisibility();
  if (m_model) m_model->SetImagesShown(m_display.images);
  if (TMainSetting_Form::FontChanged()) SetSmallFont(m_display.smallFont);
  m_tree->viewport()->update();
}

void TDecoderResult_Form::ShowDecoderClient() {
  const NodeId focused = FocusedNode();
  if (focused == kNoNode) {
    m_host.ShowAsn1Value(false, std::string());
    return;
  }
  m_host.ShowAsn1Value(true, std::string(result::ValueText(m_document->Node(focused).element)));
}

void TDecoderResult_Form::ShowHelp() {
  ShowHelpTopic(kHelpResultWindow);
}

void TDecoderResult_Form::ShowAbout() {
  if (TAboutForm* about = m_host.AboutBox()) about->Execute();
}

}  // namespace ui
