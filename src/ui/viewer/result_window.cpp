#include "ui/viewer/result_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/app/process_flags.h"
#include "ui/controls/colours.h"
#include "ui/controls/fonts.h"
#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tree_delegate.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/statistic_form.h"
#include "ui/viewer/tree_view_sync.h"
#include "viewlogic/result/tree_colours.h"
#include "viewlogic/result/tree_font.h"

namespace ui {
namespace {

constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 350;
constexpr int kTreeMinimumHeight = 100;
constexpr int kMemoPointSize = 10;

QFont TreeFont(bool smallFont) {
  const viewlogic::TreeFontSpec fontChoice = viewlogic::TreeFontFor(smallFont);
  return FixedFont(fontChoice.pointSize);
}

}  // namespace

TDecoderResult_Form::TDecoderResult_Form(ResultWindowHost& host, const platform::ShellSettings& shell, QWidget* parent)
    : QMainWindow(parent), m_host(host) {
  // The window stands on its own: a parent only ties its lifetime, never its place.
  setWindowFlag(Qt::Window, true);
  setObjectName(QStringLiteral("DecoderResult_Form"));
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  setContextMenuPolicy(Qt::NoContextMenu);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(viewlogic::kTreeCream));
  setPalette(palette);
  setAutoFillBackground(true);

  // Steps 1 to 3: busy cleared, empty name paths (the document's), no filter slots yet.
  m_document = std::make_unique<result::ResultDocument>();
  m_document->SetProgress(&m_progressTexts);
  m_model = std::make_unique<ResultTreeModel>(*m_document);
  connect(m_model.get(), &ResultTreeModel::MessageBuildFailed, this, &TDecoderResult_Form::MessageBuildFailed);

  BuildCommands();
  BuildCentre();
  m_statusBar = new ResultStatusBar(this);
  setStatusBar(m_statusBar);
  connect(m_statusBar, &ResultStatusBar::DoubleClicked, this, &TDecoderResult_Form::ToggleRollUp);
  auto* rollUp = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_U), this);
  connect(rollUp, &QShortcut::activated, this, &TDecoderResult_Form::ToggleRollUp);

  m_closeTimer = new QTimer(this);
  m_closeTimer->setSingleShot(true);
  m_closeTimer->setInterval(kCloseTimerMs);
  connect(m_closeTimer, &QTimer::timeout, this, &TDecoderResult_Form::CloseTimerFired);

  // Step 4.
  SetDocumentState(false);
  // Step 5.
  m_display = platform::DisplaySettingsFrom(shell);
  m_model->SetImagesShown(m_display.images);
  SetSmallFont(m_display.smallFont);
  LayOutColumns();
  // Step 6: the window's own dialogs.
  m_statisticForm = new TStatistic_Form(this);
  // Step 7.
  m_filterBar->hide();
  MenuEntry(ResultCommand::FilterBar)->setChecked(false);
  Button(ResultCommand::AddInfo)->setEnabled(false);
  MenuEntry(ResultCommand::AddInfo)->setEnabled(false);
  RefreshCounts();
}

TDecoderResult_Form::~TDecoderResult_Form() {
  // The view lets go of the model before the model and its document go.
  if (m_tree) m_tree->setModel(nullptr);
  m_model.reset();
  m_document.reset();
}

void TDecoderResult_Form::BuildCentre() {
  auto* centre = new QWidget(this);
  centre->setObjectName(QStringLiteral("ResultCentre"));
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_filterBar = new FilterButtonBar(centre);
  column->addWidget(m_filterBar);
  BuildTree();
  m_tree->setParent(centre);
  column->addWidget(m_tree, 1);
  m_xmlMemo = new QPlainTextEdit(centre);
  m_xmlMemo->setObjectName(QStringLiteral("XML_Memo"));
  m_xmlMemo->setReadOnly(true);
  m_xmlMemo->setFont(FixedFont(kMemoPointSize));
  m_xmlMemo->hide();
  column->addWidget(m_xmlMemo, 1);
  setCentralWidget(centre);
  // The bottom dock site holds the tool windows; it takes no room while empty.
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
}

