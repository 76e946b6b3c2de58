#include "ui/viewer/result_tree_model.h"

#include <algorithm>

#include <QBrush>
#include <QColor>

#include "names/node_names.h"
#include "result/column_texts.h"
#include "ui/controls/colours.h"
#include "ui/controls/fonts.h"
#include "ui/viewer/tree_images.h"
#include "viewlogic/palette.h"
#include "viewlogic/result/cell_look.h"

namespace ui {

using result::kNoNode;
using result::NodeId;

namespace {

// Qt hashes a model index as row * 16 + column + internal id. Sequential node ids
// make those hashes cluster, and every persistent index the view keeps (one per
// expanded node) then probes through the cluster: Expand All turned quadratic.
// The internal id is the node id times an odd constant, undone by its inverse.
constexpr quint64 kMixNodeId = 0x9E3779B97F4A7C15ull;
constexpr quint64 kUnmixNodeId = 0xF1DE83E19937733Dull;
static_assert(kMixNodeId * kUnmixNodeId == 1, "inverse modulo 2^64");
static_assert(sizeof(quintptr) == 8, "the internal id holds 64 bits");

quintptr MixedId(NodeId id) {
  return static_cast<quintptr>(static_cast<quint64>(id) * kMixNodeId);
}

QFont HeaderFont() {
  QFont font(QStringLiteral("Arial"), 8);
  font.setBold(true);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace

ResultTreeModel::ResultTreeModel(result::ResultDocument& document, QObject* parent)
    : QAbstractItemModel(parent), m_document(document), m_font(TreeFont(false)) {
  TakeDocumentState();
}

void ResultTreeModel::TakeDocumentState() {
  m_rows.clear();
  m_filtered = false;
  m_topMessages.clear();
  m_topRowOf.clear();
  m_focused = kNoNode;
  m_selected = kNoNode;
  // Messages built at load time show their rows from the start.
  const result::NodeTree& tree = m_document.Tree();
  m_rows.reserve(tree.MessageCount());
  for (NodeId id = 0; id < tree.MessageCount(); ++id)
    m_rows.push_back(tree.Node(id).childrenBuilt ? Rows::Shown : Rows::Hidden);
}

result::LoadStatus ResultTreeModel::LoadResult(const std::filesystem::path& file) {
  beginResetModel();
  const result::LoadStatus status = m_document.LoadResult(file);
  TakeDocumentState();
  endResetModel();
  return status;
}

void ResultTreeModel::ResetFromDocument() {
  beginResetModel();
  TakeDocumentState();
  endResetModel();
}

result::LoadStatus ResultTreeModel::BuildMessage(NodeId message) {
  if (!m_document.Tree().IsMessage(message) || RowsOf(message) != Rows::Hidden) return result::LoadStatus::Ok;
  const result::LoadStatus status = m_document.InitialiseMessage(message, false);
  if (status != result::LoadStatus::Ok) {
    // Not tried again: the view would ask on every expand.
    m_rows[message] = Rows::Failed;
    emit MessageBuildFailed(m_document.Node(message).messageNo);
    return status;
  }
  ShowRows(message);
  return status;
}

result::LoadStatus ResultTreeModel::BuildAllMessages() {
  const result::LoadStatus status = m_document.InitialiseAllMessages();
  ShowBuiltMessages();
  return status;
}

void ResultTreeModel::ShowBuiltMessages() {
  const NodeId count = std::min<NodeId>(static_cast<NodeId>(m_rows.size()), m_document.Tree().MessageCount());
  for (NodeId id = 0; id < count; ++id)
    if (m_rows[id] == Rows::Hidden && m_document.Node(id).childrenBuilt) ShowRows(id);
}

void ResultTreeModel::SyncHiddenMessages() {
  const result::NodeTree& tree = m_document.Tree();
  beginResetModel();
  m_filtered = false;
  m_topMessages.clear();
  m_topRowOf.assign(tree.MessageCount(), -1);
  for (NodeId id = 0; id < tree.MessageCount(); ++id) {
    if (tree.IsHidden(id)) {
      m_filtered = true;
      continue;
    }
    m_topRowOf[id] = static_cast<int>(m_topMessages.size());
    m_topMessages.push_back(id);
  }
  if (!m_filtered) {
    m_topMessages.clear();
    m_topRowOf.clear();
  }
  // The focused and selected rows of a hidden message are gone with it.
  if (m_focused != kNoNode && RowOf(m_focused) < 0) m_focused = kNoNode;
  if (m_selected != kNoNode && RowOf(m_selected) < 0) m_selected = kNoNode;
  endResetModel();
}

int ResultTreeModel::TopRow(NodeId message) const {
  if (!m_filtered) return static_cast<int>(message);
  return message < m_topRowOf.size() ? m_topRowOf[message] : -1;
}

int ResultTreeModel::RowOf(NodeId id) const {
  const result::NodeTree& tree = m_document.Tree();
  if (tree.IsMessage(id)) return TopRow(id);
  if (TopRow(tree.TopMessageOf(id)) < 0) return -1;
  return static_cast<int>(tree.Row(id));
}

void ResultTreeModel::ShowRows(NodeId message) {
  // The rows exist in the tree already; rowCount reports them from here on.
  const std::uint32_t count = m_document.Tree().ChildCount(message);
  // A message a filter hides has no row to insert below: its rows show when it does.
  if (count == 0 || TopRow(message) < 0) {
    m_rows[message] = Rows::Shown;
    return;
  }
  beginInsertRows(IndexFromNode(message), 0, static_cast<int>(count) - 1);
  m_rows[message] = Rows::Shown;
  endInsertRows();
}

ResultTreeModel::Rows ResultTreeModel::RowsOf(NodeId message) const {
  // A document reloaded behind the model's back shows no rows below its messages.
  return message < m_rows.size() ? m_rows[message] : Rows::Failed;
}

NodeId ResultTreeModel::NodeFromIndex(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this) return kNoNode;
  return static_cast<NodeId>(index.internalId() * kUnmixNodeId);
}

QModelIndex ResultTreeModel::IndexFromNode(NodeId id, int column) const {
  const result::NodeTree& tree = m_document.Tree();
  if (id == kNoNode || id >= tree.Size() || column < 0 || column >= columnCount()) return {};
  if (!tree.IsMessage(id) && RowsOf(tree.TopMessageOf(id)) != Rows::Shown) return {};
  const int row = RowOf(id);
  if (row < 0) return {};
  return createIndex(row, column, MixedId(id));
}

QModelIndex ResultTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (!hasIndex(row, column, parent)) return {};
  const NodeId parentId = NodeFromIndex(parent);
  const NodeId child = parentId == kNoNode && m_filtered
                           ? m_topMessages[static_cast<std::size_t>(row)]
                           : m_document.Tree().Child(parentId, static_cast<std::uint32_t>(row));
  if (child == kNoNode) return {};
  return createIndex(row, column, MixedId(child));
}

QModelIndex ResultTreeModel::parent(const QModelIndex& child) const {
  const NodeId id = NodeFromIndex(child);
  if (id == kNoNode) return {};
  const NodeId parentId = m_document.Tree().Parent(id);
  if (parentId == kNoNode) return {};
  return createIndex(RowOf(parentId), 0, MixedId(parentId));
}

int ResultTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  const result::NodeTree& tree = m_document.Tree();
  const NodeId id = NodeFromIndex(parent);
  if (id == kNoNode) {
    if (parent.isValid()) return 0;
    return static_cast<int>(m_filtered ? m_topMessages.size() : tree.MessageCount());
  }
  if (tree.IsMessage(id) && RowsOf(id) != Rows::Shown) return 0;
  return static_cast<int>(tree.ChildCount(id));
}

