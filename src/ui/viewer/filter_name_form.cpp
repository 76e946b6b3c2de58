/*
 * Runs a modal tool dialog that shows name paths as a tree and returns the long name of the node
 * the user takes. Choose calls Prepare, which empties the field and the result, rebuilds the tree
 * only when the source asks for it, and centres the dialog; exec then waits. A click shows a
 * node's long name in the read-only field. OK or a double click copies the current node's long
 * name into m_result, and Cancel clears it. Each item stores its index into m_tree.nodes, which
 * every lookup goes through, and m_highlighted tracks the single item painted in the selected
 * colours.
 */
#include "ui/viewer/filter_name_form.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

#include "result/name_paths.h"
#include "ui/controls/colours.h"
#include "ui/viewer/tree_images.h"

namespace ui {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 480;
constexpr int kMinimumWidth = 220;
constexpr int kMinimumHeight = 240;

// The bottom panel: the field keeps kFieldLeft from the left edge and is kFieldInset narrower
// than the panel; Cancel keeps kButtonGap from the right edge and OK kButtonGap left of Cancel.
constexpr int kPanelHeight = 84;
constexpr int kFieldLeft = 5;
constexpr int kFieldInset = 10;
constexpr int kButtonGap = 10;
constexpr int kLabelTop = 4;
constexpr int kFieldTop = 20;
constexpr int kFieldHeight = 22;
constexpr int kButtonTop = 52;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

// Item data role holding the node's index into m_tree.nodes; ShowLongName and TakeCurrent read it
// back with toInt.
constexpr int kNodeRole = Qt::UserRole;

// Colour picks one of these four by two tests: whether the item is highlighted, and whether it has
// children.
const QColor kParentText = ToQColor(viewlogic::palette::kMaroon);
const QColor kLeafText = ToQColor(viewlogic::palette::kNavy);
const QColor kSelectedParentText(255, 133, 155);
const QColor kSelectedLeafText = ToQColor(viewlogic::palette::kWhite);

// A selected node keeps the colour its item data gives, instead of the style's highlighted text.
class LongNameDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // Only HighlightedText is replaced, and only when the item's foreground converts to a brush, so
  // a selected row is drawn in the colour Colour set.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.canConvert<QBrush>())
      option->palette.setBrush(QPalette::HighlightedText, foreground.value<QBrush>());
  }
};

}  // namespace

