#pragma once
// The rules of the mailbox frame: what Connect and Delete check, the statuses they
// show, the rows of the list and the selection after a delete. The network calls run
// elsewhere; the frame hands their outcomes to the presenter.
#include <optional>
#include <string>
#include <vector>

#include "mail/mailbox.h"
#include "platform/remote_settings.h"

namespace viewlogic {

inline constexpr char kStatusNotConnected[] = "Not connected";
inline constexpr char kStatusConnecting[] = "Connecting....";
inline constexpr char kStatusConnected[] = "Connected";
inline constexpr char kStatusNoMessages[] = "No messages on server";

enum class AccountCheck { Ready, Incomplete, BadPort };

struct AccountCheckResult {
  AccountCheck check = AccountCheck::Incomplete;
  mail::Pop3Account account;
  std::string error;  // for BadPort: what is wrong with the port text
};

// Empty server, port, account or password is Incomplete; a port that is not an integer
// from 1 to 65535 is BadPort. The time-out is at least one second; the deadline is
// 5 s to an hour.
AccountCheckResult CheckAccount(const platform::RemoteSettings& settings);

struct MailRow {
  std::optional<std::time_t> date;
  std::string subject;
  std::string uid;
  std::string resultLink;
};

class MailboxPresenter {
 public:
  const std::string& Status() const { return m_status; }
  const std::vector<MailRow>& Rows() const { return m_rows; }
  // The result links, one per row, in list order.
  std::vector<std::string> ResultLinks() const;
  bool Busy() const { return m_busy; }

  // The frame's initialisation, when its window is shown.
  void Initialise() { m_status = kStatusNotConnected; }

  // A listing starts: the status says so until the server answers.
  void ConnectStarted();
  // Logged in; the server holds this many mails.
  void Connected(int messagesOnServer);
  // The listing ended. A failure empties the list and says why in the status.
  void ListFinished(const mail::ListOutcome& outcome);

  // Starts a delete of the selected row and returns its unique id; nothing when no
  // row is selected or a call is running.
  std::optional<std::string> DeleteStarted(int selectedRow);
  // The delete ended; the frame lists the mailbox again next.
  void DeleteFinished(const mail::DeleteOutcome& outcome);
  // The row to select once the list is rebuilt after a delete: the deleted row's
  // index, or the last row when the list became shorter; -1 for none.
  int RowToSelectAfterDelete() const;

 private:
  void SetFinalStatus(const std::string& note);

  std::string m_status;
  std::vector<MailRow> m_rows;
  bool m_busy = false;
  int m_deletedRow = -1;
  std::string m_deleteFailure;  // carried into the status of the listing that follows
};

// The status of a listing or delete that failed.
std::string FailureStatus(mail::Failure failure, const std::string& error);

}  // namespace viewlogic
