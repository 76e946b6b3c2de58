/*
 * A toolbar, a three-column mail list and a status line sit in front of a MailboxPresenter, which
 * holds the rows, the status text and the busy state. Connect checks the host's values, marks the
 * presenter as started and runs Mailbox::List on a worker thread. The worker posts the connect
 * count and the final outcome back to the GUI thread through queued invokeMethod, and Listed fills
 * the list there. Delete takes the selected row's uid from the presenter and runs Mailbox::Delete
 * on the worker; Deleted then lists again and reselects a row. Commands return while busy, and
 * StartWorker joins any earlier thread, so one worker runs at a time.
 */
#include "ui/mailbox/pop3_frame.h"

#include <QAction>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/mailbox/mailbox_frame_host.h"
#include "ui/services/shell_context.h"

namespace ui {

namespace {

constexpr int kDateColumnWidth = 80;
constexpr int kTimeColumnWidth = 80;

// Mail texts come from anyone: shown as they are, never read as markup.
QString PlainToolTip(const QString& text) {
  // Escaping and then forcing rich text with <qt> shows the subject literally: "<b>x" appears as
  // "<b>x" instead of bold text.
  return "<qt>" + text.toHtmlEscaped() + "</qt>";
}

}  // namespace

TPop3_Frame::TPop3_Frame(MailboxFrameHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
  setObjectName("TPop3_Frame");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  m_toolbar = new QToolBar(this);
  m_toolbar->setIconSize(QSize(16, 16));
  m_connect = m_toolbar->addAction(style()->standardIcon(QStyle::SP_DriveNetIcon), "Connect Mail-Server");
  m_showResult = m_toolbar->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), "Show Result");
  m_delete = m_toolbar->addAction(style()->standardIcon(QStyle::SP_TrashIcon), "Delete Message");
  m_hidden = m_toolbar->addAction(QString());
  m_hidden->setVisible(false);
  layout->addWidget(m_toolbar);

  m_list = new QTreeWidget(this);
  m_list->setColumnCount(3);
  m_list->setHeaderLabels({"Date", "Time", "Subject"});
  m_list->setRootIsDecorated(false);
  m_list->setUniformRowHeights(true);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->header()->setStretchLastSection(true);
  m_list->setColumnWidth(0, kDateColumnWidth);
  m_list->setColumnWidth(1, kTimeColumnWidth);
  layout->addWidget(m_list, 1);

  auto* statusBar = new QStatusBar(this);
  statusBar->setSizeGripEnabled(false);
  m_status = new QLabel(statusBar);
  // Plain text, because the status can carry text that came from the server.
  m_status->setTextFormat(Qt::PlainText);
  statusBar->addWidget(m_status, 1);
  layout->addWidget(statusBar);

  // Only Connect is wired here; Delete is wired in Initialise, the first time the frame's window
  // is shown.
  connect(m_connect, &QAction::triggered, this, &TPop3_Frame::ConnectCommand);
  // "Show Result" and a double click on a row have no action.
}

TPop3_Frame::~TPop3_Frame() {
  // The worker gives up its call soon once asked; its last posted outcome dies with us.
  m_cancel = true;
  // Joining before the members are destroyed keeps the `this` captured by the worker valid until
  // the worker returns.
  if (m_worker.joinable()) m_worker.join();
}

void TPop3_Frame::Initialise() {
  // The guard keeps repeated shows from connecting Delete more than once.
  if (!m_deleteWired) {
    connect(m_delete, &QAction::triggered, this, &TPop3_Frame::DeleteCommand);
    m_deleteWired = true;
  }
  m_presenter.Initialise();
  Refresh();
}

QString TPop3_Frame::StatusText() const {
  return m_status->text();
}

void TPop3_Frame::ConnectCommand() {
  // Refresh already disables the action while busy. This check also covers direct calls, such as
  // the one from Deleted.
  if (m_presenter.Busy()) return;
  const viewlogic::MailboxSettings values = m_host.MailboxValues();
  viewlogic::AccountCheckResult check = viewlogic::CheckAccount(values);
  // Incomplete values let the host ask for setup, and nothing is listed. A bad port shows a
  // general error box with the check's text.
  if (check.check == viewlogic::AccountCheck::Incomplete) {
    m_host.AskMailboxSetup(this);
    return;
  }
  if (check.check == viewlogic::AccountCheck::BadPort) {
    m_host.Shell().ShowGeneralError(this, QString::fromStdString(check.error));
    return;
  }
  // The presenter is marked as started before the client check, so the no-client case still ends
  // in Listed and CallFinished, like a failed call.
  m_presenter.ConnectStarted();
  Refresh();
  if (!m_host.Mailbox()) {
    Listed({mail::Failure::Unreachable, "no mail client in this program", mail::Transport::Tls, 0, {}});
    return;
  }
  StartListing(std::move(check.account), values.filter);
}

void TPop3_Frame::StartWorker(std::function<void()> work) {
  // Assigning to a std::thread that is still joinable terminates the program, so the previous
  // thread is always joined first.
  if (m_worker.joinable()) m_worker.join();  // the last call has posted its outcome already
  m_worker = std::thread(std::move(work));
}