TFilterName_Form::TFilterName_Form(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setObjectName(QStringLiteral("FilterName_Form"));
  setWindowTitle(QStringLiteral("Parameter Longnames"));
  resize(kWidth, kHeight);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  setSizeGripEnabled(true);

  auto* toolBar = new QToolBar(this);
  toolBar->setObjectName(QStringLiteral("Longname_ToolBar"));
  toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // The lambdas use m_treeWidget, which is created below; they run only on a click, after
  // construction has finished.
  QAction* expand = toolBar->addAction(QStringLiteral("Expand"), this, [this] { m_treeWidget->expandAll(); });
  QAction* collapse = toolBar->addAction(QStringLiteral("Collapse"), this, [this] { m_treeWidget->collapseAll(); });
  m_expand = qobject_cast<QToolButton*>(toolBar->widgetForAction(expand));
  m_collapse = qobject_cast<QToolButton*>(toolBar->widgetForAction(collapse));
  m_expand->setObjectName(QStringLiteral("Expand_ToolButton"));
  m_collapse->setObjectName(QStringLiteral("Collapse_ToolButton"));

  m_treeWidget = new QTreeWidget(this);
  m_treeWidget->setObjectName(QStringLiteral("Longname_TreeView"));
  m_treeWidget->setColumnCount(1);
  m_treeWidget->setHeaderLabels({QStringLiteral("Parameter")});
  m_treeWidget->setSelectionMode(QAbstractItemView::SingleSelection);
  m_treeWidget->setItemDelegate(new LongNameDelegate(m_treeWidget));
  QPalette treePalette = m_treeWidget->palette();
  treePalette.setColor(QPalette::Base, ToQColor(viewlogic::palette::kCream));
  treePalette.setColor(QPalette::Text, kLeafText);
  m_treeWidget->setPalette(treePalette);
  // Focus changes on the tree reach Recolour through eventFilter, so the selected colours show
  // only while the tree has the focus.
  m_treeWidget->installEventFilter(this);
  // Only a mouse click fills the field; moving the current item with the keys leaves the field as
  // it is, though OK still takes the new current item.
  connect(m_treeWidget, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ShowLongName(item); });
  connect(m_treeWidget, &QTreeWidget::itemDoubleClicked, this, [this] {
    TakeCurrent();
    accept();
  });
  // Expanding or collapsing a node swaps its open and closed icon.
  connect(m_treeWidget, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { SetImage(item); });
  connect(m_treeWidget, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { SetImage(item); });
  connect(m_treeWidget, &QTreeWidget::itemSelectionChanged, this, [this] { Recolour(); });

  m_panel = new QWidget(this);
  m_panel->setObjectName(QStringLiteral("Longname_Panel"));
  m_panel->setFixedHeight(kPanelHeight);
  auto* label = new QLabel(QStringLiteral("Longname"), m_panel);
  label->setObjectName(QStringLiteral("Longname_Label"));
  label->move(kFieldLeft, kLabelTop);
  label->adjustSize();
  m_longnameEdit = new QLineEdit(m_panel);
  m_longnameEdit->setObjectName(QStringLiteral("Longname_Edit"));
  m_longnameEdit->setReadOnly(true);
  // The tooltip repeats the text, so a long name wider than the field can still be read.
  connect(m_longnameEdit, &QLineEdit::textChanged, m_longnameEdit, &QLineEdit::setToolTip);
  label->setBuddy(m_longnameEdit);
  m_ok = new QPushButton(QStringLiteral("OK"), m_panel);
  m_ok->setObjectName(QStringLiteral("OK_BitBtn"));
  m_ok->setDefault(true);
  m_cancel = new QPushButton(QStringLiteral("Cancel"), m_panel);
  m_cancel->setObjectName(QStringLiteral("Cancel_BitBtn"));
  connect(m_ok, &QPushButton::clicked, this, [this] {
    TakeCurrent();
    accept();
  });
  connect(m_cancel, &QPushButton::clicked, this, [this] {
    m_result.clear();
    reject();
  });
  // Panel resizes reach LayOutPanel through eventFilter.
  m_panel->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolBar);
  layout->addWidget(m_treeWidget, 1);
  layout->addWidget(m_panel);
  // Places the panel's children once at its initial width; every later resize does it again.
  LayOutPanel();
}

void TFilterName_Form::MarkNotBuilt() {
  // After this, the next TakeFor call reports that a build is needed.
  m_source.Outdate();
}

std::string TFilterName_Form::Choose(QWidget* owner, const result::NamePaths& paths) {
  Prepare(owner, paths);
  // Any result other than Accepted returns an empty string, including a closed window.
  if (exec() != QDialog::Accepted) return {};
  return m_result;
}

void TFilterName_Form::Prepare(QWidget* owner, const result::NamePaths& paths) {
  m_longnameEdit->clear();
  m_result.clear();
  // When TakeFor reports no change, the existing items are kept, with their expansion state.
  if (m_source.TakeFor(paths)) Build(paths);
  CentreOver(owner ? owner : parentWidget());
}

