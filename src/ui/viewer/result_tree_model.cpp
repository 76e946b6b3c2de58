/*
 * Adapts viewlogic::ResultTreeRows to QAbstractItemModel. Each index carries its node id, mixed,
 * as its internal id; NodeFromIndex and IndexFromNode convert between the two. Top-level rows are
 * the rows' top messages and deeper rows are children in the document tree. The rows report
 * changes through the TreeRowsListener overrides, which become Qt's reset, insert, layout and
 * dataChanged signals. Message subtrees are built on demand: fetchMore calls the build request,
 * and the rows then announce the inserted children or a failure.
 */
#include "ui/viewer/result_tree_model.h"

#include <algorithm>

#include <QBrush>
#include <QColor>

#include "result/column_texts.h"
#include "ui/controls/colours.h"
#include "ui/controls/fonts.h"
#include "ui/viewer/tree_images.h"
#include "viewlogic/palette.h"
#include "viewlogic/result/cell_look.h"
#include "viewlogic/result/node_texts.h"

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
// Unsigned multiplication wraps modulo 2^64, so multiplying by one constant and then by the other
// gives back the id; for example id 1 becomes kMixNodeId and returns to 1.
static_assert(kMixNodeId * kUnmixNodeId == 1, "inverse modulo 2^64");
// A narrower quintptr would truncate the mixed id, and unmixing would then give a different node.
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

ResultTreeModel::ResultTreeModel(viewlogic::ResultTreeRows& rows, const viewlogic::ResultSelection& selection,
                                 QObject* parent)
    : QAbstractItemModel(parent), m_rows(rows), m_selection(selection), m_font(TreeFont(false)) {
  // Registers the model so that the rows' announcements reach the view; the destructor unregisters
  // it before the model goes away.
  m_rows.SetListener(this);
}

ResultTreeModel::~ResultTreeModel() {
  m_rows.SetListener(nullptr);
}

void ResultTreeModel::RowsAboutToReset() {
  beginResetModel();
}

void ResultTreeModel::RowsReset() {
  endResetModel();
}

void ResultTreeModel::ChildRowsAboutToShow(NodeId message, std::uint32_t count) {
  // Announces count new rows at positions 0 to count - 1 under the message's index; for example,
  // count 3 gives rows 0, 1 and 2.
  beginInsertRows(IndexFromNode(message), 0, static_cast<int>(count) - 1);
}

void ResultTreeModel::ChildRowsShown() {
  endInsertRows();
}

void ResultTreeModel::LayoutAboutToChange() {
  emit layoutAboutToBeChanged();
}

void ResultTreeModel::LayoutChanged() {
  emit layoutChanged();
}

void ResultTreeModel::BuildFailed(std::uint32_t messageNo) {
  emit MessageBuildFailed(static_cast<quint32>(messageNo));
}

void ResultTreeModel::RowLookChanged(NodeId id) {
  RowChanged(id, {Qt::BackgroundRole, Qt::ForegroundRole, kTextBackgroundRole});
}

NodeId ResultTreeModel::NodeFromIndex(const QModelIndex& index) const {
  // Invalid indexes and indexes of other models map to kNoNode, which the other methods treat as
  // the root.
  if (!index.isValid() || index.model() != this) return kNoNode;
  return static_cast<NodeId>(index.internalId() * kUnmixNodeId);
}

QModelIndex ResultTreeModel::IndexFromNode(NodeId id, int column) const {
  if (column < 0 || column >= columnCount() || !m_rows.Shown(id)) return {};
  return createIndex(m_rows.RowOf(id), column, MixedId(id));
}

QModelIndex ResultTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (!hasIndex(row, column, parent)) return {};
  const NodeId parentId = NodeFromIndex(parent);
  // Under the root the row picks the row'th top message; under a node it picks that node's row'th
  // child in the document tree.
  const NodeId child =
      parentId == kNoNode ? m_rows.TopMessage(row) : Document().Tree().Child(parentId, static_cast<std::uint32_t>(row));
  if (child == kNoNode) return {};
  return createIndex(row, column, MixedId(child));
}

QModelIndex ResultTreeModel::parent(const QModelIndex& child) const {
  const NodeId id = NodeFromIndex(child);
  if (id == kNoNode) return {};
  const NodeId parentId = Document().Tree().Parent(id);
  if (parentId == kNoNode) return {};
  // A parent index always uses column 0, as Qt expects.
  return createIndex(m_rows.RowOf(parentId), 0, MixedId(parentId));
}

