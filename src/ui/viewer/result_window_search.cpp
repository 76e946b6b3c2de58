// The window's side of the search: showing its dialog, stepping to the next hit and
// marking every hit.
#include <QTreeView>
#include <optional>

#include "result/document_texts.h"
#include "ui/services/message_service.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/result_window_scopes.h"
#include "ui/viewer/search_form.h"

namespace ui {

using result::kNoNode;
using result::NodeId;

TSearch_Form* TDecoderResult_Form::SearchForm() const {
  return m_searchForm;
}

void TDecoderResult_Form::SearchAdditionalColumns() {
  if (!m_searchForm) return;
  std::vector<std::string> titles;
  if (const result::ResultDocument* document = m_presenter.Document()) {
    for (const pugi::xml_node& definition : document->State().columnDefs)
      titles.push_back(result::ColumnTitle(definition));
  }
  m_searchForm->SetAdditionalColumns(titles);
}

void TDecoderResult_Form::OpenSearch() {
  if (!m_presenter.Loaded() || m_presenter.Closing()) return;
  if (!m_searchForm) {
    m_searchForm = new TSearch_Form(*this, m_host.HistoryRegistry());
    SearchAdditionalColumns();
  }
  m_searchForm->ShowForTarget();
}

void TDecoderResult_Form::ResetSearchPosition() {
  const NodeId focused = FocusedNode();
  m_presenter.SetSearchPosition(focused != kNoNode ? focused : m_presenter.FirstNode());
}

std::string TDecoderResult_Form::ChooseLongName(QWidget* over) {
  const result::ResultDocument* document = m_presenter.Document();
  if (!document || m_presenter.Closing()) return {};
  const Frame frame(*this);
  return m_host.ChooseLongName(over, document->State().namePaths);
}

void TDecoderResult_Form::MarkHits() {
  if (!m_searchForm || !m_searchForm->MarkResult() || !m_model || m_presenter.Closing()) return;
  const Frame frame(*this);
  if (m_searchForm->ClearBefore()) m_presenter.ClearMarks();
  result::NodeMatcher matcher(*m_presenter.Document(), m_searchForm->Query());
  {
    BusyScope busy(*this);
    std::optional<ProgressScope> progress;
    if (m_presenter.HasUnbuiltMessages()) progress.emplace(*this, viewlogic::ProgressMode::InitializeNode);
    MessageBuilder builder(*this);
    m_presenter.MarkHits(matcher, &builder);
    if (m_presenter.Closing()) return;
    busy.End();
    if (m_presenter.Closing()) return;
  }
  ApplyMarkCommands();
  m_tree->viewport()->update();
}

void TDecoderResult_Form::FindNext() {
  if (!m_searchForm || !m_model || m_presenter.Closing()) return;
  const Frame frame(*this);
  QPointer<TSearch_Form> dialog(m_searchForm);
  const result::WalkDirection direction =
      m_searchForm->Backward() ? result::WalkDirection::Backward : result::WalkDirection::Forward;
  result::NodeMatcher matcher(*m_presenter.Document(), m_searchForm->Query());
  result::SearchOutcome outcome;
  {
    BusyScope busy(*this);
    ProgressScope progress(*this, viewlogic::ProgressMode::Plain);
    MessageBuilder builder(*this);
    outcome = result::FindNext(*m_presenter.Document(), matcher, FocusedNode(), direction, &builder);
    if (m_presenter.Closing()) return;
    busy.End();
    if (m_presenter.Closing()) return;
    raise();
    activateWindow();
  }
  if (outcome.stopped) return;
  if (outcome.hit != kNoNode) {
    m_presenter.SetSearchPosition(outcome.hit);
    BringIntoView(outcome.hit, true);
    FocusNode(outcome.hit);
    if (m_tree->isVisible()) m_tree->setFocus();
    SelectionChanged();
    if (m_presenter.Closing()) return;
  } else {
    if (dialog) dialog->HideForMessage();
    ShowInformation(dialog ? static_cast<QWidget*>(dialog) : this, QStringLiteral("End of Data reached !"));
    if (m_presenter.Closing()) return;
    if (dialog) dialog->ShowAfterMessage();
    m_presenter.SetSearchPosition(m_presenter.FirstNode());
    m_presenter.Flags().dialogActive = true;
    raise();
    activateWindow();
  }
  if (dialog && dialog->MarkResult()) m_tree->viewport()->update();
  if (dialog) dialog->SearchEnded();
}

}  // namespace ui