void TPop3_Frame::StartListing(mail::Pop3Account account, std::string filter) {
  // The account points at m_cancel, so the destructor can ask the running call to stop.
  account.cancel = &m_cancel;
  // The lambda holds its own copy of the shared pointer, so the client outlives the call even if
  // the host drops it.
  std::shared_ptr<mail::Mailbox> mailbox = m_host.Mailbox();
  StartWorker([this, mailbox, account = std::move(account), filter = std::move(filter)] {
    // The callback runs on the worker thread. It only posts the count to the GUI thread, where the
    // presenter and widgets are touched.
    const mail::ConnectedCallback connected = [this](int count) {
      QMetaObject::invokeMethod(
          this,
          [this, count] {
            m_presenter.Connected(count);
            Refresh();
          },
          Qt::QueuedConnection);
    };
    // This call blocks the worker until the server call ends or is cancelled.
    mail::ListOutcome outcome = mailbox->List(account, filter, connected);
    QMetaObject::invokeMethod(
        this, [this, outcome = std::move(outcome)] { Listed(outcome); }, Qt::QueuedConnection);
  });
}

void TPop3_Frame::Listed(const mail::ListOutcome& outcome) {
  m_presenter.ListFinished(outcome);
  FillList();
  // Set only by Deleted. After the relisting, the presenter chooses the row to select; a negative
  // row means none is selected.
  if (m_selectAfterListing) {
    m_selectAfterListing = false;
    const int row = m_presenter.RowToSelectAfterDelete();
    if (row >= 0) m_list->setCurrentItem(m_list->topLevelItem(row));
  }
  Refresh();
  // Emitted after the list and status show the outcome, as the signal promises.
  emit CallFinished();
}

void TPop3_Frame::DeleteCommand() {
  if (m_presenter.Busy()) return;
  const QModelIndex current = m_list->currentIndex();
  // The current row counts only while it is also selected; a current but unselected row gives -1,
  // and nothing is deleted.
  const int row = current.isValid() && m_list->selectionModel()->isSelected(current) ? current.row() : -1;
  if (row < 0) return;
  viewlogic::AccountCheckResult check = viewlogic::CheckAccount(m_host.MailboxValues());
  // The values are checked again because the host may have changed them since the listing.
  if (check.check != viewlogic::AccountCheck::Ready) {
    // The values changed since the listing; Connect says what is missing.
    ConnectCommand();
    return;
  }
  if (!m_host.Mailbox()) return;
  // DeleteStarted gives the uid of the row, or nothing, in which case no call starts and the state
  // is left as it was.
  const std::optional<std::string> uid = m_presenter.DeleteStarted(row);
  if (!uid) return;
  Refresh();
  mail::Pop3Account account = std::move(check.account);
  account.cancel = &m_cancel;
  std::shared_ptr<mail::Mailbox> mailbox = m_host.Mailbox();
  StartWorker([this, mailbox, account = std::move(account), uid = *uid] {
    mail::DeleteOutcome outcome = mailbox->Delete(account, uid);
    QMetaObject::invokeMethod(
        this, [this, outcome = std::move(outcome)] { Deleted(outcome); }, Qt::QueuedConnection);
  });
}

void TPop3_Frame::Deleted(const mail::DeleteOutcome& outcome) {
  m_presenter.DeleteFinished(outcome);
  Refresh();
  // Set before ConnectCommand, so the listing it starts reselects a row in Listed.
  m_selectAfterListing = true;
  const QPointer<TPop3_Frame> self(this);
  ConnectCommand();
  if (!self) return;  // the setup dialog ran its own event loop
  // Connect may have stopped before listing (the values changed meanwhile).
  if (!m_presenter.Busy()) {
    // Cleared so that a later, unrelated listing does not reselect. CallFinished is emitted here
    // because no Listed will follow.
    m_selectAfterListing = false;
    emit CallFinished();
  }
}

void TPop3_Frame::FillList() {
  m_list->clear();
  // Dates and times use the short format of the default locale, and fromSecsSinceEpoch gives local
  // time.
  const QLocale locale;
  QList<QTreeWidgetItem*> items;
  for (const viewlogic::MailRow& row : m_presenter.Rows()) {
    auto* item = new QTreeWidgetItem;
    // A row without a date leaves the Date and Time cells empty; the subject is always set.
    if (row.date) {
      const QDateTime when = QDateTime::fromSecsSinceEpoch(*row.date);
      item->setText(0, locale.toString(when.date(), QLocale::ShortFormat));
      item->setText(1, locale.toString(when.time(), QLocale::ShortFormat));
    }
    const QString subject = QString::fromStdString(row.subject);
    item->setText(2, subject);
    item->setToolTip(2, PlainToolTip(subject));
    items << item;
  }
  // The items are added in one call after clear, so the list holds exactly the presenter's rows in
  // their order.
  m_list->addTopLevelItems(items);
}

void TPop3_Frame::Refresh() {
  m_status->setText(QString::fromStdString(m_presenter.Status()));
  // Connect and Delete are disabled together for as long as a call runs; Show Result is left as it
  // is.
  const bool idle = !m_presenter.Busy();
  m_connect->setEnabled(idle);
  m_delete->setEnabled(idle);
}

}  // namespace ui
