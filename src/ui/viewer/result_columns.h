#pragma once
// The result tree's columns: fixed widths and order, the visibility the presenter
// decides, the header menu `VSTMenu` and the additional columns of a document.
#include <array>

class QAction;
class QMenu;
class QTreeView;
class QWidget;

namespace viewlogic {
class ResultWindowPresenter;
}

namespace ui {

class ResultCommandBar;
class ResultWindowHost;

class ResultColumns {
 public:
  // Builds the header menu of `tree` (owned by `owner`) and pops it up on a right click.
  ResultColumns(QWidget& owner, QTreeView& tree, viewlogic::ResultWindowPresenter& presenter, ResultWindowHost& host,
                ResultCommandBar& commands);

  QMenu* HeaderMenu() const { return m_headerMenu; }
  // Widths and order, then the visibility; number columns widen for long documents.
  void LayOutColumns();
  // Hides and shows the columns as the presenter decides, with what follows from it.
  void ApplyColumnVisibility();
  // The document's additional columns, with their header menu entries.
  void CreateAdditionalColumns();
  // The document goes: so do its header menu entries.
  void ClearHeaderMenu();

 private:
  void HeaderEntryToggled(int entry, bool checked);

  QWidget& m_owner;
  QTreeView& m_tree;
  viewlogic::ResultWindowPresenter& m_presenter;
  ResultWindowHost& m_host;
  ResultCommandBar& m_commands;
  QMenu* m_headerMenu = nullptr;
  std::array<QAction*, 4> m_headerEntries{};
};

}  // namespace ui
