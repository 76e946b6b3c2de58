/*
 * Connects the filter button bar to the presenter's filter rules and to the filter dialog. Left
 * clicks go through BeginFilterClick, which chooses to ignore, edit, apply or remove. Apply and
 * remove run RunFilterCommand under busy and progress scopes, then ShowFilteredTree refocuses the
 * tree. Editing, by right release or by a click, goes through the filter dialog, made on first
 * use, and then UpdateFilterButtons, which ends by showing all messages. ShowFilterStates repaints
 * the bar from the presenter after each change; startup filters are read from the file the display
 * settings name.
 */
#include "ui/viewer/result_filter_controls.h"

#include <QAction>
#include <QTreeView>
#include <array>
#include <string>

#include "result/filter_file.h"
#include "ui/controls/color_button.h"
#include "ui/services/event_pump.h"
#include "ui/services/message_service.h"
#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/filter_form.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_dialog_targets.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_tree_navigation.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/result_window_work.h"
#include "ui/viewer/tree_view_sync.h"

namespace ui {

using result::kNoNode;
using result::NodeId;
using viewlogic::ResultCommand;

ResultFilterControls::ResultFilterControls(TDecoderResult_Form& owner, ResultWindowWork& work,
                                           viewlogic::ResultWindowPresenter& presenter, ResultWindowHost& host,
                                           ResultCommandBar& commands, FilterButtonBar& bar, QTreeView& tree,
                                           ResultTreeNavigation& navigation, ResultDialogTargets& dialogs)
    : m_window(owner),
      m_work(work),
      m_presenter(presenter),
      m_host(host),
      m_commands(commands),
      m_bar(bar),
      m_tree(tree),
      m_navigation(navigation),
      m_dialogs(dialogs) {
  // Bar signals are connected with the window as context, so they end with it.
  QObject::connect(&m_bar, &FilterButtonBar::FilterClicked, &m_window, [this](int n) { FilterButtonClicked(n); });
  QObject::connect(&m_bar, &FilterButtonBar::FilterRightReleased, &m_window,
                   [this](int n) { FilterButtonRightReleased(n); });
  QObject::connect(&m_bar, &FilterButtonBar::AllClicked, &m_window, [this] { ShowAllMessages(); });
  QObject::connect(&m_bar, &FilterButtonBar::ResultClicked, &m_window, [this] { ToggleWithinResult(); });
}

ResultFilterControls::~ResultFilterControls() = default;

void ResultFilterControls::ReleaseFilterForm() {
  // Destroys the filter dialog; EnsureFilterForm makes a new one when next needed.
  m_filterForm.reset();
}

result::FilterSet& ResultFilterControls::Filters() {
  return m_presenter.Filters();
}

std::string ResultFilterControls::ChooseLongName(QWidget* over) {
  return m_dialogs.ChooseLongName(over);
}

void ResultFilterControls::SetDialogActive(bool on) {
  m_presenter.Flags().dialogActive = on;
}

void ResultFilterControls::ShowFilterBar(bool shown) {
  m_bar.setVisible(shown);
  m_commands.MenuEntry(ResultCommand::FilterBar)->setChecked(shown);
}

int& ResultFilterControls::FilterStartTab() {
  return m_host.FilterStartTab();
}

TFilter_Form& ResultFilterControls::EnsureFilterForm() {
  // Made on first use with the window as parent, and owned here through the unique pointer.
  if (!m_filterForm) m_filterForm = std::make_unique<TFilter_Form>(m_host.Shell(), &m_window, *this);
  return *m_filterForm;
}

void ResultFilterControls::ShowFilterStates() {
  std::array<std::string, result::kFilterCount> hints;
  // One hint per filter, n from 0 up to kFilterCount - 1.
  for (int n = 0; n < result::kFilterCount; ++n) hints[static_cast<std::size_t>(n)] = m_presenter.Filters().Hint(n);
  m_bar.Show(m_presenter.FilterBar(), hints);
}

void ResultFilterControls::FiltersForNewDocument() {
  m_presenter.FiltersForNewDocument();
  // An open filter dialog is told that the criteria changed.
  if (m_filterForm) m_filterForm->CriteriaChanged();
  ShowFilterStates();
}

// The messages a filter left visible; the focused node stays when its message is one
// of them, else the first visible node takes the focus.
void ResultFilterControls::ShowFilteredTree(NodeId focused) {
  m_presenter.SyncHiddenMessages();
  if (focused != kNoNode && m_presenter.IsMessageVisible(focused)) {
    m_navigation.BringIntoView(focused, true);
    m_navigation.FocusNode(focused);
  } else if (m_work.Model()->rowCount() > 0) {
    m_navigation.FocusNode(m_work.Model()->NodeFromIndex(m_work.Model()->index(0, 0)));
    m_window.SelectionChanged();
  }
  ShowFilterStates();
}

// Switches filter n on or off under the progress window, then shows what it changed:
// the error of a filter that hit nothing shown, and the messages left visible.
void ResultFilterControls::RunFilterCommand(int n, bool apply) {
  if (!m_work.Model()) return;
  const ResultWindowWork::Frame frame(m_work);
  const NodeId focused = m_presenter.FocusedNode();
  viewlogic::FilterChange change;
  {
    ResultWindowWork::BusyScope busy(m_work);
    ResultWindowWork::ProgressScope progress(m_work, viewlogic::ProgressMode::Filter);
    // The tree is collapsed before the filter changes what is visible; when pumping the events
    // returns false, nothing more runs.
    CollapseAllAtOnce(m_tree);
    if (!PumpEvents(m_work.Life())) return;
    ResultWindowWork::MessageBuilder builder(m_work, m_presenter);
    // Applying may build messages, hence the builder; removing needs none.
    change = apply ? m_presenter.ApplyFilter(n, &builder) : m_presenter.RemoveFilter(n);
    // A stopped change or a closing window ends here, before the scopes end and before the tree is
    // refocused.
    if (m_presenter.Closing() || change.stopped) return;
    busy.End();
    if (m_presenter.Closing()) return;
    m_window.raise();
  }
  if (!change.error.empty()) {
    // The bar is repainted before the error shows, so it shows the state that the error concerns.
    ShowFilterStates();
    m_host.Shell().ShowError(&m_window, QString::fromUtf8(change.error));
    if (m_presenter.Closing()) return;
  }
  // Refocus uses the node that was focused before the filter ran.
  ShowFilteredTree(focused);
  m_window.RefreshCounts();
}

void ResultFilterControls::ShowAllMessages() {
  // A lime "All" border means all messages already show, so the click does nothing.
  if (!m_work.Model() || m_presenter.Closing() || m_presenter.FilterBar().all == viewlogic::FilterBorder::Lime) return;
  const ResultWindowWork::Frame frame(m_work);
  const platform::DialogActiveScope dialogActive(m_presenter.Flags());
  const NodeId focused = m_presenter.FocusedNode();
  {
    ResultWindowWork::BusyScope busy(m_work);
    ResultWindowWork::ProgressScope progress(m_work, viewlogic::ProgressMode::Plain);
    CollapseAllAtOnce(m_tree);
    if (!PumpEvents(m_work.Life())) return;
    m_presenter.ShowAllMessages();
    // Unlike RunFilterCommand, refocusing runs while the busy and progress scopes are still open.
    ShowFilteredTree(focused);
    busy.End();
    if (m_presenter.Closing()) return;
    m_window.raise();
  }
  m_window.RefreshCounts();
}

void ResultFilterControls::FilterButtonClicked(int n) {
  const viewlogic::FilterClickAction action = m_presenter.BeginFilterClick(n);
  if (action == viewlogic::FilterClickAction::Ignore) return;
  const ResultWindowWork::Frame frame(m_work);
  if (action == viewlogic::FilterClickAction::Edit) {
    // The dialog opens on the tab of the clicked filter.
    FilterStartTab() = n;
    EditFilters();
  } else {
    // The window counts as busy with a dialog only while the filter runs, not while editing.
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    RunFilterCommand(n, action == viewlogic::FilterClickAction::Apply);
  }
  // Reached after editing as well as after applying or removing; an ignored click returns above
  // without it.
  m_presenter.EndFilterClick();
  ShowFilterStates();
}

void ResultFilterControls::FilterButtonRightReleased(int n) {
  FilterStartTab() = n;
  EditFilters();
}

void ResultFilterControls::ToggleWithinResult() {
  m_presenter.ToggleWithinResult();
  ShowFilterStates();
}

void ResultFilterControls::EditFilters() {
  if (!m_presenter.Loaded() || m_presenter.Closing()) return;
  const ResultWindowWork::Frame frame(m_work);
  TFilter_Form& dialog = EnsureFilterForm();
  // The modal dialog processes events while open.
  dialog.Execute();
  // The modal dialog processed events: the window may be closing by now.
  if (m_presenter.Closing()) return;
  UpdateFilterButtons();
  m_presenter.UpdateResultButton();
  ShowFilterStates();
}

void ResultFilterControls::UpdateFilterButtons() {
  m_presenter.UpdateFilterBorders();
  // All buttons are enabled, whether defined or not.
  for (int n = 0; n < result::kFilterCount; ++n) m_bar.FilterButton(n)->setEnabled(true);
  const bool anyDefined = m_presenter.Filters().DefinedCount() > 0;
  // The menu check always follows whether any filter is defined; the bar's visibility does only
  // when the window is not rolled up.
  m_commands.MenuEntry(ResultCommand::FilterBar)->setChecked(anyDefined);
  if (!m_presenter.RolledUp()) m_bar.setVisible(anyDefined);
  ShowFilterStates();
  // Every edit ends with all filters off and all messages shown.
  if (m_presenter.FilterBar().all == viewlogic::FilterBorder::Lime) return;
  // Shows all messages, so any filter that was on is switched off.
  ShowAllMessages();
}

void ResultFilterControls::LoadStartupFilters() {
  // Startup filters are read only when the presenter says this window takes them.
  if (!m_presenter.TakesStartupFilters()) return;
  TFilter_Form& dialog = EnsureFilterForm();
  dialog.SetFileName(m_presenter.Display().filterFile);
  const result::FilterFileStatus status = dialog.ReadFile();
  // An empty message means the read needs no report.
  const std::string message = result::FilterFileMessage(status, m_presenter.Display().filterFile);
  if (!message.empty()) {
    m_host.Shell().ShowError(&m_window, QString::fromStdString(message));
    if (m_presenter.Closing()) return;
  }
  // The buttons are updated even after a reported error, unless the window closed meanwhile.
  UpdateFilterButtons();
  m_presenter.UpdateResultButton();
  ShowFilterStates();
}

}  // namespace ui