int ResultTreeModel::columnCount(const QModelIndex&) const {
  return result::kColumnCount + static_cast<int>(m_document.State().columnDefs.size());
}

bool ResultTreeModel::hasChildren(const QModelIndex& parent) const {
  if (parent.column() > 0) return false;
  const NodeId id = NodeFromIndex(parent);
  if (id == kNoNode) return rowCount(parent) > 0;
  // An unbuilt message answers from its element, without building.
  if (m_document.Tree().IsMessage(id) && RowsOf(id) == Rows::Failed) return false;
  return m_document.MayHaveChildren(id);
}

bool ResultTreeModel::canFetchMore(const QModelIndex& parent) const {
  const NodeId id = NodeFromIndex(parent);
  if (id == kNoNode || parent.column() > 0 || !m_document.Tree().IsMessage(id)) return false;
  return RowsOf(id) == Rows::Hidden && m_document.MayHaveChildren(id);
}

void ResultTreeModel::fetchMore(const QModelIndex& parent) {
  if (canFetchMore(parent)) BuildMessage(NodeFromIndex(parent));
}

QVariant ResultTreeModel::data(const QModelIndex& index, int role) const {
  const NodeId id = NodeFromIndex(index);
  if (id == kNoNode) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromUtf8(result::ColumnText(m_document, id, column));
    case Qt::FontRole:
      return m_font;
    case Qt::ToolTipRole:
      return ToolTip(id, column);
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::DecorationRole:
    case kTextBackgroundRole:
      break;
    default:
      return {};
  }
  if (role == Qt::DecorationRole && column != static_cast<int>(result::Column::Parameter)) return {};
  viewlogic::TreeRowState row;
  row.focused = id == m_focused;
  row.selected = id == m_selected;
  row.treeHasFocus = m_treeHasFocus;
  row.expanded = role == Qt::DecorationRole && m_isExpanded && m_isExpanded(index);
  const viewlogic::TreeCellLook look = viewlogic::LookOfCell(m_document, id, column, row, m_imagesShown);
  if (role == Qt::ForegroundRole) return QBrush(ToQColor(look.text));
  if (role == Qt::BackgroundRole) {
    if (!look.background) return {};
    return QBrush(ToQColor(*look.background));
  }
  if (role == kTextBackgroundRole) {
    if (!look.textBackground) return {};
    return QBrush(ToQColor(*look.textBackground));
  }
  if (!look.image) return {};
  return TreeImageIcon(*look.image);
}