int ResultTreeModel::rowCount(const QModelIndex& parent) const {
  // Only column 0 holds children.
  if (parent.column() > 0) return 0;
  const NodeId id = NodeFromIndex(parent);
  // The root has the top rows; a valid index of another model has none.
  if (id == kNoNode) return parent.isValid() ? 0 : m_rows.TopRowCount();
  return m_rows.ChildRowCount(id);
}

int ResultTreeModel::columnCount(const QModelIndex&) const {
  // The fixed columns plus one column per column definition of the document; with two definitions
  // this returns kColumnCount + 2.
  return result::kColumnCount + static_cast<int>(Document().State().columnDefs.size());
}

bool ResultTreeModel::hasChildren(const QModelIndex& parent) const {
  if (parent.column() > 0) return false;
  const NodeId id = NodeFromIndex(parent);
  if (id == kNoNode) return rowCount(parent) > 0;
  // A message whose rows are not built yet can still report children, so the view shows its expand
  // arrow and later asks canFetchMore.
  return m_rows.MayHaveChildRows(id);
}

bool ResultTreeModel::canFetchMore(const QModelIndex& parent) const {
  const NodeId id = NodeFromIndex(parent);
  if (id == kNoNode || parent.column() > 0) return false;
  return m_rows.CanBuild(id);
}

void ResultTreeModel::fetchMore(const QModelIndex& parent) {
  // Without a build request nothing is built; with one, the rows later call ChildRowsAboutToShow
  // and ChildRowsShown, or BuildFailed.
  if (canFetchMore(parent) && m_buildRequest) m_buildRequest(NodeFromIndex(parent));
}

QVariant ResultTreeModel::data(const QModelIndex& index, int role) const {
  const NodeId id = NodeFromIndex(index);
  if (id == kNoNode) return {};
  const int column = index.column();
  // Text, font and tooltip are answered directly; the colour and image roles go on to the cell
  // look, and every other role is empty.
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromUtf8(result::ColumnText(Document(), id, column));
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
  // Images appear only in the Parameter column, so other columns skip computing the look.
  if (role == Qt::DecorationRole && column != static_cast<int>(result::Column::Parameter)) return {};
  viewlogic::TreeRowState row;
  row.focused = id == m_selection.Focused();
  row.selected = id == m_selection.Selected();
  row.treeHasFocus = m_treeHasFocus;
  // The expanded state matters only for the image and is asked only when a query is set; otherwise
  // it is false.
  row.expanded = role == Qt::DecorationRole && m_isExpanded && m_isExpanded(index);
  const viewlogic::TreeCellLook look = viewlogic::LookOfCell(Document(), id, column, row, m_imagesShown);
  if (role == Qt::ForegroundRole) return QBrush(ToQColor(look.text));
  if (role == Qt::BackgroundRole) {
    // An empty variant leaves the view's own background in place.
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
  // Only the Value and Description columns have tooltips.
  if (column != static_cast<int>(result::Column::Value) && column != static_cast<int>(result::Column::Description))
    return {};
  const std::string tip = viewlogic::NodeNameTip(Document(), id);
  if (tip.empty()) return {};
  return QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size()));
}

QVariant ResultTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromUtf8(result::ColumnHeader(Document(), section));
    case Qt::FontRole:
      return HeaderFont();
    case Qt::ForegroundRole:
      return QBrush(ToQColor(viewlogic::palette::kNavy));
    default:
      return {};
  }
}

// Covers the whole row, from column 0 to the last column; a node that is not shown gives an
// invalid index and emits nothing. An empty role list, as RefreshNode passes, means every role.
void ResultTreeModel::RowChanged(NodeId id, const QList<int>& roles) {
  const QModelIndex first = IndexFromNode(id, 0);
  if (!first.isValid()) return;
  emit dataChanged(first, first.siblingAtColumn(LastColumn()), roles);
}

void ResultTreeModel::SetTreeHasFocus(bool hasFocus) {
  if (hasFocus == m_treeHasFocus) return;
  m_treeHasFocus = hasFocus;
  // Only the selected row's colours depend on the tree's focus, so only that row is redrawn.
  RowChanged(m_selection.Selected(), {Qt::ForegroundRole, kTextBackgroundRole});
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
  // Returns early on an empty tree because index(count - 1, ...) would otherwise be invalid.
  if (count == 0) return;
  // The view repaints what it shows; rows below messages are covered by their message.
  emit dataChanged(index(0, 0), index(count - 1, LastColumn()));
}

}  // namespace ui