void TFilterName_Form::Build(const result::NamePaths& paths) {
  std::vector<std::string> texts;
  texts.reserve(paths.Size());
  // The path texts are copied in index order.
  for (std::size_t i = 0; i < paths.Size(); ++i) texts.push_back(paths.Text(static_cast<std::uint32_t>(i)));
  m_tree = viewlogic::BuildLongNameTree(std::move(texts));

  // clear() deletes the items, and it may signal a selection change into Recolour; resetting first
  // keeps Recolour away from a deleted item.
  m_highlighted = nullptr;
  m_treeWidget->clear();
  // Children go into their parents before the top level reaches the view, so the view takes
  // the whole tree in one step.
  std::vector<QTreeWidgetItem*> items(m_tree.nodes.size());
  QList<QTreeWidgetItem*> topLevel;
  for (std::size_t i = 0; i < m_tree.nodes.size(); ++i) {
    const viewlogic::LongNameNode& node = m_tree.nodes[i];
    auto* item = new QTreeWidgetItem({QString::fromStdString(node.name)});
    item->setData(0, kNodeRole, static_cast<int>(i));
    items[i] = item;
    // items[parent] must already exist, so every node's parent comes before it in nodes; a
    // negative parent marks a top-level node.
    if (node.parent >= 0) {
      items[static_cast<std::size_t>(node.parent)]->addChild(item);
    } else {
      topLevel.append(item);
    }
  }
  // Icons and colours depend on childCount, so they are set only after every child has been
  // attached.
  for (QTreeWidgetItem* item : items) {
    SetImage(item);
    Colour(item, false);
  }
  m_treeWidget->addTopLevelItems(topLevel);
}

void TFilterName_Form::CentreOver(QWidget* owner) {
  // With no owner the dialog keeps its current position.
  if (!owner) return;
  // The client areas, not the frames: a frame is not known before the first show.
  const QRect area(owner->mapToGlobal(QPoint(0, 0)), owner->size());
  QRect client = geometry();
  client.moveCenter(area.center());
  setGeometry(client);
}

void TFilterName_Form::LayOutPanel() {
  const int width = m_panel->width();
  // For a panel 360 wide, the field runs from 5 with width 350, Cancel sits at x 275 (360-10-75),
  // and OK at x 190 (275-10-75).
  m_longnameEdit->setGeometry(kFieldLeft, kFieldTop, width - kFieldInset, kFieldHeight);
  m_cancel->setGeometry(width - kButtonGap - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
  m_ok->setGeometry(m_cancel->x() - kButtonGap - kButtonWidth, kButtonTop, kButtonWidth, kButtonHeight);
}

void TFilterName_Form::ShowLongName(QTreeWidgetItem* item) {
  if (!item) return;
  // The long name is looked up by the node index stored in the item, not by the item's text.
  m_longnameEdit->setText(QString::fromStdString(m_tree.LongName(item->data(0, kNodeRole).toInt())));
}

void TFilterName_Form::TakeCurrent() {
  QTreeWidgetItem* current = m_treeWidget->currentItem();
  // With no current item the result is empty, so OK then returns an empty string.
  m_result = current ? m_tree.LongName(current->data(0, kNodeRole).toInt()) : std::string();
}

void TFilterName_Form::SetImage(QTreeWidgetItem* item) {
  // Leaves get no icon.
  if (item->childCount() == 0) return;
  const auto image = item->isExpanded() ? viewlogic::TreeImage::OpenBit : viewlogic::TreeImage::ClosedBit;
  item->setIcon(0, TreeImageIcon(image));
}

void TFilterName_Form::Recolour() {
  QTreeWidgetItem* selected = nullptr;
  // While the tree lacks the focus, selected stays null, so the highlighted item goes back to its
  // normal colour.
  if (m_treeWidget->hasFocus()) {
    const QList<QTreeWidgetItem*> items = m_treeWidget->selectedItems();
    if (!items.isEmpty()) selected = items.front();
  }
  // No change: nothing is repainted.
  if (selected == m_highlighted) return;
  if (m_highlighted) Colour(m_highlighted, false);
  m_highlighted = selected;
  if (m_highlighted) Colour(m_highlighted, true);
}

void TFilterName_Form::Colour(QTreeWidgetItem* item, bool highlighted) {
  const bool parent = item->childCount() > 0;
  const QColor& colour =
      highlighted ? (parent ? kSelectedParentText : kSelectedLeafText) : (parent ? kParentText : kLeafText);
  item->setForeground(0, colour);
}

bool TFilterName_Form::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_panel && event->type() == QEvent::Resize) LayOutPanel();
  // The event still goes on to the base filter, so the tree and panel handle it as usual.
  if (watched == m_treeWidget && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) Recolour();
  return QDialog::eventFilter(watched, event);
}

}  // namespace ui