// The identifier's registered name or the string's text, which the cells do not show:
// search and filters read the cells, so what they find stays the same.
QVariant ResultTreeModel::ToolTip(NodeId id, int column) const {
  if (column != static_cast<int>(result::Column::Value) && column != static_cast<int>(result::Column::Description))
    return {};
  const std::string tip = names::ElementNameTip(m_document.Node(id).element);
  if (tip.empty()) return {};
  return QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size()));
}

QVariant ResultTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromUtf8(result::ColumnHeader(m_document, section));
    case Qt::FontRole:
      return HeaderFont();
    case Qt::ForegroundRole:
      return QBrush(ToQColor(viewlogic::palette::kNavy));
    default:
      return {};
  }
}

void ResultTreeModel::RowChanged(NodeId id, const QList<int>& roles) {
  const QModelIndex first = IndexFromNode(id, 0);
  if (!first.isValid()) return;
  emit dataChanged(first, first.siblingAtColumn(LastColumn()), roles);
}

void ResultTreeModel::MoveRowState(NodeId& holder, NodeId id, const QList<int>& roles) {
  if (id == holder) return;
  const NodeId old = holder;
  holder = id;
  RowChanged(old, roles);
  RowChanged(id, roles);
}

void ResultTreeModel::SetFocusedNode(NodeId id) {
  MoveRowState(m_focused, id, {Qt::BackgroundRole});
}

void ResultTreeModel::SetSelectedNode(NodeId id) {
  MoveRowState(m_selected, id, {Qt::ForegroundRole, kTextBackgroundRole});
}

void ResultTreeModel::SetTreeHasFocus(bool hasFocus) {
  if (hasFocus == m_treeHasFocus) return;
  m_treeHasFocus = hasFocus;
  RowChanged(m_selected, {Qt::ForegroundRole, kTextBackgroundRole});
}

void ResultTreeModel::SetImagesShown(bool on) {
  if (on == m_imagesShown) return;
  m_imagesShown = on;
  RefreshAll();
}

void ResultTreeModel::SetSmallFont(bool on) {
  // Row heights follow the font, so the view lays its rows out again.
  emit layoutAboutToBeChanged();
  m_font = TreeFont(on);
  emit layoutChanged();
}

void ResultTreeModel::RefreshNode(NodeId id) {
  RowChanged(id, {});
}

void ResultTreeModel::RefreshAll() {
  const int count = rowCount();
  if (count == 0) return;
  // The view repaints what it shows; rows below messages are covered by their message.
  emit dataChanged(index(0, 0), index(count - 1, LastColumn()));
}

}  // namespace ui
