/*
 * Implements the filter dialog. BuildLayout creates the toolbar, the filter tabs, one shared page
 * with the criterion tabs and the pattern field, the options and the definitions list, then wires
 * every control. Prepare sets DialogActive, picks the start filter, rebuilds the criterion tabs
 * from slot 0 and calls ShowData. ShowData copies the chosen criterion into the controls under
 * signal blockers and refreshes the tab colours and the definitions. The edit handlers write
 * straight into the target's FilterSet; the two tab indexes are the only cursor, so every handler
 * reads them again.
 */
#include "ui/viewer/filter_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

#include "ui/controls/colours.h"
#include "ui/controls/tool_icons.h"
#include "ui/services/help.h"
#include "ui/services/shell_context.h"
#include "viewlogic/help_context.h"
#include "viewlogic/result/filter_dialog_rules.h"

namespace ui {

namespace {

// A tool window with only a title and a close button; the dialog has no parent, so these flags
// alone decide its frame.
constexpr Qt::WindowFlags kToolFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
constexpr auto kFilterDialogHelp = viewlogic::HelpContext::FilterDialog;
constexpr int kCriterionTabWidth = 80;
const QString kFileFilter = QStringLiteral("Filter Ini (Filter*.ini);;All (*)");
const QString kConfirmation = QStringLiteral("Confirmation");

// Criterion tabs are all equally wide, whatever their names, and the names stay centred.
class CriterionTabBar : public QTabBar {
 public:
  using QTabBar::QTabBar;

