/*
 * Tests the mailbox view logic without a mail server. CheckAccount turns the Remote page's POP
 * values into an account or into a reason it cannot connect. MailboxPresenter receives its calls
 * in a fixed order: ConnectStarted, optionally Connected(count), then ListFinished(outcome). A
 * delete runs DeleteStarted(row), DeleteFinished, and then a fresh listing. Each call changes the
 * shared status text, the busy flag and the rows. PopValues, Mail and Listing build the inputs,
 * and the last two tests cover the mail dialog's confirm rule and when file-mode decoding is
 * enabled.
 */
#include "viewlogic/mailbox/mailbox_presenter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/param_names.h"
#include "viewlogic/mailbox/file_mode_state.h"
#include "viewlogic/mailbox/mail_dialog_rules.h"

namespace {

using viewlogic::AccountCheck;
using viewlogic::MailboxPresenter;

// The mailbox's values of the Remote page.
platform::RemoteSettings PopValues(const char* server, const char* port, const char* account, const char* password,
                                   int timeoutMs = 0) {
  // timeoutMs defaults to 0, so rows built without it exercise the lower bound that CheckAccount
  // applies to the timeout.
  platform::RemoteSettings settings;
  settings.popServer = server;
  settings.popPort = port;
  settings.popAccount = account;
  settings.popPassword = password;
  settings.timeoutMs = timeoutMs;
  return settings;
}

// One CheckAccount case: port is the parsed number expected only for Ready rows, and note names
// the instantiated test through NoteName and PrintTo.
struct AccountRow {
  const char* note;
  platform::RemoteSettings settings;
  AccountCheck expected;
  int port;
};

// Lets gtest print a row as its note in failure messages instead of dumping the struct's bytes.
void PrintTo(const AccountRow& row, std::ostream* out) {
  *out << row.note;
}

class AccountCheckTest : public ::testing::TestWithParam<AccountRow> {};

TEST_P(AccountCheckTest, ChecksTheConnectionValues) {
  const AccountRow& row = GetParam();
  const viewlogic::AccountCheckResult result = viewlogic::CheckAccount(row.settings);
  EXPECT_EQ(result.check, row.expected);
  // A Ready result carries the port as a number and the server, user and password unchanged from
  // the settings.
  if (row.expected == AccountCheck::Ready) {
    EXPECT_EQ(result.account.port, row.port);
    EXPECT_EQ(result.account.server, row.settings.popServer);
    EXPECT_EQ(result.account.user, row.settings.popAccount);
    EXPECT_EQ(result.account.password, row.settings.popPassword);
  }
  // A BadPort error must quote the rejected port text but not the password; the BadPort rows give
  // a non-empty password so the absence check can actually fail.
  if (row.expected == AccountCheck::BadPort) {
    EXPECT_NE(result.error.find(row.settings.popPort), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find(row.settings.popPassword), std::string::npos) << "the password stays out";
  }
}

// Ports 1 and 65535 are the accepted bounds; each empty field alone gives Incomplete, and zero,
// 65536, negative, non-numeric and over-32-bit port texts give BadPort.
INSTANTIATE_TEST_SUITE_P(
    Rows, AccountCheckTest,
    ::testing::Values(
        AccountRow{"complete with pop3s port", PopValues("mail.example", "995", "ann", "pw"), AccountCheck::Ready, 995},
        AccountRow{"lowest port", PopValues("h", "1", "a", "p"), AccountCheck::Ready, 1},
        AccountRow{"highest port", PopValues("h", "65535", "a", "p"), AccountCheck::Ready, 65535},
        AccountRow{"no server", PopValues("", "110", "a", "p"), AccountCheck::Incomplete, 0},
        AccountRow{"no port", PopValues("h", "", "a", "p"), AccountCheck::Incomplete, 0},
        AccountRow{"no account", PopValues("h", "110", "", "p"), AccountCheck::Incomplete, 0},
        AccountRow{"no password", PopValues("h", "110", "a", ""), AccountCheck::Incomplete, 0},
        AccountRow{"port zero", PopValues("h", "0", "a", "secret"), AccountCheck::BadPort, 0},
        AccountRow{"port above 65535", PopValues("h", "65536", "a", "secret"), AccountCheck::BadPort, 0},
        AccountRow{"negative port", PopValues("h", "-110", "a", "secret"), AccountCheck::BadPort, 0},
        AccountRow{"port with letters", PopValues("h", "110x", "a", "secret"), AccountCheck::BadPort, 0},
        AccountRow{"port beyond 32 bits", PopValues("h", "99999999999", "a", "secret"), AccountCheck::BadPort, 0}),
    testsupport::NoteName());

// A timeout of 0 comes back as 1000 while 7000 is kept, so values below one second are raised to
// it.
TEST(AccountCheck, TimeOutIsAtLeastOneSecond) {
  EXPECT_EQ(viewlogic::CheckAccount(PopValues("h", "110", "a", "p")).account.timeoutMs, 1000);
  EXPECT_EQ(viewlogic::CheckAccount(PopValues("h", "110", "a", "p", 7000)).account.timeoutMs, 7000);
}

// uid and resultLink are derived from number, so number 2 gives "uid-2"; DeleteSelectionTest
// relies on row i holding "uid-" followed by i+1.
mail::MailSummary Mail(int number, const std::string& subject) {
  mail::MailSummary mail;
  mail.number = number;
  mail.uid = "uid-" + std::to_string(number);
  mail.sender = "results@example.org";
  mail.subject = subject;
  mail.resultLink = "http://example.org/r" + std::to_string(number) + ".xml";
  return mail;
}

// Numbers the mails 1..count in list order and sets messagesOnServer to count; count 0 gives an
// empty listing.
mail::ListOutcome Listing(int count) {
  mail::ListOutcome outcome;
  outcome.messagesOnServer = count;
  for (int i = 1; i <= count; ++i) outcome.mails.push_back(Mail(i, "result " + std::to_string(i)));
  return outcome;
}

// Traces the status through one listing: Initialise gives "Not connected", ConnectStarted sets
// busy and "Connecting....", Connected(3) gives "Connected", and ListFinished clears busy and
// returns to "Not connected". Rows and ResultLinks keep server order.
TEST(MailboxPresenter, ListingShowsStatusesInTurnAndEndsNotConnected) {
  MailboxPresenter presenter;
  presenter.Initialise();
  EXPECT_EQ(presenter.Status(), "Not connected");
  presenter.ConnectStarted();
  EXPECT_TRUE(presenter.Busy());
  EXPECT_EQ(presenter.Status(), "Connecting....");
  presenter.Connected(3);
  EXPECT_EQ(presenter.Status(), "Connected");
  presenter.ListFinished(Listing(3));
  EXPECT_FALSE(presenter.Busy());
  EXPECT_EQ(presenter.Status(), "Not connected");
  ASSERT_EQ(presenter.Rows().size(), 3u);
  EXPECT_EQ(presenter.Rows()[1].subject, "result 2");
  EXPECT_EQ(presenter.ResultLinks(), (std::vector<std::string>{"http://example.org/r1.xml", "http://example.org/r2.xml",
                                                               "http://example.org/r3.xml"}));
}

// With zero messages the connected status reads differently, and it works without Initialise;
// after the listing the status again reads "Not connected".
TEST(MailboxPresenter, EmptyServerSaysSoWhileConnected) {
  MailboxPresenter presenter;
  presenter.ConnectStarted();
  presenter.Connected(0);
  EXPECT_EQ(presenter.Status(), "No messages on server");
  presenter.ListFinished(Listing(0));
  EXPECT_EQ(presenter.Status(), "Not connected");
  EXPECT_TRUE(presenter.Rows().empty());
}

// A failed listing drops the two rows of the earlier successful one, and the status appends the
// outcome's error after "connection failed: ".
TEST(MailboxPresenter, FailedConnectionClearsTheListAndSaysItFailed) {
  MailboxPresenter presenter;
  presenter.ConnectStarted();
  presenter.ListFinished(Listing(2));
  presenter.ConnectStarted();
  mail::ListOutcome failed;
  failed.failure = mail::Failure::LoginRefused;
  failed.error = "login refused";
  presenter.ListFinished(failed);
  EXPECT_TRUE(presenter.Rows().empty());
  EXPECT_EQ(presenter.Status(), "Not connected - connection failed: login refused");
}

// transport and login are copied into a one-mail listing; status is the full text expected after
// ListFinished.
struct LoginStatusRow {
  const char* note;
  mail::Transport transport;
  mail::Login login;
  std::string status;
};

void PrintTo(const LoginStatusRow& row, std::ostream* out) {
  *out << row.note;
}

class LoginStatusTest : public ::testing::TestWithParam<LoginStatusRow> {};

TEST_P(LoginStatusTest, StatusSaysHowTheLoginTravelled) {
  const LoginStatusRow& row = GetParam();
  MailboxPresenter presenter;
  presenter.ConnectStarted();
  mail::ListOutcome outcome = Listing(1);
  outcome.transport = row.transport;
  outcome.login = row.login;
  presenter.ListFinished(outcome);
  EXPECT_EQ(presenter.Status(), row.status);
}

// Tls and StartTls leave the plain "Not connected"; only PlainNoTlsOffered appends a warning,
// worded by whether the password itself or a digest of it was sent.
INSTANTIATE_TEST_SUITE_P(
    Transports, LoginStatusTest,
    ::testing::Values(
        LoginStatusRow{"pop3s", mail::Transport::Tls, mail::Login::Password, "Not connected"},
        LoginStatusRow{"STLS", mail::Transport::StartTls, mail::Login::Password, "Not connected"},
        LoginStatusRow{"plain with the password", mail::Transport::PlainNoTlsOffered, mail::Login::Password,
                       "Not connected - the server offers no TLS, the password was sent unencrypted, as allowed in "
                       "the settings"},
        LoginStatusRow{"plain with APOP", mail::Transport::PlainNoTlsOffered, mail::Login::Digest,
                       "Not connected - the server offers no TLS, the login sent a digest of the password "
                       "unencrypted, as allowed in the settings"}),
    testsupport::NoteName());

// Unset, the deadline is 60000 ms; 90 s gives 90000, 0 is raised to 5000, and 100000 s is lowered
// to 3600000, one hour.
TEST(MailboxPresenter, DeadlineComesFromTheSettingWithinFiveSecondsToAnHour) {
  platform::RemoteSettings settings = PopValues("h", "110", "a", "p");
  EXPECT_EQ(viewlogic::CheckAccount(settings).account.deadlineMs, 60000);
  for (const auto& [seconds, ms] : std::vector<std::pair<int, int>>{{90, 90000}, {0, 5000}, {100000, 3600000}}) {
    settings.popDeadlineSeconds = seconds;
    EXPECT_EQ(viewlogic::CheckAccount(settings).account.deadlineMs, ms) << seconds;
  }
}

// allowPlainLogin is false unless popAllowPlainLogin is set in the settings, and it is copied
// through when set.
TEST(MailboxPresenter, UnencryptedLoginIsAllowedOnlyByTheSetting) {
  platform::RemoteSettings settings = PopValues("h", "110", "a", "p");
  EXPECT_FALSE(viewlogic::CheckAccount(settings).account.allowPlainLogin);
  settings.popAllowPlainLogin = true;
  EXPECT_TRUE(viewlogic::CheckAccount(settings).account.allowPlainLogin);
}

// listed mails are shown, the mail at index selected is deleted, the next listing holds
// listedAfter mails, and expectedSelection is the row to select then, -1 for none.
struct DeleteRow {
  const char* note;
  int listed;
  int selected;
  int listedAfter;
  int expectedSelection;
};

void PrintTo(const DeleteRow& row, std::ostream* out) {
  *out << row.note;
}

class DeleteSelectionTest : public ::testing::TestWithParam<DeleteRow> {};

// The deleted index is remembered across DeleteFinished and the next listing; the expected row is
// that index while it exists, else the new last row.
TEST_P(DeleteSelectionTest, SelectsTheSameIndexOrTheNewLastRow) {
  const DeleteRow& row = GetParam();
  MailboxPresenter presenter;
  presenter.ConnectStarted();
  presenter.ListFinished(Listing(row.listed));
  const std::optional<std::string> uid = presenter.DeleteStarted(row.selected);
  ASSERT_TRUE(uid);
  EXPECT_EQ(*uid, "uid-" + std::to_string(row.selected + 1));
  presenter.DeleteFinished({});
  presenter.ConnectStarted();
  presenter.ListFinished(Listing(row.listedAfter));
  EXPECT_EQ(presenter.RowToSelectAfterDelete(), row.expectedSelection);
}

// Traces: index 4 of 5 with 4 left becomes 3; index 2 with 4 left stays 2; the only mail gone
// gives -1; index 3 with only 2 left becomes 1.
INSTANTIATE_TEST_SUITE_P(Rows, DeleteSelectionTest,
                         ::testing::Values(DeleteRow{"last of five", 5, 4, 4, 3},
                                           DeleteRow{"middle of five", 5, 2, 4, 2},
                                           DeleteRow{"first of five", 5, 0, 4, 0}, DeleteRow{"only mail", 1, 0, 0, -1},
                                           DeleteRow{"others vanished meanwhile", 5, 3, 2, 1}),
                         testsupport::NoteName());

// Indices -1 and 2 are outside a two-row list and give nullopt; a second DeleteStarted before
// DeleteFinished is refused too.
TEST(MailboxPresenter, DeleteNeedsASelectedRowAndAnIdleFrame) {
  MailboxPresenter presenter;
  presenter.ConnectStarted();
  presenter.ListFinished(Listing(2));
  EXPECT_FALSE(presenter.DeleteStarted(-1));
  EXPECT_FALSE(presenter.DeleteStarted(2));
  ASSERT_TRUE(presenter.DeleteStarted(0));
  EXPECT_FALSE(presenter.DeleteStarted(1)) << "one call at a time";
}

// DeleteFinished reports NotFound at once, the next listing repeats the failure in its own
// wording, and the listing after that no longer mentions it.
TEST(MailboxPresenter, FailedDeleteIsReportedAfterTheNewListing) {
  MailboxPresenter presenter;
  presenter.ConnectStarted();
  presenter.ListFinished(Listing(3));
  ASSERT_TRUE(presenter.DeleteStarted(1));
  presenter.DeleteFinished({mail::Failure::NotFound, "no mail with that id", mail::Transport::Tls});
  EXPECT_EQ(presenter.Status(), "Not connected - the mail is no longer on the server: no mail with that id");
  presenter.ConnectStarted();
  presenter.ListFinished(Listing(3));
  EXPECT_EQ(presenter.Status(), "Not connected - the mail could not be deleted (no mail with that id)");
  presenter.ConnectStarted();
  presenter.ListFinished(Listing(3));
  EXPECT_EQ(presenter.Status(), "Not connected") << "reported once";
}

// Even when an empty address is refused, subject and showDialog are already written into stored;
// the address is stored once one is given.
TEST(MailDialogRules, OkStoresTheValuesAndNeedsAnAddress) {
  viewlogic::MailDialogValues stored{"old@example.org", "old", false};
  const viewlogic::MailDialogConfirm empty = viewlogic::ConfirmMailDialog({"", "Results", true}, stored);
  EXPECT_FALSE(empty.accept);
  EXPECT_STREQ(empty.error, "Please enter a valid eMail address !");
  EXPECT_EQ(stored.subject, "Results");
  EXPECT_TRUE(stored.showDialog);
  const viewlogic::MailDialogConfirm given = viewlogic::ConfirmMailDialog({"ann@example.org", "R", false}, stored);
  EXPECT_TRUE(given.accept);
  EXPECT_EQ(stored.address, "ann@example.org");
}

// Decoding is enabled only with a non-empty pre-processor name and a true argument; the file path
// is the same in all three cases.
TEST(FileModeState, DecodeNeedsTheFileAndAPreProcessor) {
  EXPECT_FALSE((viewlogic::FileModeState{"/tmp/x", ""}.DecodeEnabled(true)));
  EXPECT_FALSE((viewlogic::FileModeState{"/tmp/x", "pp"}.DecodeEnabled(false)));
  EXPECT_TRUE((viewlogic::FileModeState{"/tmp/x", "pp"}.DecodeEnabled(true)));
}

}  // namespace
