#include "ui/viewer/result_window.h"
#include "ui/viewer/result_columns.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_dialog_targets.h"
#include "ui/viewer/result_filter_controls.h"
#include "ui/viewer/result_node_commands.h"
#include "ui/viewer/result_tool_windows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include "ui/controls/large_text_view.h"

#include "ui/controls/colours.h"
#include "ui/controls/fonts.h"
#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tree_delegate.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_tree_view.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/result_window_scopes.h"
#include "ui/viewer/statistic_form.h"
#include "ui/viewer/tree_view_sync.h"
#include "viewlogic/palette.h"
#include "viewlogic/result/tree_font.h"

namespace ui {
namespace {

constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 350;
constexpr int kTreeMinimumHeight = 100;
constexpr int kMemoPointSize = 10;
constexpr int kRollUpBarHeight = 20;
// Delay of the close timer that closes a window whose document was not accepted.
constexpr int kCloseTimerMs = 100;

}  // namespace

TDecoderResult_Form::TDecoderResult_Form(ResultWindowHost& host, const platform::ShellSettings& shell, QWidget* parent)
    : QMainWindow(parent),
      m_host(host),
      m_shell(host.Shell()),
      m_presenter(m_shell.Flags()),
      m_progressTexts(m_shell.Progress()) {
  // The window stands on its own: a parent only ties its lifetime, never its place.
  setWindowFlag(Qt::Window, true);
  setObjectName(QStringLiteral("DecoderResult_Form"));
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  // The size the load gives it, from the start: the window manager's answer to a later
  // resize would only arrive after the first, blocking parse of the document.
  resize(kShownWidth, kShownHeight);
  setContextMenuPolicy(Qt::NoContextMenu);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, ToQColor(viewlogic::palette::kCream));
  setPalette(palette);
  setAutoFillBackground(true);

  result::ResultDocument& document = *m_presenter.Document();
  document.SetProgress(&m_progressTexts);
  m_progressTexts.SetCancelQuery([this] { return m_presenter.CancelRequested(); });
  m_model = std::make_unique<ResultTreeModel>(m_presenter.Rows(), m_presenter.Selection());
  m_model->SetBuildRequest([this](result::NodeId message) {
    if (!m_presenter.Closing()) m_presenter.Rows().BuildMessage(message);
  });
  connect(m_model.get(), &ResultTreeModel::MessageBuildFailed, this, &TDecoderResult_Form::MessageBuildFailed);

  m_dialogs = std::make_unique<ResultDialogTargets>(*this, m_presenter, m_host);
  m_commands = std::make_unique<ResultCommandBar>(*this, [this](ResultCommand command) { RunCommand(command); });
  m_nodeCommands = std::make_unique<ResultNodeCommands>(*this, m_presenter, m_shell, m_host, *m_commands);
  BuildCentre();
  // Ctrl+C copies the node only from the tree: the text views and tool windows keep
  // their own copy of what they show.
  QAction* copyHex = m_commands->MenuEntry(ResultCommand::CopyHex);
  copyHex->setShortcutContext(Qt::WidgetShortcut);
  m_tree->addAction(copyHex);
  m_statusBar = new ResultStatusBar(this);
  setStatusBar(m_statusBar);
  connect(m_statusBar, &ResultStatusBar::DoubleClicked, this, &TDecoderResult_Form::ToggleRollUp);
  auto* rollUp = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_U), this);
  connect(rollUp, &QShortcut::activated, this, &TDecoderResult_Form::ToggleRollUp);
  // X11 sends no help request for F1: the key is a shortcut of the window.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] {
    if (!m_presenter.Closing()) m_shell.ShowHelpTopic(m_tools->FocusedHelpTopic());
  });

  m_closeTimer = new QTimer(this);
  m_closeTimer->setSingleShot(true);
  m_closeTimer->setInterval(kCloseTimerMs);
  connect(m_closeTimer, &QTimer::timeout, this, &TDecoderResult_Form::CloseTimerFired);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) ApplicationActivated();
  });

  // The tool windows exist, hidden and floating, before the first document state.
  m_tools = std::make_unique<ResultToolWindows>(*this, m_presenter, *m_commands);
  SetDocumentState(false);
  // The creation-time settings; the main window's hand-over follows.
  m_presenter.Display() = platform::DisplaySettingsFrom(shell);
  m_model->SetImagesShown(m_presenter.Display().images);
  SetSmallFont(m_presenter.Display().smallFont);
  m_columns->LayOutColumns();
  // The window's own dialogs.
  m_statisticForm = new TStatistic_Form(m_shell.Flags(), this);
  m_filters->FilterButtons()->hide();
  m_commands->MenuEntry(ResultCommand::FilterBar)->setChecked(false);
  m_commands->Button(ResultCommand::AddInfo)->setEnabled(false);
  m_commands->MenuEntry(ResultCommand::AddInfo)->setEnabled(false);
  RefreshCounts();
}