 protected:
  // Keeps Qt's height but gives every tab a width of kCriterionTabWidth pixels.
  QSize tabSizeHint(int index) const override {
    QSize size = QTabBar::tabSizeHint(index);
    size.setWidth(kCriterionTabWidth);
    return size;
  }
};

// Returns the tool button the toolbar made for a new action; callers connect to that action
// through the button's defaultAction.
QToolButton* ToolBarButton(QToolBar* bar, const char* name, const QString& caption, const QIcon& icon) {
  QAction* action = bar->addAction(icon, caption);
  action->setToolTip(caption);
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
  button->setObjectName(name);
  return button;
}

QString FromStd(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

TFilter_Form::TFilter_Form(ShellContext& shell, QWidget* owner, FilterDialogTarget& target)
    : QDialog(nullptr, kToolFlags), m_shell(shell), m_owner(owner), m_target(target) {
  setObjectName(QStringLiteral("Filter_Form"));
  setWindowTitle(QString::fromUtf8(viewlogic::kFilterDialogInitialCaption));
  BuildLayout();
  // Starts at the size the layout asks for without criterion tabs; Prepare grows the dialog once
  // they exist.
  resize(sizeHint());
}

void TFilter_Form::BuildLayout() {
  auto* layout = new QVBoxLayout(this);

  auto* toolBar = new QToolBar(this);
  toolBar->setObjectName(QStringLiteral("Filter_ToolBar"));
  toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  m_load = ToolBarButton(toolBar, "Open_TB", QStringLiteral("Load Filter"), ToolIcon(ToolIconId::Folder));
  m_save = ToolBarButton(toolBar, "Save_TB", QStringLiteral("Save Filter"), ToolIcon(ToolIconId::Save));
  toolBar->addSeparator();
  m_longName =
      ToolBarButton(toolBar, "LongName_TB", QStringLiteral("Parameter Longname"), ToolIcon(ToolIconId::LongName));
  m_reset = ToolBarButton(toolBar, "Clear_TB", QStringLiteral("Reset All"), ToolIcon(ToolIconId::Clear));
  layout->addWidget(toolBar);

  m_filterTabs = new QTabBar(this);
  m_filterTabs->setObjectName(QStringLiteral("Filter_TabControl"));
  m_filterTabs->setExpanding(false);
  // One tab per filter slot, result::kFilterCount in all.
  for (int n = 0; n < result::kFilterCount; ++n) m_filterTabs->addTab(FromStd(viewlogic::FilterTabLabel(n)));
  layout->addWidget(m_filterTabs);

  // The page under the filter tabs is the same for every filter: only its data changes.
  auto* page = new QFrame(this);
  page->setFrameShape(QFrame::StyledPanel);
  auto* pageLayout = new QVBoxLayout(page);
  m_criterionTabs = new CriterionTabBar(page);
  m_criterionTabs->setObjectName(QStringLiteral("Add_TabControl"));
  m_criterionTabs->setDocumentMode(true);
  m_criterionTabs->setDrawBase(false);
  m_criterionTabs->setExpanding(false);
  m_criterionTabs->setElideMode(Qt::ElideRight);
  m_criterionTabs->setUsesScrollButtons(true);
  // Flat buttons with narrow padding, so that "Description" fits the 80-pixel tab whole;
  // the chosen one is drawn pressed.
  m_criterionTabs->setStyleSheet(
      QStringLiteral("QTabBar::tab { padding: 3px 2px; min-width: 0px; border: 1px solid transparent; }"
                     "QTabBar::tab:selected { background: palette(midlight); border: 1px solid palette(dark); }"));
  pageLayout->addWidget(m_criterionTabs);
  auto* filterGroup = new QGroupBox(QStringLiteral("Filter"), page);
  auto* filterLayout = new QVBoxLayout(filterGroup);
  m_pattern = new QLineEdit(filterGroup);
  m_pattern->setObjectName(QStringLiteral("Filter_Edit"));
  filterLayout->addWidget(m_pattern);
  pageLayout->addWidget(filterGroup);
  layout->addWidget(page);

  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* optionsLayout = new QGridLayout(options);
  m_notFilter = new QCheckBox(QStringLiteral("Not Filter"), options);
  m_notFilter->setObjectName(QStringLiteral("notFilter_CB"));
  optionsLayout->addWidget(m_notFilter, 0, 0);
  auto* linkLabel = new QLabel(QStringLiteral("Param/Value Conditions"), options);
  optionsLayout->addWidget(linkLabel, 0, 1, Qt::AlignRight);
  m_link = new QComboBox(options);
  m_link->setObjectName(QStringLiteral("Check_ComboBox"));
  // The combo index equals the FilterLink value: LinkChosen and ShowData cast directly between
  // them.
  for (const char* entry : viewlogic::kFilterLinkEntries) m_link->addItem(QString::fromUtf8(entry));
  linkLabel->setBuddy(m_link);
  optionsLayout->addWidget(m_link, 0, 2);
  layout->addWidget(options);

  auto* definitions = new QGroupBox(QStringLiteral("Current Filter Definitions"), this);
  auto* definitionsLayout = new QVBoxLayout(definitions);
  m_definitions = new QTreeWidget(definitions);
  m_definitions->setObjectName(QStringLiteral("Definition_LB"));
  m_definitions->setColumnCount(2);
  m_definitions->setHeaderHidden(true);
  m_definitions->setRootIsDecorated(false);
  m_definitions->setSelectionMode(QAbstractItemView::SingleSelection);
  m_definitions->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  m_definitions->header()->setStretchLastSection(true);
  m_definitions->setMinimumHeight(110);
  definitionsLayout->addWidget(m_definitions);
  layout->addWidget(definitions);

  auto* buttons = new QHBoxLayout;
  m_ok = new QPushButton(QStringLiteral("OK"), this);
  m_ok->setObjectName(QStringLiteral("OK_BitBtn"));
  m_ok->setDefault(true);
  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("Cancel_BitBtn"));
  m_help = new QPushButton(QStringLiteral("Help"), this);
  m_help->setObjectName(QStringLiteral("Help_BitBtn"));
  buttons->addStretch();
  buttons->addWidget(m_ok);
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_help);
  layout->addLayout(buttons);

  auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
  // F1 and the Help button open the same topic through the shell.
  connect(helpKey, &QShortcut::activated, this, [this] { m_shell.ShowHelpTopic(kFilterDialogHelp); });
  connect(m_help, &QPushButton::clicked, this, [this] { m_shell.ShowHelpTopic(kFilterDialogHelp); });
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_load->defaultAction(), &QAction::triggered, this, &TFilter_Form::LoadClicked);
  connect(m_save->defaultAction(), &QAction::triggered, this, &TFilter_Form::SaveClicked);
  connect(m_longName->defaultAction(), &QAction::triggered, this, &TFilter_Form::LongNameClicked);
  connect(m_reset->defaultAction(), &QAction::triggered, this, &TFilter_Form::ResetClicked);
  // Switching either tab bar reloads the controls; code that sets a tab itself blocks these
  // signals and calls ShowData once.
  connect(m_filterTabs, &QTabBar::currentChanged, this, [this] { ShowData(); });
  connect(m_criterionTabs, &QTabBar::currentChanged, this, [this] { ShowData(); });
  // The tooltip follows the text so that a long pattern can be read in full.
  connect(m_pattern, &QLineEdit::textChanged, m_pattern, &QLineEdit::setToolTip);
  connect(m_pattern, &QLineEdit::textChanged, this, &TFilter_Form::PatternEdited);
  connect(m_notFilter, &QCheckBox::toggled, this, &TFilter_Form::NotFilterToggled);
  connect(m_link, &QComboBox::currentIndexChanged, this, &TFilter_Form::LinkChosen);
  connect(m_definitions, &QTreeWidget::itemClicked, this, &TFilter_Form::DefinitionClicked);
}

