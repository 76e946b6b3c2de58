// The window's filters: the filter button bar, switching filters on and off, the
// filter dialog and the filters a load starts with.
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
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/result_window_scopes.h"
#include "ui/viewer/tree_view_sync.h"

namespace ui {

using result::kNoNode;
using result::NodeId;

// Null until EnsureFilterForm first creates the dialog; LoadStartupFilters and EditFilters both go
// through that.
TFilter_Form* TDecoderResult_Form::FilterForm() const {
  return m_filterForm.get();
}

// A reference into the host: writing it sets the starting tab for the filter dialog of every
// window.
int& TDecoderResult_Form::FilterStartTab() {
  return m_host.FilterStartTab();
}

TFilter_Form& TDecoderResult_Form::EnsureFilterForm() {
  if (!m_filterForm) m_filterForm = std::make_unique<TFilter_Form>(this, *this);
  return *m_filterForm;
}

// One hint per filter, from 0 up to kFilterCount - 1, is drawn together with the presenter's
// border state for each button.
void TDecoderResult_Form::ShowFilterStates() {
  std::array<std::string, result::kFilterCount> hints;
  for (int n = 0; n < result::kFilterCount; ++n) hints[static_cast<std::size_t>(n)] = m_presenter.Filters().Hint(n);
  m_filterBar->Show(m_presenter.FilterBar(), hints);
}

void TDecoderResult_Form::FiltersForNewDocument() {
  m_presenter.FiltersForNewDocument();
  // The dialog is told only if it already exists; a dialog made later reads the current criteria
  // anyway.
  if (m_filterForm) m_filterForm->CriteriaChanged();
  ShowFilterStates();
}

// The messages a filter left visible; the focused node stays when its message is one
// of them, else the first visible node takes the focus.
void TDecoderResult_Form::ShowFilteredTree(NodeId focused) {
  // The hidden set is brought up to date first, so IsMessageVisible answers for the filter just
  // run.
  m_presenter.SyncHiddenMessages();
  if (focused != kNoNode && m_presenter.IsMessageVisible(focused)) {
    BringIntoView(focused, true);
    FocusNode(focused);
  } else if (m_model->rowCount() > 0) {
    FocusNode(m_model->NodeFromIndex(m_model->index(0, 0)));
    SelectionChanged();
  }
  ShowFilterStates();
}

// Switches filter n on or off under the progress window, then shows what it changed:
// the error of a filter that hit nothing shown, and the messages left visible.
void TDecoderResult_Form::RunFilterCommand(int n, bool apply) {
  // The tree is collapsed at once, before the filter changes which rows exist. If the pump reports
  // the window closing, or the filter stops, the return leaves the scopes, and they end the busy
  // state and the progress window.
  if (!m_model) return;
  const Frame frame(*this);
  const NodeId focused = m_presenter.FocusedNode();
  viewlogic::FilterChange change;
  {
    BusyScope busy(*this);
    ProgressScope progress(*this, viewlogic::ProgressMode::Filter);
    CollapseAllAtOnce(*m_tree);
    if (!PumpEvents(Life())) return;
    MessageBuilder builder(*this);
    // Only applying gets a message builder; removing a filter builds no messages.
    change = apply ? m_presenter.ApplyFilter(n, &builder) : m_presenter.RemoveFilter(n);
    if (m_presenter.Closing() || change.stopped) return;
    // The busy state ends before raise(), which brings the window back to the front over where the
    // progress window was.
    busy.End();
    if (m_presenter.Closing()) return;
    raise();
  }
  // The error is shown after the scopes have closed, with the window enabled again; the bar is
  // redrawn first so it shows the result beside the error.
  if (!change.error.empty()) {
    ShowFilterStates();
    ShowError(this, QString::fromUtf8(change.error));
    if (m_presenter.Closing()) return;
  }
  ShowFilteredTree(focused);
  RefreshCounts();
}

void TDecoderResult_Form::ShowAllMessages() {
  // A Lime border on the all button means every message is already shown, so there is nothing to
  // do.
  if (!m_model || m_presenter.Closing() || m_presenter.FilterBar().all == viewlogic::FilterBorder::Lime) return;
  const Frame frame(*this);
  const platform::DialogActiveScope dialogActive(m_presenter.Flags());
  const NodeId focused = m_presenter.FocusedNode();
  {
    BusyScope busy(*this);
    ProgressScope progress(*this, viewlogic::ProgressMode::Plain);
    CollapseAllAtOnce(*m_tree);
    if (!PumpEvents(Life())) return;
    m_presenter.ShowAllMessages();
    ShowFilteredTree(focused);
    busy.End();
    if (m_presenter.Closing()) return;
    raise();
  }
  RefreshCounts();
}

void TDecoderResult_Form::FilterButtonClicked(int n) {
  // The presenter picks one of Ignore, Edit, Apply and any other action, which removes the filter.
  // Ignore returns before BeginFilterClick has an EndFilterClick to match, and every other action
  // ends with EndFilterClick.
  const viewlogic::FilterClickAction action = m_presenter.BeginFilterClick(n);
  if (action == viewlogic::FilterClickAction::Ignore) return;
  const Frame frame(*this);
  if (action == viewlogic::FilterClickAction::Edit) {
    FilterStartTab() = n;
    EditFilters();
  } else {
    const platform::DialogActiveScope dialogActive(m_presenter.Flags());
    RunFilterCommand(n, action == viewlogic::FilterClickAction::Apply);
  }
  m_presenter.EndFilterClick();
  ShowFilterStates();
}

// A right-button release always opens the dialog on filter n's tab and never switches the filter.
void TDecoderResult_Form::FilterButtonRightReleased(int n) {
  FilterStartTab() = n;
  EditFilters();
}

void TDecoderResult_Form::ToggleWithinResult() {
  m_presenter.ToggleWithinResult();
  ShowFilterStates();
}

void TDecoderResult_Form::EditFilters() {
  // Without a loaded document the dialog is never opened.
  if (!m_presenter.Loaded() || m_presenter.Closing()) return;
  const Frame frame(*this);
  TFilter_Form& dialog = EnsureFilterForm();
  dialog.Execute();
  // The modal dialog processed events: the window may be closing by now.
  if (m_presenter.Closing()) return;
  UpdateFilterButtons();
  m_presenter.UpdateResultButton();
  ShowFilterStates();
}

void TDecoderResult_Form::UpdateFilterButtons() {
  m_presenter.UpdateFilterBorders();
  // Every button is enabled. Whether any filter is defined sets the FilterBar check, but the bar's
  // visibility follows it only while the window is not rolled up.
  for (int n = 0; n < result::kFilterCount; ++n) m_filterBar->FilterButton(n)->setEnabled(true);
  const bool anyDefined = m_presenter.Filters().DefinedCount() > 0;
  MenuEntry(ResultCommand::FilterBar)->setChecked(anyDefined);
  if (!m_presenter.RolledUp()) m_filterBar->setVisible(anyDefined);
  ShowFilterStates();
  // Every edit ends with all filters off and all messages shown.
  if (m_presenter.FilterBar().all == viewlogic::FilterBorder::Lime) return;
  ShowAllMessages();
}

// Reads the filter file named in the display settings into the dialog, creating it if needed. An
// empty message means there is nothing to report, and after that the buttons are updated as after
// an edit in the dialog.
void TDecoderResult_Form::LoadStartupFilters() {
  if (!m_presenter.TakesStartupFilters()) return;
  TFilter_Form& dialog = EnsureFilterForm();
  dialog.SetFileName(m_presenter.Display().filterFile);
  const result::FilterFileStatus status = dialog.ReadFile();
  const std::string message = result::FilterFileMessage(status, m_presenter.Display().filterFile);
  if (!message.empty()) {
    ShowError(this, QString::fromStdString(message));
    if (m_presenter.Closing()) return;
  }
  UpdateFilterButtons();
  m_presenter.UpdateResultButton();
  ShowFilterStates();
}

}  // namespace ui
