#pragma once
// The mailbox frame: lists the result mails of one sender on a POP3 server and deletes
// them. The server is called on a worker thread, so the window keeps painting.
#include <QWidget>
#include <atomic>
#include <memory>
#include <thread>

#include "viewlogic/mailbox/mailbox_presenter.h"

class QAction;
class QLabel;
class QToolBar;
class QTreeWidget;

namespace ui {

class MailboxFrameHost;

class TPop3_Frame : public QWidget {
  Q_OBJECT
 public:
  explicit TPop3_Frame(MailboxFrameHost& host, QWidget* parent = nullptr);
  ~TPop3_Frame() override;

  // Run when the frame's window is shown: wires "Delete Message" and resets the status.
  void Initialise();

  void ConnectCommand();
  void DeleteCommand();

  QAction* Connect_TB() const { return m_connect; }
  QAction* ShowResult_TB() const { return m_showResult; }
  QAction* Delete_TB() const { return m_delete; }
  QTreeWidget* MailList() const { return m_list; }
  QString StatusText() const;
  const viewlogic::MailboxPresenter& Presenter() const { return m_presenter; }
  // True while a call to the server runs.
  bool Busy() const { return m_presenter.Busy(); }

 signals:
  // A call to the server ended and the list and status show its outcome.
  void CallFinished();

 private:
  void StartListing(mail::Pop3Account account, std::string filter);
  void StartWorker(std::function<void()> work);
  void Listed(const mail::ListOutcome& outcome);
  void Deleted(const mail::DeleteOutcome& outcome);
  void Refresh();
  void FillList();

  MailboxFrameHost& m_host;
  viewlogic::MailboxPresenter m_presenter;
  QToolBar* m_toolbar;
  QAction* m_connect;
  QAction* m_showResult;
  QAction* m_delete;
  QAction* m_hidden;
  QTreeWidget* m_list;
  QLabel* m_status;
  bool m_deleteWired = false;
  bool m_selectAfterListing = false;
  std::atomic<bool> m_cancel{false};
  std::thread m_worker;
};

}  // namespace ui