// Prepare must come first, because exec returns only once the dialog has closed.
void TFilter_Form::Execute() {
  Prepare();
  exec();
}

void TFilter_Form::Prepare() {
  m_target.SetDialogActive(true);
  int& start = m_target.FilterStartTab();
  // Passes the stored start tab through the view logic and writes the result back into the
  // program-wide value.
  start = viewlogic::FilterStartTab(start);
  // The names may have changed since the last show, and the criterion tab starts at the first anyway.
  BuildCriteria();
  {
    // Blocked so that setting both tabs does not run ShowData for each change; it runs once below.
    const QSignalBlocker blockFilters(m_filterTabs);
    const QSignalBlocker blockCriteria(m_criterionTabs);
    m_filterTabs->setCurrentIndex(start);
    m_criterionTabs->setCurrentIndex(0);
  }
  ShowData();
  // New criterion tabs need room the dialog did not have when it was made.
  layout()->activate();
  resize(size().expandedTo(sizeHint()));
  // m_owner is a QPointer, so an owner deleted since construction is skipped and the dialog is not
  // moved.
  if (m_owner) {
    // The client areas, not the frames: a frame is not known before the first show.
    QRect area = geometry();
    // Centres the dialog's client rectangle on the owner's client rectangle in global coordinates.
    area.moveCenter(QRect(m_owner->mapToGlobal(QPoint(0, 0)), m_owner->size()).center());
    setGeometry(area);
  }
}

result::FilterFileStatus TFilter_Form::ReadFile() {
  // The caption names the file only when there is one; the read happens either way and its status
  // goes back to the caller.
  if (!m_fileName.empty()) setWindowTitle(FromStd(viewlogic::FilterDialogCaption(m_fileName)));
  return result::ReadFilterFile(m_fileName, m_target.Filters());
}

// Rebuilds first, so ShowData never reads a tab index past the new criteria list.
void TFilter_Form::CriteriaChanged() {
  BuildCriteria();
  ShowData();
}

void TFilter_Form::BuildCriteria() {
  // Tabs and rows are built from slot 0's criteria only; ShowData and the handlers check the index
  // against the current slot's own list.
  const std::vector<result::Criterion>& criteria = m_target.Filters().Slot(0).criteria;
  {
    const QSignalBlocker block(m_criterionTabs);
    // Kept before the tabs are removed, so the same criterion stays chosen when it still exists,
    // else the first.
    const int current = m_criterionTabs->currentIndex();
    while (m_criterionTabs->count() > 0) m_criterionTabs->removeTab(m_criterionTabs->count() - 1);
    for (const result::Criterion& criterion : criteria) m_criterionTabs->addTab(FromStd(criterion.name));
    // Example: with current index 2 and two new criteria, the index is out of range and becomes 0.
    m_criterionTabs->setCurrentIndex(current >= 0 && current < m_criterionTabs->count() ? current : 0);
  }
  // A bar that was empty when the dialog was laid out asked for no height: it does now.
  m_criterionTabs->setMinimumHeight(m_criterionTabs->sizeHint().height());
  // One unchecked, non-editable row per criterion; UpdateDefinitions fills in the text and the
  // check later.
  m_definitions->clear();
  for (std::size_t k = 0; k < criteria.size(); ++k) {
    auto* item = new QTreeWidgetItem(m_definitions);
    // The check only shows whether the criterion has a pattern: the user cannot change it.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(0, Qt::Unchecked);
  }
}

// Clamped to a valid slot, so -1 from an unset bar becomes 0.
int TFilter_Form::FilterIndex() const {
  return std::clamp(m_filterTabs->currentIndex(), 0, result::kFilterCount - 1);
}

// -1, meaning no criterion tabs, becomes 0; callers still compare the result with the criteria
// count.
std::size_t TFilter_Form::CriterionIndex() const {
  return static_cast<std::size_t>(std::max(m_criterionTabs->currentIndex(), 0));
}

