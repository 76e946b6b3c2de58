#pragma once
// What the search and go-to dialogs reach of a result window: the search runs under
// the window's busy bracket, the go-to number leads to a message. The rules (where a
// search goes on, what a number means) are the presenter's.
#include <QPointer>
#include <cstdint>
#include <string>

#include "ui/viewer/goto_form.h"
#include "ui/viewer/search_form.h"
#include "viewlogic/result/result_window_presenter.h"

class QTreeView;

namespace ui {

class ResultTreeNavigation;
class ResultWindowHost;
class ResultWindowWork;
class TDecoderResult_Form;

class ResultDialogTargets : public SearchDialogTarget, public GoToDialogTarget {
 public:
  ResultDialogTargets(TDecoderResult_Form& owner, ResultWindowWork& work, viewlogic::ResultWindowPresenter& presenter,
                      ResultWindowHost& host, QTreeView& tree, ResultTreeNavigation& navigation);
  ~ResultDialogTargets() override;
  ResultDialogTargets(const ResultDialogTargets&) = delete;
  ResultDialogTargets& operator=(const ResultDialogTargets&) = delete;

  // The search dialog once it was opened.
  TSearch_Form* SearchForm() const { return m_searchForm; }
  void OpenSearch();
  void OpenGoTo();
  // The search dialog offers the document's additional columns.
  void SearchAdditionalColumns();

  QWidget& DialogOwner() override;
  int SlotIndex() const override;
  bool Closing() const override;
  void SetDialogActive(bool on) override;
  void SearchShown() override;
  void MarkHits(const viewlogic::SearchRequest& request) override;
  viewlogic::SearchStep FindNext(const viewlogic::SearchRequest& request) override;
  void EndOfDataShown() override;
  void RefreshCounts() override;
  std::string ChooseLongName(QWidget* over) override;
  int32_t MessageCount() const override;
  std::string GoToNumber(int32_t number) override;

 private:
  void SelectFoundNode(result::NodeId id);

  TDecoderResult_Form& m_window;
  ResultWindowWork& m_work;
  viewlogic::ResultWindowPresenter& m_presenter;
  ResultWindowHost& m_host;
  QTreeView& m_tree;
  ResultTreeNavigation& m_navigation;
  QPointer<TSearch_Form> m_searchForm;
};

}  // namespace ui
