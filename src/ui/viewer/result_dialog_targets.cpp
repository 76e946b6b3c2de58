/*
 * Serves the search and go-to dialogs for one result window, passing their requests to the
 * presenter, host and navigation. The search dialog is made on first OpenSearch and held through
 * QPointer, which becomes null once the dialog is destroyed. Marking and finding run inside a work
 * Frame with a busy scope and a builder that lets the presenter build messages as it goes. Closing
 * is checked after each step, and the method returns before it touches the tree or selection.
 * Found nodes are then brought into view, focused and selected through the window.
 */
#include "ui/viewer/result_dialog_targets.h"

#include <QTreeView>
#include <optional>

#include "result/document_texts.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_tree_navigation.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/result_window_work.h"
#include "ui/viewer/search_form.h"

namespace ui {

using result::kNoNode;
using result::NodeId;

ResultDialogTargets::ResultDialogTargets(TDecoderResult_Form& owner, ResultWindowWork& work,
                                         viewlogic::ResultWindowPresenter& presenter, ResultWindowHost& host,
                                         QTreeView& tree, ResultTreeNavigation& navigation)
    : m_window(owner), m_work(work), m_presenter(presenter), m_host(host), m_tree(tree), m_navigation(navigation) {}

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
  // Go-to needs a loaded document and a window that is not closing.
  if (!m_presenter.Loaded() || m_presenter.Closing()) return;
  m_host.OpenGoTo(m_window);
}

void ResultDialogTargets::SearchAdditionalColumns() {
  // Before the dialog exists nothing is sent; OpenSearch calls this once it makes one.
  if (!m_searchForm) return;
  std::vector<std::string> titles;
  // Without a document the dialog gets an empty list of columns.
  if (const result::ResultDocument* document = m_presenter.Document()) {
    for (const pugi::xml_node& definition : document->State().columnDefs)
      titles.push_back(result::ColumnTitle(definition));
  }
  m_searchForm->SetAdditionalColumns(titles);
}

void ResultDialogTargets::OpenSearch() {
  if (!m_presenter.Loaded()) return;
  if (!m_searchForm) {
    // The dialog's parent is the shell, not this window, and this object is its target.
    m_searchForm = new TSearch_Form(m_host.Shell(), *this, m_host.HistoryRegistry());
    SearchAdditionalColumns();
  }
  m_searchForm->ShowForTarget();
}

void ResultDialogTargets::SearchShown() {
  // Each time the dialog is shown, the search starts again from the focused node.
  m_presenter.RestartSearch(m_presenter.FocusedNode());
}

std::string ResultDialogTargets::ChooseLongName(QWidget* over) {
  const result::ResultDocument* document = m_presenter.Document();
  if (!document || m_presenter.Closing()) return {};
  // The host's dialog runs inside the window's work frame.
  const ResultWindowWork::Frame frame(m_work);
  return m_host.ChooseLongName(over, document->State().namePaths);
}

void ResultDialogTargets::MarkHits(const viewlogic::SearchRequest& request) {
  // Nothing to do when the request does not mark hits or no tree model exists.
  if (!request.markResult || !m_work.Model()) return;
  const ResultWindowWork::Frame frame(m_work);
  {
    ResultWindowWork::BusyScope busy(m_work);
    std::optional<ResultWindowWork::ProgressScope> progress;
    // The progress window is opened only while some messages are still to be built.
    if (m_presenter.HasUnbuiltMessages()) progress.emplace(m_window, viewlogic::ProgressMode::InitializeNode);
    ResultWindowWork::MessageBuilder builder(m_work, m_presenter);
    m_presenter.MarkSearchHits(request, &builder);
    // Returning here ends the scopes in reverse order before navigation or the tree is touched.
    if (m_presenter.Closing()) return;
    busy.End();
    if (m_presenter.Closing()) return;
  }
  // Mark commands are applied after busy and progress ended, then the viewport repaints the marks.
  m_navigation.ApplyMarkCommands();
  m_tree.viewport()->update();
}

viewlogic::SearchStep ResultDialogTargets::FindNext(const viewlogic::SearchRequest& request) {
  // With no model there is nothing to search: the dialog gets a stopped step.
  if (!m_work.Model()) return viewlogic::SearchStep::Stopped();
  const ResultWindowWork::Frame frame(m_work);
  viewlogic::SearchStep step;
  {
    ResultWindowWork::BusyScope busy(m_work);
    ResultWindowWork::ProgressScope progress(m_work, viewlogic::ProgressMode::Plain);
    ResultWindowWork::MessageBuilder builder(m_work, m_presenter);
    // Search goes on from the focused node, not from the last hit.
    step = m_presenter.FindNext(request, m_presenter.FocusedNode(), &builder);
    if (m_presenter.Closing()) return viewlogic::SearchStep::Stopped();
    busy.End();
    if (m_presenter.Closing()) return viewlogic::SearchStep::Stopped();
    // The window comes to the front again after the busy phase.
    m_window.raise();
    m_window.activateWindow();
  }
  // A stopped step goes back unchanged, and no node is selected.
  if (step.stopped) return step;
  // Selecting may process events: the dialog looks at Closing before it shows the step.
  if (step.hit != kNoNode) SelectFoundNode(step.hit);
  if (request.markResult) m_tree.viewport()->update();
  return step;
}

void ResultDialogTargets::EndOfDataShown() {
  // dialogActive stays set while the window is raised and activated, and is reset when the scope
  // ends.
  const platform::DialogActiveScope dialogActive(m_presenter.Flags());
  m_window.raise();
  m_window.activateWindow();
}

// A node a search found becomes the focused and current node, centred in the tree.
void ResultDialogTargets::SelectFoundNode(NodeId id) {
  m_navigation.BringIntoView(id, true);
  m_navigation.FocusNode(id);
  if (m_tree.isVisible()) m_tree.setFocus();
  m_window.SelectNode(viewlogic::SelectionSource::Search, id);
}

// Returns text for the go-to dialog to show; empty when the number led somewhere, or when no model
// exists or the window closes.
std::string ResultDialogTargets::GoToNumber(int32_t number) {
  if (!m_work.Model() || m_presenter.Closing()) return {};
  const viewlogic::GoToStep step = m_presenter.GoToNumber(number);
  if (!step.information.empty()) return step.information;
  // Navigation runs only when the step names a message node.
  if (step.message != result::kNoNode) m_navigation.GoToMessage(number);
  return {};
}

}  // namespace ui
