#pragma once
// The result window's filter controls: the filter button bar, the filter dialog it opens,
// and the runs that switch a filter on or off. Which filters are on and what a click does
// is the presenter's (viewlogic::ResultWindowPresenter); this side shows it.
#include <memory>
#include <string>

#include "result/filters.h"
#include "ui/viewer/filter_form.h"
#include "viewlogic/result/result_window_presenter.h"

class QTreeView;
class QWidget;

namespace ui {

class FilterButtonBar;
class ResultCommandBar;
class ResultDialogTargets;
class ResultTreeNavigation;
class ResultWindowHost;
class ResultWindowWork;
class TDecoderResult_Form;

class ResultFilterControls : public FilterDialogTarget {
 public:
  // Wires `bar`, a widget of `owner`'s centre, to the filter commands.
  ResultFilterControls(TDecoderResult_Form& owner, ResultWindowWork& work, viewlogic::ResultWindowPresenter& presenter,
                       ResultWindowHost& host, ResultCommandBar& commands, FilterButtonBar& bar, QTreeView& tree,
                       ResultTreeNavigation& navigation, ResultDialogTargets& dialogs);
  ~ResultFilterControls() override;
  ResultFilterControls(const ResultFilterControls&) = delete;
  ResultFilterControls& operator=(const ResultFilterControls&) = delete;

  FilterButtonBar* FilterButtons() const { return &m_bar; }
  // The filter dialog once it was opened.
  TFilter_Form* FilterForm() const { return m_filterForm.get(); }
  // The dialog goes while the window closes.
  void ReleaseFilterForm();

  void FilterButtonClicked(int n);
  void FilterButtonRightReleased(int n);
  void ShowAllMessages();
  void ToggleWithinResult();
  void EditFilters();
  // Shows or hides the bar, and checks the menu entry with it.
  void ShowFilterBar(bool shown);
  // A new document: filters off, then those the settings name are read.
  void FiltersForNewDocument();
  void LoadStartupFilters();

  result::FilterSet& Filters() override;
  std::string ChooseLongName(QWidget* over) override;
  void SetDialogActive(bool on) override;
  int& FilterStartTab() override;

 private:
  TFilter_Form& EnsureFilterForm();
  void ShowFilterStates();
  void ShowFilteredTree(result::NodeId focused);
  void RunFilterCommand(int n, bool apply);
  void UpdateFilterButtons();

  TDecoderResult_Form& m_window;
  ResultWindowWork& m_work;
  viewlogic::ResultWindowPresenter& m_presenter;
  ResultWindowHost& m_host;
  ResultCommandBar& m_commands;
  FilterButtonBar& m_bar;
  QTreeView& m_tree;
  ResultTreeNavigation& m_navigation;
  ResultDialogTargets& m_dialogs;
  // A top-level window of its own; freed with the window.
  std::unique_ptr<TFilter_Form> m_filterForm;
};

}  // namespace ui