TDecoderResult_Form::~TDecoderResult_Form() {
  Q_ASSERT(m_presenter.FrameDepth() == 0);
  // The view lets go of the model before the model and its document go.
  if (m_tree) m_tree->setModel(nullptr);
  m_model.reset();
}

void TDecoderResult_Form::BuildCentre() {
  auto* centre = new QWidget(this);
  centre->setObjectName(QStringLiteral("ResultCentre"));
  auto* column = new QVBoxLayout(centre);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* filterBar = new FilterButtonBar(centre);
  column->addWidget(filterBar);
  m_filters = std::make_unique<ResultFilterControls>(*this, m_presenter, m_host, *m_commands, *filterBar);
  BuildTree();
  m_tree->setParent(centre);
  column->addWidget(m_tree, 1);
  m_xmlText = new LargeTextView(centre);
  m_xmlText->setObjectName(QStringLiteral("XML_Memo"));
  m_xmlText->setFont(FixedFont(kMemoPointSize));
  m_xmlText->hide();
  column->addWidget(m_xmlText, 1);
  BuildRollUpBar();
  column->addWidget(m_rollUpBar);
  setCentralWidget(centre);
  // The bottom dock site holds the tool windows; it takes no room while empty.
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
}

void TDecoderResult_Form::BuildRollUpBar() {
  // While rolled up only this bar stays below the caption, so the way back is in sight.
  auto* bar = new QToolButton(this);
  bar->setObjectName(QStringLiteral("RollUpBar"));
  bar->setText(QStringLiteral("Rolled up \u2013 click (or Ctrl+U) to unroll"));
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->setAutoRaise(true);
  bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  bar->setFixedHeight(kRollUpBarHeight);
  bar->setFocusPolicy(Qt::NoFocus);
  connect(bar, &QToolButton::clicked, this, &TDecoderResult_Form::ToggleRollUp);
  bar->hide();
  m_rollUpBar = bar;
}

void TDecoderResult_Form::BuildTree() {
  m_tree = new ResultTreeView(this);
  m_tree->setObjectName(QStringLiteral("VST"));
  m_tree->setMinimumHeight(kTreeMinimumHeight);
  m_tree->setUniformRowHeights(true);
  m_tree->setRootIsDecorated(true);
  m_tree->setItemsExpandable(true);
  m_tree->setExpandsOnDoubleClick(true);
  m_tree->setAllColumnsShowFocus(false);
  // Focus and marks are drawn by the row colours, not by the tree's selection.
  m_tree->setSelectionMode(QAbstractItemView::NoSelection);
  QPalette palette = m_tree->palette();
  palette.setColor(QPalette::Base, ToQColor(viewlogic::palette::kCream));
  palette.setColor(QPalette::Window, ToQColor(viewlogic::palette::kCream));
  palette.setColor(QPalette::Text, ToQColor(viewlogic::palette::kNavy));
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
  m_columns = std::make_unique<ResultColumns>(*this, *m_tree, m_presenter, m_host, *m_commands);

  m_tree->installEventFilter(this);
  connect(static_cast<ResultTreeView*>(m_tree), &ResultTreeView::RightButtonPressed, this,
          &TDecoderResult_Form::ToggleMarkAt);
  // A click on the current row changes no index but still runs the selection handling.
  connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex& index) {
    if (index == m_tree->currentIndex()) SelectionChanged();
  });
  // Keys, type-ahead and clicks all move the current index: each move runs the selection handling.
  connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TDecoderResult_Form::CurrentIndexChanged);
}

void TDecoderResult_Form::SetSmallFont(bool smallFont) {
  m_presenter.Display().smallFont = smallFont;
  m_delegate->SetRowHeight(viewlogic::TreeFontFor(smallFont).rowHeight);
  m_tree->setFont(TreeFont(smallFont));
  if (m_model) m_model->SetSmallFont(smallFont);
  m_tree->viewport()->update();
}

void TDecoderResult_Form::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (m_shown) return;
  m_shown = true;
  // Loading shows boxes and pumps events: it runs once the window is on screen.
  QTimer::singleShot(0, this, [this] {
    if (m_presenter.Closing()) return;
    const Frame frame(*this);
    ShowResult();
  });
}

bool TDecoderResult_Form::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::ToolTip:
      m_shell.Flags().dialogActive = true;
      break;
    case QEvent::HelpRequest:
      RunCommand(ResultCommand::Help);
      return true;
    default:
      break;
  }
  return QMainWindow::event(event);
}

void TDecoderResult_Form::ShowProgressOver(viewlogic::ProgressMode mode) {
  if (isVisible()) {
    m_shell.Progress().Show(mode, this, x(), y(), height(), width());
    return;
  }
  QWidget* main = m_host.MainWindow();
  if (!main) main = this;
  m_shell.Progress().Show(mode, main, main->x(), main->y(), main->height(), main->width());
}

}  // namespace ui