result::FilterSlot& TFilter_Form::CurrentSlot() {
  return m_target.Filters().Slot(FilterIndex());
}

// Signals blocked so that ShowData runs once, not twice.
void TFilter_Form::ShowFilter(int n) {
  {
    const QSignalBlocker block(m_filterTabs);
    m_filterTabs->setCurrentIndex(n);
  }
  ShowData();
}

void TFilter_Form::ShowData() {
  result::FilterSlot& slot = CurrentSlot();
  const std::size_t k = CriterionIndex();
  // Without a criterion at this index, for example when there are no criterion tabs, the controls
  // keep what they showed.
  if (k >= slot.criteria.size()) return;
  const result::Criterion& criterion = slot.criteria[k];
  {
    // Blocked so that loading the values does not run the edit handlers, which would write them
    // back.
    const QSignalBlocker blockPattern(m_pattern);
    const QSignalBlocker blockNot(m_notFilter);
    const QSignalBlocker blockLink(m_link);
    m_pattern->setText(FromStd(criterion.pattern));
    m_pattern->setToolTip(m_pattern->text());
    m_notFilter->setChecked(criterion.negated);
    m_link->setCurrentIndex(static_cast<int>(slot.link));
  }
  // Refreshes the slot's defined state before RedrawTabs reads it.
  slot.RecomputeDefined();
  // The long-name picker is offered only on the Param criterion tab.
  m_longName->defaultAction()->setEnabled(k == static_cast<std::size_t>(result::CriterionIndex::Param));
  UpdateLinkEnabled();
  RedrawTabs();
  UpdateDefinitions();
  m_pattern->setFocus();
}

void TFilter_Form::RedrawTabs() {
  const result::FilterSet& filters = m_target.Filters();
  const int n = FilterIndex();
  for (int i = 0; i < m_filterTabs->count(); ++i)
    m_filterTabs->setTabTextColor(i, ToQColor(viewlogic::FilterTabColour(filters.Slot(i).defined, i == n)));
  const std::vector<result::Criterion>& criteria = filters.Slot(n).criteria;
  const int k = m_criterionTabs->currentIndex();
  // Bounded by both counts, since the tabs come from slot 0 while the criteria come from slot n.
  const int count = std::min(m_criterionTabs->count(), static_cast<int>(criteria.size()));
  for (int i = 0; i < count; ++i) {
    const bool inUse = !criteria[static_cast<std::size_t>(i)].pattern.empty();
    m_criterionTabs->setTabTextColor(i, ToQColor(viewlogic::FilterTabColour(inUse, i == k)));
  }
}

void TFilter_Form::UpdateDefinitions() {
  const std::vector<result::Criterion>& criteria = CurrentSlot().criteria;
  // Bounded for the same reason: the rows were built from slot 0, the criteria come from the
  // current slot.
  const int count = std::min(m_definitions->topLevelItemCount(), static_cast<int>(criteria.size()));
  for (int row = 0; row < count; ++row) {
    const result::Criterion& criterion = criteria[static_cast<std::size_t>(row)];
    QTreeWidgetItem* item = m_definitions->topLevelItem(row);
    item->setText(0, FromStd(viewlogic::DefinitionCaption(static_cast<std::size_t>(row), criterion.name)));
    item->setText(1, FromStd(viewlogic::DefinitionPattern(criterion)));
    item->setCheckState(0, criterion.pattern.empty() ? Qt::Unchecked : Qt::Checked);
  }
  // The selected row follows the criterion tab, so that Reset All comes back to it.
  QTreeWidgetItem* current = m_definitions->topLevelItem(m_criterionTabs->currentIndex());
  if (current && m_definitions->currentItem() != current) m_definitions->setCurrentItem(current);
}

void TFilter_Form::UpdateLinkEnabled() {
  m_link->setEnabled(viewlogic::FilterLinkEnabled(CurrentSlot()));
}

void TFilter_Form::PatternEdited(const QString& text) {
  const int n = FilterIndex();
  const std::size_t k = CriterionIndex();
  result::FilterSet& filters = m_target.Filters();
  // Nothing to edit when the current criterion does not exist.
  if (k >= filters.Slot(n).criteria.size()) return;
  const std::string typed = text.toStdString();
  // SetPattern may keep less than was typed; the kept pattern is read back below.
  filters.SetPattern(n, k, typed);
  const std::string& kept = filters.Slot(n).criteria[k].pattern;
  // Only the lengths are compared, so a kept pattern as long as the typed text is not written back
  // into the field.
  if (kept.size() != typed.size()) {
    // The field holds no more than the filter keeps.
    const QSignalBlocker block(m_pattern);
    m_pattern->setText(FromStd(kept));
    m_pattern->setToolTip(m_pattern->text());
  }
  // The link state, the tabs and the definitions follow the pattern as it is kept.
  UpdateLinkEnabled();
  RedrawTabs();
  UpdateDefinitions();
}

