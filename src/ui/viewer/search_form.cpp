/*
 * Builds and runs the non-modal search dialog of a result window. It passes the entered text and
 * options to a SearchDialogTarget and keeps the entered texts as a history in the registry.
 * ShowForTarget reads the history and opens the dialog centred on its owner. Each Find Next builds
 * a SearchRequest from the controls and lets the target mark and find hits, while m_state decides
 * when a mark pass is due. The target's calls may process events, so after each one the dialog
 * checks a QPointer to itself and the target's Closing flag. The history is written back on
 * reject, or when the window closes while the dialog is hidden.
 */
#include "ui/viewer/search_form.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <iterator>

#include "ui/services/help.h"
#include "ui/services/message_service.h"
#include "viewlogic/help_context.h"

namespace ui {

namespace {

// Request reads the first three column checks as parameter, value and description, and treats
// every check from this count on as an additional column.
constexpr int kFixedColumns = static_cast<int>(std::size(viewlogic::kSearchColumnEntries));

// The item can be checked but not selected.
QListWidgetItem* CheckItem(const QString& text, bool checked) {
  auto* item = new QListWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  return item;
}

}  // namespace

TSearch_Form::TSearch_Form(SearchDialogTarget& target, platform::Registry registry)
    : QDialog(&target.DialogOwner(),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_target(target),
      m_history(std::move(registry)) {
  setObjectName(QStringLiteral("Search_Form"));
  setWindowTitle(QString::fromUtf8(viewlogic::kSearchInitialCaption));
  BuildLayout();
}

void TSearch_Form::BuildLayout() {
  auto* layout = new QVBoxLayout(this);

  auto* searchFor = new QGroupBox(QStringLiteral("Search for"), this);
  auto* searchForLayout = new QVBoxLayout(searchFor);
  m_text = new QComboBox(searchFor);
  m_text->setObjectName(QStringLiteral("Search_ComboBox"));
  m_text->setEditable(true);
  // Return does not add the text to the list; the list changes only through ReadHistory and
  // WriteHistory.
  m_text->setInsertPolicy(QComboBox::NoInsert);
  m_text->setMinimumWidth(260);
  // A long history entry neither widens the dialog nor its list: the list elides it.
  m_text->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The list shows no images: no room for one, so the field keeps the text's height.
  m_text->setIconSize(QSize(0, 0));
  m_text->view()->setTextElideMode(Qt::ElideRight);
  // The history list opens as soon as the user types, and the text keeps the input focus.
  m_text->completer()->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  m_text->completer()->setCaseSensitivity(Qt::CaseSensitive);
  m_text->completer()->popup()->setTextElideMode(Qt::ElideRight);
  // The open list would take Return or the click on Find Next only to close itself.
  m_text->completer()->popup()->installEventFilter(this);
  searchForLayout->addWidget(m_text);
  layout->addWidget(searchFor);

  auto* options = new QGroupBox(QStringLiteral("Search Options"), this);
  auto* grid = new QGridLayout(options);
  grid->addWidget(new QLabel(QStringLiteral("Direction "), options), 0, 0);
  m_forward = new QRadioButton(QStringLiteral("Forward"), options);
  m_forward->setObjectName(QStringLiteral("Fore_RB"));
  m_forward->setChecked(true);
  m_backward = new QRadioButton(QStringLiteral("Backward"), options);
  m_backward->setObjectName(QStringLiteral("Back_RB"));
  grid->addWidget(m_forward, 0, 1);
  grid->addWidget(m_backward, 0, 2);

  grid->addWidget(new QLabel(QStringLiteral("Mark"), options), 1, 0);
  m_mark = new QCheckBox(QStringLiteral("Mark Result"), options);
  m_mark->setObjectName(QStringLiteral("Mark_CB"));
  m_clearBefore = new QCheckBox(QStringLiteral("Clear before"), options);
  m_clearBefore->setObjectName(QStringLiteral("ClearMark_CB"));
  // Clear before starts checked but disabled; ClearBeforeEnabled decides from Mark whether it may
  // be changed.
  m_clearBefore->setChecked(true);
  m_clearBefore->setEnabled(false);
  grid->addWidget(m_mark, 1, 1);
  grid->addWidget(m_clearBefore, 1, 2);

  grid->addWidget(new QLabel(QStringLiteral("Search in Column"), options), 2, 0, Qt::AlignTop);
  m_columns = new QListWidget(options);
  m_columns->setObjectName(QStringLiteral("Search_CLB"));
  for (const char* entry : viewlogic::kSearchColumnEntries)
    m_columns->addItem(CheckItem(QString::fromUtf8(entry), true));
  m_columns->setMaximumHeight(90);
  grid->addWidget(m_columns, 2, 1, 1, 2);

  grid->addWidget(new QLabel(QStringLiteral("Options"), options), 3, 0);
  m_longName = new QCheckBox(QStringLiteral("Longname"), options);
  m_longName->setObjectName(QStringLiteral("SubStr_CB"));
  grid->addWidget(m_longName, 3, 1);
  layout->addWidget(options);

  auto* buttons = new QHBoxLayout;
  m_getLongName = new QPushButton(QStringLiteral("Get Longname"), this);
  m_getLongName->setObjectName(QStringLiteral("Longname_BitBtn"));
  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_cancel->setObjectName(QStringLiteral("BitBtn1"));
  m_findNext = new QPushButton(QStringLiteral("Find Next"), this);
  m_findNext->setObjectName(QStringLiteral("Next_BitBtn"));
  m_findNext->setDefault(true);
  // Find Next stays off until a text change or ShowForTarget judges the text.
  m_findNext->setEnabled(false);
  buttons->addWidget(m_getLongName);
  buttons->addStretch();
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_findNext);
  layout->addLayout(buttons);

  auto* help = new QShortcut(QKeySequence::HelpContents, this);
  connect(help, &QShortcut::activated, this, [] { ShowHelpTopic(viewlogic::HelpContext::Search); });
  connect(m_text, &QComboBox::editTextChanged, this, &TSearch_Form::TextChanged);
  connect(m_columns, &QListWidget::itemChanged, this, &TSearch_Form::ColumnClicked);
  connect(m_mark, &QCheckBox::clicked, this, &TSearch_Form::MarkOrLongNameClicked);
  connect(m_longName, &QCheckBox::clicked, this, &TSearch_Form::MarkOrLongNameClicked);
  // Clear before changes no enabling; it only tells the search state an option changed.
  connect(m_clearBefore, &QCheckBox::clicked, this, [this] { m_state.OptionClicked(); });
  connect(m_findNext, &QPushButton::clicked, this, &TSearch_Form::FindNextClicked);
  connect(m_getLongName, &QPushButton::clicked, this, &TSearch_Form::GetLongNameClicked);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets the title from the target's slot index and notifies the target and the search state. It
// reads the history before judging the current text for Find Next. Placement is computed only when
// the dialog is hidden, so showing an open dialog again keeps its position.
void TSearch_Form::ShowForTarget() {
  m_target.SetDialogActive(true);
  setWindowTitle(QString::fromStdString(viewlogic::SearchCaption(m_target.SlotIndex())));
  m_target.SearchShown();
  m_state.Shown();
  m_clearBefore->setEnabled(viewlogic::ClearBeforeEnabled(m_mark->isChecked()));
  ReadHistory();
  const QString text = m_text->currentText();
  m_findNext->setEnabled(viewlogic::FindNextEnabledForText(text.toStdString()));
  m_text->setToolTip(text);
  if (!isVisible()) {
    adjustSize();
    const QRect owner = m_target.DialogOwner().frameGeometry();
    move(owner.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
  activateWindow();
  m_text->setFocus();
  m_text->lineEdit()->selectAll();
}

void TSearch_Form::SetAdditionalColumns(const std::vector<std::string>& titles) {
  // Signals are blocked so that rebuilding the list does not call ColumnClicked. With three fixed
  // columns and titles {"A", "B"}, the list ends with five items, the last two unchecked.
  const QSignalBlocker block(m_columns);
  while (m_columns->count() > kFixedColumns) delete m_columns->takeItem(m_columns->count() - 1);
  for (const std::string& title : titles) m_columns->addItem(CheckItem(QString::fromStdString(title), false));
}

// Drops the additional columns. A visible dialog is rejected, which writes the history and clears
// the dialog-active flag. A hidden one only writes the history.
void TSearch_Form::CloseForWindow() {
  {
    const QSignalBlocker block(m_columns);
    while (m_columns->count() > kFixedColumns) delete m_columns->takeItem(m_columns->count() - 1);
  }
  if (isVisible()) {
    reject();
    return;
  }
  WriteHistory();
}

viewlogic::SearchRequest TSearch_Form::Request() const {
  viewlogic::SearchRequest request;
  result::SearchQuery& query = request.query;
  query.text = m_text->currentText().toStdString();
  const std::vector<bool> checks = ColumnChecks();
  query.parameter = checks[0];
  query.value = checks[1];
  query.description = checks[2];
  // Everything past the fixed columns goes to `additional`, in list order.
  query.additional.assign(checks.begin() + kFixedColumns, checks.end());
  query.longName = m_longName->isChecked();
  request.backward = m_backward->isChecked();
  request.markResult = m_mark->isChecked();
  request.clearBefore = m_clearBefore->isChecked();
  return request;
}

// Returns the combo's list entries only; the edit text counts only if it is one of them.
std::vector<std::string> TSearch_Form::History() const {
  std::vector<std::string> list;
  for (int i = 0; i < m_text->count(); ++i) list.push_back(m_text->itemText(i).toStdString());
  return list;
}

std::vector<bool> TSearch_Form::ColumnChecks() const {
  std::vector<bool> checks;
  for (int i = 0; i < m_columns->count(); ++i) checks.push_back(m_columns->item(i)->checkState() == Qt::Checked);
  return checks;
}

// Find Next is judged here from the text alone, and in ColumnClicked from the columns alone.
void TSearch_Form::TextChanged(const QString& text) {
  m_findNext->setEnabled(viewlogic::FindNextEnabledForText(text.toStdString()));
  m_text->setToolTip(text);
}

void TSearch_Form::ColumnClicked() {
  m_state.OptionClicked();
  m_findNext->setEnabled(viewlogic::FindNextEnabledForColumns(ColumnChecks()));
}

void TSearch_Form::MarkOrLongNameClicked() {
  m_clearBefore->setEnabled(viewlogic::ClearBeforeEnabled(m_mark->isChecked()));
  m_state.MarkOrLongNameClicked(m_mark->isChecked());
}

void TSearch_Form::FindNextClicked() {
  // Find Next stays off while the search runs, so it cannot be started again while events are
  // processed.
  m_findNext->setEnabled(false);
  if (m_target.Closing()) return;
  // Each call below may pump events: this dialog goes when its window closes.
  QPointer<TSearch_Form> self(this);
  const viewlogic::SearchRequest request = Request();
  // The state decides whether this click needs a mark pass; an empty text is passed in for that
  // decision.
  if (m_state.TakeMarkPass(request.query.text.empty())) m_target.MarkHits(request);
  if (!self || m_target.Closing()) return;
  const viewlogic::SearchStep step = m_target.FindNext(request);
  if (!self || m_target.Closing()) return;
  if (!step.information.empty()) {
    // Out of the way while the box is up.
    hide();
    ShowInformation(this, QString::fromStdString(step.information));
    if (!self || m_target.Closing()) return;
    show();
    m_target.EndOfDataShown();
  }
  // A message that could not be built closes the window: Find Next stays off.
  if (!step.stopped) m_findNext->setEnabled(true);
  // The counts are refreshed and the dialog is marked active again after every completed search,
  // including one that showed information.
  m_target.RefreshCounts();
  m_target.SetDialogActive(true);
}

void TSearch_Form::GetLongNameClicked() {
  QPointer<TSearch_Form> self(this);
  // The modal dialog comes above; this one must not stay on top of it.
  const std::string name = m_target.ChooseLongName(this);
  if (!self) return;
  // An empty name leaves the text as it was. Find Next is judged again either way, since setting
  // the same text may emit no change.
  if (!name.empty()) m_text->setEditText(QString::fromStdString(name));
  TextChanged(m_text->currentText());
  // Back to the text, so that Return searches for it.
  m_text->setFocus();
}

// A failed read keeps the current list. Signals are blocked while the list is refilled, and the
// edit text is put back afterwards, so the typed text survives.
void TSearch_Form::ReadHistory() {
  const std::optional<std::vector<std::string>> stored = m_history.Read();
  if (!stored) return;
  const QString text = m_text->currentText();
  const QSignalBlocker block(m_text);
  m_text->clear();
  for (const std::string& entry : *stored) m_text->addItem(QString::fromStdString(entry));
  m_text->setEditText(text);
}

void TSearch_Form::WriteHistory() {
  // HistoryOnClose derives the list from the current entries and the edit text; the combo shows
  // that list before it is stored.
  const std::vector<std::string> list = viewlogic::HistoryOnClose(History(), m_text->currentText().toStdString());
  const QString text = m_text->currentText();
  {
    const QSignalBlocker block(m_text);
    m_text->clear();
    for (const std::string& entry : list) m_text->addItem(QString::fromStdString(entry));
    m_text->setEditText(text);
  }
  // A store that cannot be written costs the history, not the search.
  m_history.Write(list);
}

bool TSearch_Form::eventFilter(QObject* watched, QEvent* event) {
  QAbstractItemView* list = m_text->completer()->popup();
  // The filter acts only on the completer's list while it is open; everything else goes on to
  // QDialog.
  if (watched != list || !list->isVisible()) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
    // An entry chosen in the list is the text searched for.
    if (list->currentIndex().isValid()) m_text->setEditText(list->currentIndex().data().toString());
    list->hide();
    // The key is consumed even when Find Next is disabled, so Return never reaches the dialog's
    // default button through the list.
    if (m_findNext->isEnabled()) m_findNext->click();
    return true;
  }
  if (event->type() == QEvent::MouseButtonPress) {
    // The press counts only if it lands on Find Next, mapped from global coordinates into the
    // button.
    const QPointF at = static_cast<QMouseEvent*>(event)->globalPosition();
    if (!m_findNext->rect().contains(m_findNext->mapFromGlobal(at).toPoint()))
      return QDialog::eventFilter(watched, event);
    list->hide();
    if (m_findNext->isEnabled()) m_findNext->click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Cancel, Escape and the close box all end here.
void TSearch_Form::reject() {
  // The history is saved before the target learns the dialog is no longer active.
  WriteHistory();
  m_target.SetDialogActive(false);
  QDialog::reject();
}

}  // namespace ui
