#pragma once
// The result tree as a Qt item model: a read-only adapter over the rows the window's
// presenter keeps. Every cell is computed from the core when the view asks; nothing is
// cached, nothing is loaded or built here.
#include <cstdint>
#include <functional>

#include <QAbstractItemModel>
#include <QFont>

#include "result/result_document.h"
#include "viewlogic/result/result_selection.h"
#include "viewlogic/result/result_tree_rows.h"

namespace ui {

// A brush drawn behind a cell's text only (not the whole cell).
inline constexpr int kTextBackgroundRole = Qt::UserRole + 1;

class ResultTreeModel : public QAbstractItemModel, private viewlogic::TreeRowsListener {
  Q_OBJECT

 public:
  // The rows and the selection must outlive the model; the model listens to the rows
  // and reads the focused and selected nodes from the selection.
  ResultTreeModel(viewlogic::ResultTreeRows& rows, const viewlogic::ResultSelection& selection,
                  QObject* parent = nullptr);
  ~ResultTreeModel() override;

  // Asked to build a message's rows when the view expands it for the first time; the
  // rows announce the result.
  using BuildRequest = std::function<void(result::NodeId)>;
  void SetBuildRequest(BuildRequest request) { m_buildRequest = std::move(request); }

  // The node of an index of this model; kNoNode for any other index.
  result::NodeId NodeFromIndex(const QModelIndex& index) const;

  // The index of a node in column; invalid for kNoNode or a row not shown.
  QModelIndex IndexFromNode(result::NodeId id, int column = 0) const;

  // Whether the tree has the input focus, which the selected row's colours follow.
  void SetTreeHasFocus(bool hasFocus);

  // Answers whether an index is expanded; the view keeps that state.
  using ExpandedQuery = std::function<bool(const QModelIndex&)>;

  // Where the images ask for the expanded state; without one every node counts as collapsed.
  void SetExpandedQuery(ExpandedQuery query) { m_isExpanded = std::move(query); }

  // The Images and SmallFont settings.
  void SetImagesShown(bool on);
  void SetSmallFont(bool on);

  // Redraws a node's row, for example after its mark changed.
  void RefreshNode(result::NodeId id);

  // Redraws every row, for example after all marks were cleared.
  void RefreshAll();

  const result::ResultDocument& Document() const { return m_rows.Document(); }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 signals:
  // Building a message's subtree failed; the window reports it and closes.
  void MessageBuildFailed(quint32 messageNo);

 private:
  // What the rows announce, as the model's signals.
  void RowsAboutToReset() override;
  void RowsReset() override;
  void ChildRowsAboutToShow(result::NodeId message, std::uint32_t count) override;
  void ChildRowsShown() override;
  void LayoutAboutToChange() override;
  void LayoutChanged() override;
  void BuildFailed(std::uint32_t messageNo) override;
  void RowLookChanged(result::NodeId id) override;

  QVariant ToolTip(result::NodeId id, int column) const;
  void RowChanged(result::NodeId id, const QList<int>& roles);
  int LastColumn() const { return columnCount() - 1; }

  viewlogic::ResultTreeRows& m_rows;
  const viewlogic::ResultSelection& m_selection;
  BuildRequest m_buildRequest;
  ExpandedQuery m_isExpanded;
  bool m_treeHasFocus = false;
  bool m_imagesShown = true;
  QFont m_font;
};

}  // namespace ui