void TFilter_Form::NotFilterToggled(bool on) {
  result::FilterSlot& slot = CurrentSlot();
  const std::size_t k = CriterionIndex();
  if (k >= slot.criteria.size()) return;
  slot.criteria[k].negated = on;
  UpdateDefinitions();
}

void TFilter_Form::LinkChosen(int index) {
  // -1 comes from a combo with no current item and is ignored.
  if (index < 0) return;
  CurrentSlot().link = static_cast<result::FilterLink>(index);
}

void TFilter_Form::DefinitionClicked() {
  const int row = m_definitions->indexOfTopLevelItem(m_definitions->currentItem());
  // Selecting a row selects the matching criterion tab, whose currentChanged signal then reloads
  // the controls.
  if (row >= 0 && row < m_criterionTabs->count()) m_criterionTabs->setCurrentIndex(row);
}

void TFilter_Form::LongNameClicked() {
  // ChooseLongName may run another dialog with its own event loop; the QPointer tells whether this
  // dialog was deleted meanwhile.
  QPointer<TFilter_Form> self(this);
  const std::string name = m_target.ChooseLongName(this);
  if (!self) return;
  // Setting the text fires textChanged, so PatternEdited stores the chosen name just like typed
  // text.
  if (!name.empty()) m_pattern->setText(FromStd(name));
  m_pattern->setFocus();
}

void TFilter_Form::LoadClicked() {
  // Offers to save first only when some filter is defined; loading continues whether the save was
  // done or cancelled.
  if (m_target.Filters().DefinedCount() > 0 &&
      m_shell.Messages().Show(this, QStringLiteral("Do you want to save the defined filters ?"), kConfirmation,
                              MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes) {
    SaveClicked();
  }
  const std::optional<QString> chosen =
      m_shell.FileDialogs().OpenFile(this, QStringLiteral("Load Filter"), FromStd(m_fileName), kFileFilter);
  if (!chosen) return;
  m_fileName = chosen->toStdString();
  const result::FilterFileStatus status = ReadFile();
  // Only these two statuses are reported; after any read the dialog returns to filter 0.
  if (status == result::FilterFileStatus::Unreadable || status == result::FilterFileStatus::NoDefinitions)
    m_shell.ShowError(this, FromStd(result::FilterFileMessage(status, m_fileName)));
  ShowFilter(0);
}

void TFilter_Form::SaveClicked() {
  const std::optional<QString> chosen =
      m_shell.FileDialogs().SaveFile(this, QStringLiteral("Save Filter"), FromStd(m_fileName), kFileFilter);
  if (!chosen) return;
  // The chosen name passes through FilterFileNameForSave before the file is written.
  const std::string path = result::FilterFileNameForSave(chosen->toStdString());
  if (!result::WriteFilterFile(path, m_target.Filters()))
    m_shell.ShowError(this, QStringLiteral("Filter file could not be written !"));
}

void TFilter_Form::ResetClicked() {
  if (m_shell.Messages().Show(this, QStringLiteral("All defined filters will be cleared ! Are you sure ?"),
                              kConfirmation, MessageIcon::Question, MessageButtons::OkCancel) == MessageAnswer::Ok) {
    // Cancelling keeps the filters, but the dialog still returns to filter 0 below.
    m_target.Filters().ResetFilters();
  }
  // The selected definitions row is read before the tabs move, so the same criterion tab comes
  // back afterwards.
  const int row = m_definitions->indexOfTopLevelItem(m_definitions->currentItem());
  {
    const QSignalBlocker blockFilters(m_filterTabs);
    const QSignalBlocker blockCriteria(m_criterionTabs);
    m_filterTabs->setCurrentIndex(0);
    if (row >= 0 && row < m_criterionTabs->count()) m_criterionTabs->setCurrentIndex(row);
  }
  ShowData();
}

void TFilter_Form::hideEvent(QHideEvent* event) {
  // A minimised owner hides the dialog too, without closing it.
  if (!event->spontaneous()) m_target.SetDialogActive(false);
  QDialog::hideEvent(event);
}

}  // namespace ui
