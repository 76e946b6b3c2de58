#include "ui/viewer/result_dialog_targets.h"

#include <QTreeView>
#include <optional>

#include "result/document_texts.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/result_window_scopes.h"
#include "ui/viewer/search_form.h"

namespace ui {

using result::kNoNode;
using result::NodeId;

ResultDialogTargets::ResultDialogTargets(TDecoderResult_Form& owner, viewlogic::ResultWindowPresenter& presenter,
                                         ResultWindowHost& host)
    : m_window(owner), m_presenter(presenter), m_host(host) {}

ResultDialogTargets::~ResultDialogTargets() = default;

QWidget& ResultDialogTargets::DialogOwner() {
  return m_window;
}

int ResultDialogTargets::SlotIndex() const {
  return m_presenter.Setup().slotIndex;
}

bool ResultDialogTargets::Closing() const {
  return m_presenter.Closing();
}

void ResultDialogTargets::SetDialogActive(bool on) {
  m_presenter.Flags().dialogActive = on;
}

void ResultDialogTargets::RefreshCounts() {
  m_window.RefreshCounts();
}

int32_t ResultDialogTargets::MessageCount() const {
  return m_presenter.MessageCount();
}

void ResultDialogTargets::OpenGoTo() {
  if (!m_presenter.Loaded() || m_presenter.Closing()) return;
  m_host.OpenGoTo(m_window);
}

void ResultDialogTargets::SearchAdditionalColumns() {
  if (!m_searchForm) return;
  std::vector<std::string> titles;
  if (const result::ResultDocument* document = m_presenter.Document()) {
    for (const pugi::xml_node& definition : document->State().columnDefs)
      titles.push_back(result::ColumnTitle(definition));
  }
  m_searchForm->SetAdditionalColumns(titles);
}

void ResultDialogTargets::OpenSearch() {
  if (!m_presenter.Loaded()) return;
  if (!m_searchForm) {
    m_searchForm = new TSearch_Form(m_host.Shell(), *this, m_host.HistoryRegistry());
    SearchAdditionalColumns();
  }
  m_searchForm->ShowForTarget();
}

void ResultDialogTargets::SearchShown() {
  m_presenter.RestartSearch(m_presenter.FocusedNode());
}

std::string ResultDialogTargets::ChooseLongName(QWidget* over) {
  const result::ResultDocument* document = m_presenter.Document();
  if (!document || m_presenter.Closing()) return {};
  const TDecoderResult_Form::Frame frame(m_window);
  return m_host.ChooseLongName(over, document->State().namePaths);
}

void ResultDialogTargets::MarkHits(const viewlogic::SearchRequest& request) {
  if (!request.markResult || !m_window.m_model) return;
  const TDecoderResult_Form::Frame frame(m_window);
  {
    TDecoderResult_Form::BusyScope busy(m_window);
    std::optional<TDecoderResult_Form::ProgressScope> progress;
    if (m_presenter.HasUnbuiltMessages()) progress.emplace(m_window, viewlogic::ProgressMode::InitializeNode);
    TDecoderResult_Form::MessageBuilder builder(m_window);
    m_presenter.MarkSearchHits(request, &builder);
    if (m_presenter.Closing()) return;
    busy.End();
    if (m_presenter.Closing()) return;
  }
  m_window.ApplyMarkCommands();
  m_window.m_tree->viewport()->update();
}

viewlogic::SearchStep ResultDialogTargets::FindNext(const viewlogic::SearchRequest& request) {
  if (!m_window.m_model) return viewlogic::SearchStep::Stopped();
  const TDecoderResult_Form::Frame frame(m_window);
  viewlogic::SearchStep step;
  {
    TDecoderResult_Form::BusyScope busy(m_window);
    TDecoderResult_Form::ProgressScope progress(m_window, viewlogic::ProgressMode::Plain);
    TDecoderResult_Form::MessageBuilder builder(m_window);
    step = m_presenter.FindNext(request, m_presenter.FocusedNode(), &builder);
    if (m_presenter.Closing()) return viewlogic::SearchStep::Stopped();
    busy.End();
    if (m_presenter.Closing()) return viewlogic::SearchStep::Stopped();
    m_window.raise();
    m_window.activateWindow();
  }
  if (step.stopped) return step;
  // Selecting may process events: the dialog looks at Closing before it shows the step.
  if (step.hit != kNoNode) SelectFoundNode(step.hit);
  if (request.markResult) m_window.m_tree->viewport()->update();
  return step;
}

void ResultDialogTargets::EndOfDataShown() {
  m_presenter.Flags().dialogActive = true;
  m_window.raise();
  m_window.activateWindow();
}

// A node a search found becomes the focused and current node, centred in the tree.
void ResultDialogTargets::SelectFoundNode(NodeId id) {
  m_window.BringIntoView(id, true);
  m_window.FocusNode(id);
  if (m_window.m_tree->isVisible()) m_window.m_tree->setFocus();
  m_window.SelectNode(viewlogic::SelectionSource::Search, id);
}

std::string ResultDialogTargets::GoToNumber(int32_t number) {
  if (!m_window.m_model || m_presenter.Closing()) return {};
  const viewlogic::GoToStep step = m_presenter.GoToNumber(number);
  if (!step.information.empty()) return step.information;
  if (step.message != result::kNoNode) m_window.GoToMessage(number);
  return {};
}

}  // namespace ui
