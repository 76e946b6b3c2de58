#include "ui/viewer/result_tree_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <vector>

#include "ui/controls/colours.h"

namespace ui {
namespace {

const QColor kLineColour = ToQColor(viewlogic::palette::kGrey);
const QColor kBoxColour = ToQColor(viewlogic::palette::kGrey);
const QColor kSignColour = ToQColor(viewlogic::palette::kBlack);
// The box is drawn one pixel wider than its rectangle: nine pixels around the line.
constexpr int kBoxSize = 9;

bool HasNextSibling(const QModelIndex& index) {
  return index.sibling(index.row() + 1, 0).isValid();
}

// A dotted line on every other pixel, as the classic tree view draws it.
void DottedVertical(QPainter& painter, int x, int top, int bottom) {
  for (int y = top + ((top & 1) ^ 1); y <= bottom; y += 2) painter.drawPoint(x, y);
}

void DottedHorizontal(QPainter& painter, int left, int right, int y) {
  for (int x = left + ((left & 1) ^ 1); x <= right; x += 2) painter.drawPoint(x, y);
}

}  // namespace

ResultTreeView::ResultTreeView(QWidget* parent) : QTreeView(parent) {
  // No hover tint: only the row colours say which node is focused or marked.
  setAttribute(Qt::WA_Hover, false);
  viewport()->setAttribute(Qt::WA_Hover, false);
}

void ResultTreeView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    event->accept();
    emit RightButtonPressed(event->position().toPoint());
    return;
  }
  QTreeView::mousePressEvent(event);
}

// A quick second right click is a press of its own.
void ResultTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    mousePressEvent(event);
    return;
  }
  QTreeView::mouseDoubleClickEvent(event);
}

void ResultTreeView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem plain = option;
  plain.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
  QTreeView::drawRow(painter, plain, index);
}

void ResultTreeView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
  const int step = indentation();
  if (step <= 0) return;
  // Ancestors from the top level down to the index itself.
  std::vector<QModelIndex> chain;
  for (QModelIndex at = index; at.isValid(); at = at.parent()) chain.push_back(at);
  const int levels = static_cast<int>(chain.size());
  const int firstLevel = rootIsDecorated() ? 0 : 1;
  const int top = rect.top();
  const int bottom = rect.bottom();
  const int middle = rect.top() + rect.height() / 2;

  painter->save();
  painter->setPen(kLineColour);
  for (int level = firstLevel; level < levels; ++level) {
    const QModelIndex& at = chain[static_cast<std::size_t>(levels - 1 - level)];
    const int x = rect.left() + (level - firstLevel) * step + step / 2;
    if (level < levels - 1) {
      // An ancestor with siblings below carries its line through this row.
      if (HasNextSibling(at)) DottedVertical(*painter, x, top, bottom);
      continue;
    }
    const bool first = at.row() == 0 && !at.parent().isValid();
    DottedVertical(*painter, x, first ? middle : top, HasNextSibling(at) ? bottom : middle);
    DottedHorizontal(*painter, x, x + step / 2, middle);
    if (!model()->hasChildren(at)) continue;
    const QRect box(x - kBoxSize / 2, middle - kBoxSize / 2, kBoxSize - 1, kBoxSize - 1);
    painter->fillRect(box, palette().base());
    painter->setPen(kBoxColour);
    painter->drawRect(box);
    painter->setPen(kSignColour);
    painter->drawLine(x - 2, middle, x + 2, middle);
    if (!isExpanded(at)) painter->drawLine(x, middle - 2, x, middle + 2);
    painter->setPen(kLineColour);
  }
  painter->restore();
}

}  // namespace ui
