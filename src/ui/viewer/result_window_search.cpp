// The window's side of the search: showing its dialog, and running the presenter's
// Find Next and marking pass under the busy bracket.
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

// Null until OpenSearch first creates the dialog.
TSearch_Form* TDecoderResult_Form::SearchForm() const {
  return m_searchForm;
}

// Gives the search dialog the titles of the document's additional columns, in definition order;
// with no document it gets an empty list. Does nothing before the dialog exists.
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
  if (!m_presenter.Loaded()) return;
  // Created once, on the first open, and given the column titles then; later opens reuse it.
  if (!m_searchForm) {
    m_searchForm = new TSearch_Form(*this, m_host.HistoryRegistry());
    SearchAdditionalColumns();
  }
  m_searchForm->ShowForTarget();
}

void TDecoderResult_Form::SearchShown() {
  // Each showing of the dialog restarts the search from the focused node.
  m_presenter.RestartSearch(m_presenter.FocusedNode());
}

std::string TDecoderResult_Form::ChooseLongName(QWidget* over) {
  const result::ResultDocument* document = m_presenter.Document();
  // An empty name is returned when no document is loaded or the window is closing.
  if (!document || m_presenter.Closing()) return {};
  const Frame frame(*this);
  return m_host.ChooseLongName(over, document->State().namePaths);
}

// Marks the search hits only when the request asks for it. The progress window shows only while
// unbuilt messages remain, since the walk builds each message it enters. Afterwards the mark
// commands are enabled again and the tree is repainted to show the marks.
void TDecoderResult_Form::MarkHits(const viewlogic::SearchRequest& request) {
  if (!request.markResult || !m_model) return;
  const Frame frame(*this);
  {
    BusyScope busy(*this);
    std::optional<ProgressScope> progress;
    if (m_presenter.HasUnbuiltMessages()) progress.emplace(*this, viewlogic::ProgressMode::InitializeNode);
    MessageBuilder builder(*this);
    m_presenter.MarkSearchHits(request, &builder);
    if (m_presenter.Closing()) return;
    busy.End();
    if (m_presenter.Closing()) return;
  }
  ApplyMarkCommands();
  m_tree->viewport()->update();
}

viewlogic::SearchStep TDecoderResult_Form::FindNext(const viewlogic::SearchRequest& request) {
  // Stopped is returned when there is no model or when the window began closing during the walk.
  if (!m_model) return viewlogic::SearchStep::Stopped();
  const Frame frame(*this);
  viewlogic::SearchStep step;
  {
    BusyScope busy(*this);
    ProgressScope progress(*this, viewlogic::ProgressMode::Plain);
    MessageBuilder builder(*this);
    step = m_presenter.FindNext(request, m_presenter.FocusedNode(), &builder);
    if (m_presenter.Closing()) return viewlogic::SearchStep::Stopped();
    busy.End();
    if (m_presenter.Closing()) return viewlogic::SearchStep::Stopped();
    raise();
    activateWindow();
  }
  if (step.stopped) return step;
  // Selecting may process events: the dialog looks at Closing before it shows the step.
  if (step.hit != kNoNode) SelectFoundNode(step.hit);
  // Repainted so that marks set by a marking search show.
  if (request.markResult) m_tree->viewport()->update();
  return step;
}

void TDecoderResult_Form::EndOfDataShown() {
  m_presenter.Flags().dialogActive = true;
  raise();
  activateWindow();
}

// A node a search found becomes the focused and current node, centred in the tree.
void TDecoderResult_Form::SelectFoundNode(NodeId id) {
  // Collapsed ancestors are expanded, and the node is centred only when it is out of sight.
  BringIntoView(id, true);
  FocusNode(id);
  if (m_tree->isVisible()) m_tree->setFocus();
  SelectNode(viewlogic::SelectionSource::Search, id);
}

}  // namespace ui
