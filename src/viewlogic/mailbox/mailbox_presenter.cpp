/*
 * Turns the mail settings into a checked POP account and tracks the mailbox window's rows, busy
 * flag and status text through connecting, listing and deleting. A delete runs as DeleteStarted,
 * then DeleteFinished. Its failure note is kept in m_deleteFailure and shown only by the next
 * ListFinished, which rebuilds the rows. m_busy stops a delete from starting while another
 * operation runs, and ListFinished and DeleteFinished clear it.
 */
#include "viewlogic/mailbox/mailbox_presenter.h"

#include <algorithm>
#include <charconv>

namespace viewlogic {

namespace {
constexpr int kMinimumTimeoutMs = 1000;
constexpr int kMinimumDeadlineSeconds = 5;
constexpr int kMaximumDeadlineSeconds = 3600;
}  // namespace

AccountCheckResult CheckAccount(const platform::RemoteSettings& settings) {
  AccountCheckResult result;
  // Any empty field gives Incomplete with no error text.
  if (settings.popServer.empty() || settings.popPort.empty() || settings.popAccount.empty() ||
      settings.popPassword.empty()) {
    result.check = AccountCheck::Incomplete;
    return result;
  }
  int port = 0;
  const char* first = settings.popPort.data();
  const char* last = first + settings.popPort.size();
  // The whole text must parse, so "80x" or " 80" is rejected, as is any value outside 1–65535.
  const auto [end, error] = std::from_chars(first, last, port);
  if (error != std::errc() || end != last || port < 1 || port > 65535) {
    result.check = AccountCheck::BadPort;
    result.error = "'" + settings.popPort + "' is not a valid port (1 to 65535)";
    return result;
  }
  result.check = AccountCheck::Ready;
  result.account.server = settings.popServer;
  result.account.port = port;
  result.account.user = settings.popAccount;
  result.account.password = settings.popPassword;
  // The timeout is at least 1000 ms; the deadline is clamped to 5–3600 s and turned into ms, so 2
  // s becomes 5000 ms.
  result.account.timeoutMs = std::max(settings.timeoutMs, kMinimumTimeoutMs);
  result.account.allowPlainLogin = settings.popAllowPlainLogin;
  result.account.deadlineMs =
      std::clamp(settings.popDeadlineSeconds, kMinimumDeadlineSeconds, kMaximumDeadlineSeconds) * 1000;
  return result;
}

std::string FailureStatus(mail::Failure failure, const std::string& error) {
  std::string status;
  switch (failure) {
    case mail::Failure::None:
      // Returns the plain not-connected text, without any error text.
      return kStatusNotConnected;
    case mail::Failure::NotFound:
      status = "Not connected - the mail is no longer on the server";
      break;
    default:
      status = "Not connected - connection failed";
      break;
  }
  if (!error.empty()) status += ": " + error;
  return status;
}

std::vector<std::string> MailboxPresenter::ResultLinks() const {
  std::vector<std::string> links;
  links.reserve(m_rows.size());
  for (const MailRow& row : m_rows) links.push_back(row.resultLink);
  return links;
}

void MailboxPresenter::ConnectStarted() {
  m_busy = true;
  m_status = kStatusConnecting;
}

void MailboxPresenter::Connected(int messagesOnServer) {
  m_status = messagesOnServer > 0 ? kStatusConnected : kStatusNoMessages;
}

void MailboxPresenter::SetFinalStatus(const std::string& note) {
  m_status = kStatusNotConnected;
  if (!note.empty()) m_status += " - " + note;
}

void MailboxPresenter::ListFinished(const mail::ListOutcome& outcome) {
  m_busy = false;
  m_rows.clear();
  // Moved out and cleared, so the note is shown once; a moved-from string is left in an
  // unspecified state, which is why it is cleared.
  std::string deleteFailure = std::move(m_deleteFailure);
  m_deleteFailure.clear();
  if (outcome.failure != mail::Failure::None) {
    // On failure the deleted row is forgotten, so RowToSelectAfterDelete returns -1, and the
    // delete note is dropped.
    m_deletedRow = -1;
    m_status = FailureStatus(outcome.failure, outcome.error);
    return;
  }
  for (const mail::MailSummary& mail : outcome.mails)
    m_rows.push_back(MailRow{mail.date, mail.subject, mail.uid, mail.resultLink});
  std::string note = std::move(deleteFailure);
  // The transport note follows any delete note, separated by "; ".
  if (outcome.transport == mail::Transport::PlainNoTlsOffered) {
    if (!note.empty()) note += "; ";
    // APOP and challenge-response mechanisms send a digest the server checks, not
    // the password; the mails travel readable either way.
    note += outcome.login == mail::Login::Digest
                ? "the server offers no TLS, the login sent a digest of the password unencrypted, as allowed in the "
                  "settings"
                : "the server offers no TLS, the password was sent unencrypted, as allowed in the settings";
  }
  SetFinalStatus(note);
}

std::optional<std::string> MailboxPresenter::DeleteStarted(int selectedRow) {
  // Nothing while busy or for a row outside the list; otherwise the row's uid for the caller to
  // delete.
  if (m_busy || selectedRow < 0 || selectedRow >= static_cast<int>(m_rows.size())) return std::nullopt;
  m_busy = true;
  m_deletedRow = selectedRow;
  m_deleteFailure.clear();
  m_status = kStatusConnecting;
  return m_rows[static_cast<size_t>(selectedRow)].uid;
}

void MailboxPresenter::DeleteFinished(const mail::DeleteOutcome& outcome) {
  m_busy = false;
  if (outcome.failure == mail::Failure::None) {
    // The rows stay as they are until the next list.
    m_status = kStatusNotConnected;
    return;
  }
  m_status = FailureStatus(outcome.failure, outcome.error);
  // Kept for the next ListFinished to show.
  m_deleteFailure = "the mail could not be deleted";
  if (!outcome.error.empty()) m_deleteFailure += " (" + outcome.error + ")";
}

int MailboxPresenter::RowToSelectAfterDelete() const {
  if (m_deletedRow < 0 || m_rows.empty()) return -1;
  // Keeps the row position, clamped to the new last row: deleting row 4 of 5 rows leaves 4 rows
  // and selects row 3.
  return std::min(m_deletedRow, static_cast<int>(m_rows.size()) - 1);
}

}  // namespace viewlogic
