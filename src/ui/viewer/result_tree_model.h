#pragma once
// The result tree as a Qt item model: a thin adapter over the document's node
// tree. Every cell is computed from the core when the view asks; nothing is cached.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include <QAbstractItemModel>
#include <QFont>

#include "result/result_document.h"

namespace ui {

// A brush drawn behind a cell's text only (not the whole cell).
inline constexpr int kTextBackgroundRole = Qt::UserRole + 1;

class ResultTreeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  // The document must outlive the model; it may be loaded already. Load it
  // again only through LoadResult, or call ResetFromDocument right after.
  explicit ResultTreeModel(result::ResultDocument& document, QObject* parent = nullptr);

  // Loads a document file; the view sees one reset.
  result::LoadStatus LoadResult(const std::filesystem::path& file);

  // Starts over from the document as it is now (after it was loaded elsewhere).
  void ResetFromDocument();

  // Builds a message's subtree and shows its rows; Ok when it was built already.
  result::LoadStatus BuildMessage(result::NodeId message);

  // Builds every visible message, as Expand All needs, and shows the new rows.
  result::LoadStatus BuildAllMessages();

  // Shows the rows of messages the document built without the model.
  void ShowBuiltMessages();

  // The top level shows the messages the node tree does not hide; one reset of the
  // model, so the view relays out once however many messages changed.
  void SyncHiddenMessages();

  // The node of an index of this model; kNoNode for any other index.
  result::NodeId NodeFromIndex(const QModelIndex& index) const;

  // The index of a node in column; invalid for kNoNode or a row not shown.
  QModelIndex IndexFromNode(result::NodeId id, int column = 0) const;

  // Row state the window keeps: the focused node, the selected node and whether
  // the tree has the input focus.
  void SetFocusedNode(result::NodeId id);
  void SetSelectedNode(result::NodeId id);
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

  const result::ResultDocument& Document() const { return m_document; }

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
  // Whether the view has been told about a message's children.
  enum class Rows : uint8_t { Hidden, Shown, Failed };

  void TakeDocumentState();
  QVariant ToolTip(result::NodeId id, int column) const;
  Rows RowsOf(result::NodeId message) const;
  void ShowRows(result::NodeId message);
  void RowChanged(result::NodeId id, const QList<int>& roles);
  // Moves a one-node row state (focus, selection) and redraws both rows.
  void MoveRowState(result::NodeId& holder, result::NodeId id, const QList<int>& roles);
  int LastColumn() const { return columnCount() - 1; }
  // Row of a message at the top level; -1 while a filter hides it.
  int TopRow(result::NodeId message) const;
  // Row of any node among its parent's shown children; -1 when not shown.
  int RowOf(result::NodeId id) const;

  result::ResultDocument& m_document;
  std::vector<Rows> m_rows;  // per message
  // With messages hidden: the top-level rows' messages, and each message's row (-1 hidden).
  bool m_filtered = false;
  std::vector<result::NodeId> m_topMessages;
  std::vector<int> m_topRowOf;
  ExpandedQuery m_isExpanded;
  result::NodeId m_focused = result::kNoNode;
  result::NodeId m_selected = result::kNoNode;
  bool m_treeHasFocus = false;
  bool m_imagesShown = true;
  QFont m_font;
};

}  // namespace ui
