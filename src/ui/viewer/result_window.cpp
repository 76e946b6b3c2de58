#include "ui/viewer/result_window.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/controls/colours.h"
#include "ui/controls/fonts.h"
#include "ui/controls/large_text_view.h"
#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_columns.h"
#include "ui/viewer/result_command_bar.h"
#include "ui/viewer/result_dialog_targets.h"
#include "ui/viewer/result_filter_controls.h"
#include "ui/viewer/result_info_commands.h"
#include "ui/viewer/result_loading.h"
#include "ui/viewer/result_node_commands.h"
#include "ui/viewer/result_roll_up.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tool_windows.h"
#include "ui/viewer/result_tree_delegate.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/result_tree_navigation.h"
#include "ui/viewer/result_tree_view.h"
#include "ui/viewer/result_views.h"
#include "ui/viewer/result_window_host.h"
#include "ui/viewer/tree_view_sync.h"
#include "viewlogic/palette.h"
#include "viewlogic/result/tree_font.h"

namespace ui {
namespace {

constexpr int kMinimumWidth = 600;
constexpr int kMinimumHeight = 350;
constexpr int kTreeMinimumHeight = 100;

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
  connect(m_model.get(), &ResultTreeModel::MessageBuildFailed, this,
          [this] { m_pieces.loading->MessageBuildFailed(); });

  m_pieces.commands = std::make_unique<ResultCommandBar>(*this, [this](ResultCommand command) { RunCommand(command); });
  m_pieces.nodeCommands = std::make_unique<ResultNodeCommands>(*this, m_presenter, m_shell, m_host, *m_pieces.commands);
  m_pieces.statusBar = new ResultStatusBar(this);
  setStatusBar(m_pieces.statusBar);
  BuildCentre();
  // Ctrl+C copies the node only from the tree: the text views and tool windows keep
  // their own copy of what they show.
  QAction* copyHex = m_pieces.commands->MenuEntry(ResultCommand::CopyHex);
  copyHex->setShortcutContext(Qt::WidgetShortcut);
  m_tree->addAction(copyHex);
  // X11 sends no help request for F1: the key is a shortcut of the window.
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] {
    if (!m_presenter.Closing()) m_shell.ShowHelpTopic(m_pieces.tools->FocusedHelpTopic());
  });
  m_pieces.loading = std::make_unique<ResultLoading>(*this, *this, m_presenter, m_host, m_pieces);

  // The tool windows exist, hidden and floating, before the first document state.
  m_pieces.tools = std::make_unique<ResultToolWindows>(*this, *this, m_presenter, *m_pieces.commands);
  SetDocumentState(false);
  // The creation-time settings; the main window's hand-over follows.
  m_presenter.Display() = platform::DisplaySettingsFrom(shell);
  m_model->SetImagesShown(m_presenter.Display().images);
  SetSmallFont(m_presenter.Display().smallFont);
  m_pieces.columns->LayOutColumns();
  // The window's own dialogs.
  m_pieces.info = std::make_unique<ResultInfoCommands>(*this, *this, m_presenter, m_host, *m_pieces.columns);
  m_pieces.filters->FilterButtons()->hide();
  m_pieces.commands->MenuEntry(ResultCommand::FilterBar)->setChecked(false);
  m_pieces.commands->Button(ResultCommand::AddInfo)->setEnabled(false);
  m_pieces.commands->MenuEntry(ResultCommand::AddInfo)->setEnabled(false);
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
  BuildTree();
  m_pieces.dialogs =
      std::make_unique<ResultDialogTargets>(*this, *this, m_presenter, m_host, *m_tree, *m_pieces.navigation);
  m_pieces.filters =
      std::make_unique<ResultFilterControls>(*this, *this, m_presenter, m_host, *m_pieces.commands, *filterBar, *m_tree,
                                             *m_pieces.navigation, *m_pieces.dialogs);
  m_tree->setParent(centre);
  column->addWidget(m_tree, 1);
  m_pieces.views = std::make_unique<ResultViews>(*this, *this, m_presenter, m_host, m_pieces, *centre);
  column->addWidget(m_pieces.views->XmlText(), 1);
  m_pieces.rollUp = std::make_unique<ResultRollUp>(*this, m_presenter, m_pieces, *centre);
  column->addWidget(m_pieces.rollUp->Bar());
  setCentralWidget(centre);
  // The bottom dock site holds the tool windows; it takes no room while empty.
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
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
  m_pieces.columns = std::make_unique<ResultColumns>(*this, *m_tree, m_presenter, m_host, *m_pieces.commands);
  m_pieces.navigation = std::make_unique<ResultTreeNavigation>(*this, *this, *m_tree, m_presenter, *m_pieces.commands);

  m_tree->installEventFilter(this);
  connect(static_cast<ResultTreeView*>(m_tree), &ResultTreeView::RightButtonPressed, this,
          [this](QPoint viewportPos) { m_pieces.navigation->ToggleMarkAt(viewportPos); });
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
    m_pieces.loading->ShowResult();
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

ProgressBox& TDecoderResult_Form::ShowProgressOver(viewlogic::ProgressMode mode) {
  ProgressBox& progress = m_shell.Progress();
  if (isVisible()) {
    progress.Show(mode, this, x(), y(), height(), width());
    return progress;
  }
  QWidget* main = m_host.MainWindow();
  if (!main) main = this;
  progress.Show(mode, main, main->x(), main->y(), main->height(), main->width());
  return progress;
}

}  // namespace ui