void TDecoderResult_Form::BuildTree() {
  m_tree = new QTreeView(this);
  m_tree->setObjectName(QStringLiteral("VST"));
  m_tree->setMinimumHeight(kTreeMinimumHeight);
  m_tree->setUniformRowHeights(true);
  m_tree->setRootIsDecorated(true);
  m_tree->setItemsExpandable(true);
  m_tree->setExpandsOnDoubleClick(true);
  m_tree->setAllColumnsShowFocus(true);
  // Focus and marks are drawn by the row colours, not by the tree's selection.
  m_tree->setSelectionMode(QAbstractItemView::NoSelection);
  QPalette palette = m_tree->palette();
  palette.setColor(QPalette::Base, ToQColor(viewlogic::kTreeCream));
  palette.setColor(QPalette::Window, ToQColor(viewlogic::kTreeCream));
  palette.setColor(QPalette::Text, ToQColor(viewlogic::kTreeNavy));
  m_tree->setPalette(palette);
  m_delegate = new ResultTreeDelegate(m_tree);
  m_tree->setItemDelegate(m_delegate);
  m_tree->setModel(m_model.get());
  TrackExpansion(*m_tree, *m_model);

  QHeaderView* header = m_tree->header();
  header->setObjectName(QStringLiteral("VSTHeader"));
  header->setFixedHeight(20);
  header->setSectionsMovable(true);
  header->setStretchLastSection(false);
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  BuildHeaderMenu();
  connect(header, &QHeaderView::customContextMenuRequested, this,
          [this](const QPoint& at) { m_headerMenu->popup(m_tree->header()->mapToGlobal(at)); });

  m_tree->installEventFilter(this);
  connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex&) { SelectionChanged(); });
  connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    if (!m_closing && m_model) m_model->SetFocusedNode(m_model->NodeFromIndex(current));
  });
}

void TDecoderResult_Form::SetSmallFont(bool smallFont) {
  m_display.smallFont = smallFont;
  const viewlogic::TreeFontSpec fontChoice = viewlogic::TreeFontFor(smallFont);
  m_delegate->SetRowHeight(fontChoice.rowHeight);
  m_tree->setFont(TreeFont(smallFont));
  if (m_model) m_model->SetSmallFont(smallFont);
  m_tree->viewport()->update();
}

void TDecoderResult_Form::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  // Loading shows boxes and pumps events: it runs once the window is on screen.
  QTimer::singleShot(0, this, [this] { ShowResult(); });
}

void TDecoderResult_Form::closeEvent(QCloseEvent* event) {
  if (m_formClosed) {
    event->accept();
    return;
  }
  // The close box asks the main window, which closes and frees this window.
  event->ignore();
  m_closing = true;
  m_host.HandleShellMessage(kCloseRequestMessage, kCloseRequestCode, m_slotIndex);
}

bool TDecoderResult_Form::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::ToolTip:
      AppFlags().dialogActive = true;
      break;
    case QEvent::HelpRequest:
      RunCommand(ResultCommand::Help);
      return true;
    default:
      break;
  }
  return QMainWindow::event(event);
}

void TDecoderResult_Form::BeginBusy() {
  m_busy = true;
  AppFlags().resultBusy = true;
  setEnabled(false);
}

void TDecoderResult_Form::EndBusy() {
  AppFlags().resultBusy = false;
  m_busy = false;
  setEnabled(true);
  PauseProcessing(200);
}

void TDecoderResult_Form::ShowProgressOver(int mode) {
  if (isVisible()) {
    ShowProgress(mode, this, x(), y(), height(), width());
    return;
  }
  QWidget* main = m_host.MainWindow();
  if (!main) main = this;
  ShowProgress(mode, main, main->x(), main->y(), main->height(), main->width());
}

void TDecoderResult_Form::CloseResultForm() {
  if (m_formClosed) return;
  m_formClosed = true;
  m_closing = true;
  // 1.
  BeginBusy();
  ShowProgressOver(1);
  // 2. The view forgets the rows before the nodes go.
  m_tree->hide();
  m_tree->setModel(nullptr);
  m_model.reset();
  QCoreApplication::processEvents();
  // 3. and 4. No tool windows with dock timers yet; the close timer stops.
  m_closeTimer->stop();
  QCoreApplication::processEvents();
  // 5. to 7. The window's own dialogs.
  if (m_statisticForm) {
    m_statisticForm->close();
    delete m_statisticForm;
    m_statisticForm = nullptr;
    QCoreApplication::processEvents();
  }
  // 8. The DOM with its name paths and column definitions.
  m_document.reset();
  m_loaded = false;
  m_headerMenu->clear();
  m_headerEntries = {};
  // 9.
  if (m_mode != platform::ModeInfo) m_host.ReleaseResultSlot(m_slotIndex);
  // 10.
  EndBusy();
  CloseProgress();
}

void TDecoderResult_Form::ExitClicked() {
  CloseResultForm();
  close();
  deleteLater();
}

void TDecoderResult_Form::CloseTimerFired() {
  m_closeTimer->stop();
  ExitClicked();
}

void TDecoderResult_Form::ToggleRollUp() {
  if (!m_rolledUp) {
    m_rolledUp = true;
    m_rolledHeight = height();
    for (QMenu* menu : m_menus) menu->menuAction()->setVisible(false);
    setMinimumHeight(0);
    m_tree->setMinimumHeight(0);
    centralWidget()->hide();
    m_toolBar->hide();
    m_statusBar->hide();
    resize(width(), 0);
    return;
  }
  m_rolledUp = false;
  setMinimumHeight(kMinimumHeight);
  m_tree->setMinimumHeight(kTreeMinimumHeight);
  for (QMenu* menu : m_menus) menu->menuAction()->setVisible(true);
  centralWidget()->show();
  m_toolBar->show();
  m_statusBar->show();
  resize(width(), m_rolledHeight);
}

}  // namespace ui
