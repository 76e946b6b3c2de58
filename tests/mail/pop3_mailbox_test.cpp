// The libcurl and GMime mailbox against a real POP3 server: a private Dovecot that
// this program starts once, with a maildir per user so that the tests that delete
// do not change what the others list.
#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dovecot_server.h"
#include "mail/mailbox.h"
#include "support/param_names.h"
#include "support/temp_folder.h"

namespace {

using mailtest::DovecotServer;
using mailtest::TestMail;

// Every account on the test server shares this password. WrongPasswordIsRefusedLogin pairs another
// password with a real user, and this one with an unknown user.
const std::string kPassword = "Pop3-Secret-42";
// The sender filter passed to List. The reader's mails give it in several forms: with a display
// name, bare, and in angle brackets.
const std::string kSender = "results@decoder.example";

// 14 Nov 2023 08:30:00 UTC and 15 Nov 2023 10:00:00 UTC.
constexpr std::time_t kNovember14 = 1699950600;
// Equals the Date header of the reader's third mail, which is given there with offset +0000.
constexpr std::time_t kNovember15 = 1700042400;

// The reader's nine mails, numbered 1 to 9 on the server in this order. Mails 1, 3, 4, 5, 6 and 9
// come from kSender. Mail 2 has another sender, mail 7 only a display name equal to kSender, and
// mail 8 no From header.
std::vector<TestMail> ReaderMails() {
  return {
      {"reader",
       "From: Decoder Results <results@decoder.example>\n"
       "Date: Tue, 14 Nov 2023 09:30:00 +0100\n"
       "Subject: =?UTF-8?B?UsOpc3VsdGF0?= 1\n\n"
       "First: http://results.example/one.xml\nSecond: http://results.example/two.xml\n"},
      {"reader", "From: Someone Else <someone@else.example>\nSubject: Other\n\nhttp://else.example/other.xml\n"},
      {"reader",
       "From: results@decoder.example\nDate: Wed, 15 Nov 2023 10:00:00 +0000\nSubject: No document\n\n"
       "The page is at http://results.example/page.html\n"},
      {"reader", "From: results@decoder.example\nSubject: Empty\n\n"},
      {"reader",
       "From: <results@decoder.example>\nSubject: Quoted\nContent-Type: text/plain; charset=utf-8\n"
       "Content-Transfer-Encoding: quoted-printable\n\n"
       "Link: http://results.example/quoted-printable-path=\n/qp=3Dcase.xml\n"},
      {"reader",
       "From: results@decoder.example\nSubject: Base64\nContent-Type: text/plain\n"
       "Content-Transfer-Encoding: base64\n\nUmVzdWx0IGF0IGh0dHA6Ly9yZXN1bHRzLmV4YW1wbGUvYjY0LnhtbAo=\n"},
      {"reader",
       "From: \"results@decoder.example\" <impostor@evil.example>\nSubject: Impostor\n\n"
       "http://evil.example/x.xml\n"},
      {"reader", "Subject: No sender\n\nhttp://anonymous.example/a.xml\n"},
      // A line holding only a dot travels dot-stuffed; read wrongly it ends the mail.
      {"reader",
       "From: results@decoder.example\nSubject: Dotted\n\nResults follow\n.\n"
       "http://results.example/after-dot.xml\n"},
  };
}

// Makes count mails for one user: mail n has subject "Result n" and a link ending in n.xml, so the
// subjects show which mails a deletion left.
std::vector<TestMail> NumberedMails(const std::string& user, int count) {
  std::vector<TestMail> mails;
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    mails.push_back(
        {user, "From: results@decoder.example\nSubject: Result " + n + "\n\nhttp://results.example/" + n + ".xml\n"});
  }
  return mails;
}

// CI counts as set when it is non-empty and is neither "false" nor "0". Then a missing server
// program fails the test instead of skipping it.
bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && *ci != '\0' && std::string(ci) != "false" && std::string(ci) != "0";
}

class Pop3ServerTest : public testing::Test {
 protected:
  // gtest calls this before each suite whose fixture is this class or derives from it, so
  // Pop3TlsTest gets a fresh server of its own. With no server program found, it returns with
  // s_server null and s_startError empty, which SetUp turns into a skip. Each deleting test has
  // its own user, so its deletions cannot change what another test lists; empty gets no mail.
  static void SetUpTestSuite() {
    const std::optional<std::string> dovecot = mailtest::FindDovecot();
    if (!dovecot) return;
    s_folder = std::make_unique<testsupport::TempFolder>("brevik_pop3");
    std::vector<TestMail> mails = ReaderMails();
    for (const char* user : {"deleter", "renumber"}) {
      for (TestMail& mail : NumberedMails(user, 5)) mails.push_back(std::move(mail));
    }
    for (TestMail& mail : NumberedMails("keeper", 3)) mails.push_back(std::move(mail));
    s_server = DovecotServer::Start(*dovecot, s_folder->Root(), {"reader", "deleter", "renumber", "keeper", "empty"},
                                    kPassword, mails, &s_startError);
    // Only ExtraCertificatesAddToTheSystemStore needs the second certificate. Failing to make it
    // still counts as a start failure: the server is stopped and the reason is kept.
    if (s_server && !mailtest::MakeSelfSignedCertificate(s_folder->Root() / "other-cert.pem",
                                                         s_folder->Root() / "other-key.pem", &s_startError)) {
      s_server.reset();
    }
  }

  // The log is printed only when a test of the suite failed. The process group is read before
  // reset, because reset stops the server and destroys the object.
  static void TearDownTestSuite() {
    if (s_server) {
      const testing::TestSuite* suite = testing::UnitTest::GetInstance()->current_test_suite();
      if (suite != nullptr && suite->Failed()) std::cout << "Dovecot's log:\n" << s_server->Log();
      const pid_t group = s_server->ProcessGroup();
      s_server.reset();
      // No daemon outlives the suite.
      const int signalled = kill(-group, 0);
      const int error = errno;
      EXPECT_EQ(signalled, -1);
      EXPECT_EQ(error, ESRCH);
    }
    // The folder goes last, after the server that used it has stopped.
    s_folder.reset();
  }

  // There are three cases. A running server lets the test run, a start error fails with its
  // reason, and a missing program fails under CI and is skipped elsewhere. A fatal failure in
  // SetUp keeps the test body from running.
  void SetUp() override {
    if (s_server) return;
    if (!s_startError.empty()) FAIL() << s_startError;
    if (UnderCi()) FAIL() << "dovecot is not installed; scripts/install-deps.sh installs dovecot-pop3d";
    GTEST_SKIP() << "dovecot is not installed (scripts/install-deps.sh installs dovecot-pop3d)";
  }

  // An account on the STLS port that trusts the server's certificate.
  static mail::Pop3Account Account(const std::string& user) {
    mail::Pop3Account account;
    account.server = "localhost";
    account.port = s_server->StartTlsPort();
    account.user = user;
    account.password = kPassword;
    // Trusts the server's self-signed certificate; Pop3TlsTest clears this to see the certificate
    // refused.
    account.extraCaFile = s_server->CertificateFile().string();
    account.timeoutMs = 5000;
    return account;
  }

  // The unique ids in listing order, for comparing listings made in different sessions.
  static std::vector<std::string> Uids(const mail::ListOutcome& outcome) {
    std::vector<std::string> uids;
    for (const mail::MailSummary& mail : outcome.mails) uids.push_back(mail.uid);
    return uids;
  }

  static std::vector<std::string> Subjects(const mail::ListOutcome& outcome) {
    std::vector<std::string> subjects;
    for (const mail::MailSummary& mail : outcome.mails) subjects.push_back(mail.subject);
    return subjects;
  }

  // Shared by all tests of a suite and set in SetUpTestSuite, while each test gets a fresh Mailbox
  // in m_mailbox.
  static std::unique_ptr<testsupport::TempFolder> s_folder;
  static std::unique_ptr<DovecotServer> s_server;
  static std::string s_startError;
  std::unique_ptr<mail::Mailbox> m_mailbox = mail::MakePop3Mailbox();
};

std::unique_ptr<testsupport::TempFolder> Pop3ServerTest::s_folder;
std::unique_ptr<DovecotServer> Pop3ServerTest::s_server;
std::string Pop3ServerTest::s_startError;

// One expected entry of the reader's listing: its message number on the server, decoded subject,
// result link (empty when none is expected) and date.
struct ExpectedMail {
  int number;
  std::string subject;
  std::string link;
  std::optional<std::time_t> date;
};

// messagesOnServer and the callback both count all nine mails, while mails holds only the six from
// kSender, in server order.
TEST_F(Pop3ServerTest, ListKeepsTheSendersMailsWithSubjectDateAndLink) {
  std::vector<int> connected;
  const mail::ListOutcome outcome =
      m_mailbox->List(Account("reader"), kSender, [&](int count) { connected.push_back(count); });
  ASSERT_EQ(outcome.failure, mail::Failure::None) << outcome.error;
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.transport, mail::Transport::StartTls);
  EXPECT_EQ(outcome.messagesOnServer, 9);
  EXPECT_EQ(connected, std::vector<int>{9});

  // Mail 1 has two links and only the first is kept. Mail 3 has only an .html link and is expected
  // with none. Mail 9 checks that its dot-stuffed line did not end the mail early.
  const std::vector<ExpectedMail> expected{
      {1, "R\u00e9sultat 1", "http://results.example/one.xml", kNovember14},
      {3, "No document", "", kNovember15},
      {4, "Empty", "", std::nullopt},
      {5, "Quoted", "http://results.example/quoted-printable-path/qp=case.xml", std::nullopt},
      {6, "Base64", "http://results.example/b64.xml", std::nullopt},
      {9, "Dotted", "http://results.example/after-dot.xml", std::nullopt},
  };
  ASSERT_EQ(outcome.mails.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].subject);
    const mail::MailSummary& mail = outcome.mails[i];
    EXPECT_EQ(mail.number, expected[i].number);
    EXPECT_EQ(mail.sender, kSender);
    EXPECT_EQ(mail.subject, expected[i].subject);
    EXPECT_EQ(mail.resultLink, expected[i].link);
    EXPECT_EQ(mail.date, expected[i].date);
  }
  const std::vector<std::string> uids = Uids(outcome);
  // The uids must be distinct, since the set would shrink on a duplicate, and none may be empty.
  EXPECT_EQ(std::set<std::string>(uids.begin(), uids.end()).size(), uids.size());
  EXPECT_EQ(std::count(uids.begin(), uids.end(), ""), 0);
}

TEST_F(Pop3ServerTest, EmptyFilterListsOnlyTheMailWithoutSender) {
  // An empty filter matches only the mail without a sender, mail 8, not every mail; a null
  // callback is accepted.
  const mail::ListOutcome outcome = m_mailbox->List(Account("reader"), "", nullptr);
  ASSERT_EQ(outcome.failure, mail::Failure::None) << outcome.error;
  ASSERT_EQ(outcome.mails.size(), 1u);
  EXPECT_EQ(outcome.mails[0].number, 8);
  EXPECT_EQ(outcome.mails[0].sender, "");
  EXPECT_EQ(outcome.mails[0].subject, "No sender");
  EXPECT_EQ(outcome.mails[0].resultLink, "http://anonymous.example/a.xml");
}

TEST_F(Pop3ServerTest, SenderWithoutMailsListsNothingButCountsTheServersMails) {
  const mail::ListOutcome outcome = m_mailbox->List(Account("reader"), "nobody@nowhere.example", nullptr);
  ASSERT_EQ(outcome.failure, mail::Failure::None) << outcome.error;
  EXPECT_EQ(outcome.messagesOnServer, 9);
  EXPECT_TRUE(outcome.mails.empty());
}

TEST_F(Pop3ServerTest, EmptyMailboxReportsNoMessages) {
  std::vector<int> connected;
  const mail::ListOutcome outcome =
      m_mailbox->List(Account("empty"), kSender, [&](int count) { connected.push_back(count); });
  ASSERT_EQ(outcome.failure, mail::Failure::None) << outcome.error;
  EXPECT_EQ(outcome.messagesOnServer, 0);
  EXPECT_EQ(connected, std::vector<int>{0});
  EXPECT_TRUE(outcome.mails.empty());
}

TEST_F(Pop3ServerTest, DeletingTheLastOfFiveLeavesTheFirstFour) {
  const mail::ListOutcome before = m_mailbox->List(Account("deleter"), kSender, nullptr);
  ASSERT_EQ(before.failure, mail::Failure::None) << before.error;
  ASSERT_EQ(before.mails.size(), 5u);

  // Mail 5 is deleted by its uid. The later listing must keep the other four uids in the same
  // order.
  const mail::DeleteOutcome deleted = m_mailbox->Delete(Account("deleter"), before.mails[4].uid);
  ASSERT_EQ(deleted.failure, mail::Failure::None) << deleted.error;
  EXPECT_EQ(deleted.transport, mail::Transport::StartTls);

  const mail::ListOutcome after = m_mailbox->List(Account("deleter"), kSender, nullptr);
  ASSERT_EQ(after.failure, mail::Failure::None) << after.error;
  EXPECT_EQ(after.messagesOnServer, 4);
  std::vector<std::string> firstFour = Uids(before);
  firstFour.pop_back();
  EXPECT_EQ(Uids(after), firstFour);
  EXPECT_EQ(Subjects(after), (std::vector<std::string>{"Result 1", "Result 2", "Result 3", "Result 4"}));
}

// Message numbers close their gaps in every new session; the unique id still finds
// the mail that was listed.
TEST_F(Pop3ServerTest, DeleteFindsTheListedMailAfterTheNumbersMoved) {
  // Deleting mail 2 moves mail 4 to number 3 in the next session, so deleting by its listed number
  // 4 would hit Result 5, while deleting by uid must hit Result 4. Afterwards Results 1, 3 and 5
  // hold numbers 1 to 3.
  const mail::ListOutcome before = m_mailbox->List(Account("renumber"), kSender, nullptr);
  ASSERT_EQ(before.failure, mail::Failure::None) << before.error;
  ASSERT_EQ(before.mails.size(), 5u);

  ASSERT_EQ(m_mailbox->Delete(Account("renumber"), before.mails[1].uid).failure, mail::Failure::None);
  // Listed as number 4, now number 3 on the server.
  const mail::DeleteOutcome second = m_mailbox->Delete(Account("renumber"), before.mails[3].uid);
  ASSERT_EQ(second.failure, mail::Failure::None) << second.error;

  const mail::ListOutcome after = m_mailbox->List(Account("renumber"), kSender, nullptr);
  ASSERT_EQ(after.failure, mail::Failure::None) << after.error;
  EXPECT_EQ(Subjects(after), (std::vector<std::string>{"Result 1", "Result 3", "Result 5"}));
  EXPECT_EQ(Uids(after), (std::vector<std::string>{before.mails[0].uid, before.mails[2].uid, before.mails[4].uid}));
  EXPECT_EQ(after.mails[1].number, 2);
}

TEST_F(Pop3ServerTest, DeletingAMailThatIsGoneDeletesNothing) {
  const mail::ListOutcome before = m_mailbox->List(Account("keeper"), kSender, nullptr);
  ASSERT_EQ(before.failure, mail::Failure::None) << before.error;
  ASSERT_EQ(before.mails.size(), 3u);

  // Three ids match no mail: an invented one, an empty one and a bare message number. Each must
  // give NotFound and delete nothing, which the unchanged listing then confirms.
  for (const std::string uid : {"00000000deadbeef", "", "1"}) {
    SCOPED_TRACE(uid);
    const mail::DeleteOutcome deleted = m_mailbox->Delete(Account("keeper"), uid);
    EXPECT_EQ(deleted.failure, mail::Failure::NotFound);
    EXPECT_EQ(deleted.error, "the mail is no longer on localhost");
  }

  const mail::ListOutcome after = m_mailbox->List(Account("keeper"), kSender, nullptr);
  EXPECT_EQ(Uids(after), Uids(before));
}

TEST_F(Pop3ServerTest, WrongPasswordIsRefusedLogin) {
  mail::Pop3Account account = Account("reader");
  account.password = "Wrong-Password-7";
  int connectedCalls = 0;
  // A refused login must never reach the callback, and Delete with the same account is refused
  // too.
  const mail::ListOutcome listed = m_mailbox->List(account, kSender, [&](int) { ++connectedCalls; });
  EXPECT_EQ(listed.failure, mail::Failure::LoginRefused);
  EXPECT_EQ(listed.error, "login refused by localhost");
  EXPECT_EQ(connectedCalls, 0);
  const mail::DeleteOutcome deleted = m_mailbox->Delete(account, "00000001deadbeef");
  EXPECT_EQ(deleted.failure, mail::Failure::LoginRefused);

  // An unknown user with the right password gets the same LoginRefused.
  account.user = "stranger";
  account.password = kPassword;
  EXPECT_EQ(m_mailbox->List(account, kSender, nullptr).failure, mail::Failure::LoginRefused);
}

TEST_F(Pop3ServerTest, PlainOnlyServerGetsNoLoginUnlessAllowed) {
  mail::Pop3Account account = Account("reader");
  // PlainOnlyAddress hosts the listener without STLS. Account does not set allowPlainLogin, so the
  // client must refuse before any login.
  account.server = DovecotServer::PlainOnlyAddress();
  account.port = s_server->PlainOnlyPort();
  const mail::ListOutcome refused = m_mailbox->List(account, kSender, nullptr);
  EXPECT_EQ(refused.failure, mail::Failure::TlsRefused);
  EXPECT_EQ(refused.error,
            std::string(DovecotServer::PlainOnlyAddress()) + " offers no TLS, and unencrypted login is not allowed");
  EXPECT_TRUE(refused.mails.empty());
  EXPECT_EQ(m_mailbox->Delete(account, "00000000deadbeef").failure, mail::Failure::TlsRefused);
}

TEST_F(Pop3ServerTest, PlainOnlyServerIsUsedWhenAllowedAndSaysSo) {
  mail::Pop3Account account = Account("reader");
  account.server = DovecotServer::PlainOnlyAddress();
  account.port = s_server->PlainOnlyPort();
  // With plain login allowed, the same mailbox lists its six kSender mails, and the outcome
  // records that TLS was not offered.
  account.allowPlainLogin = true;
  const mail::ListOutcome listed = m_mailbox->List(account, kSender, nullptr);
  ASSERT_EQ(listed.failure, mail::Failure::None) << listed.error;
  EXPECT_EQ(listed.transport, mail::Transport::PlainNoTlsOffered);
  EXPECT_EQ(listed.login, mail::Login::Password);
  EXPECT_EQ(listed.mails.size(), 6u);

  account.user = "keeper";
  // An unknown id on the plain listener still gives NotFound along with the plain transport.
  const mail::DeleteOutcome deleted = m_mailbox->Delete(account, "00000000deadbeef");
  EXPECT_EQ(deleted.failure, mail::Failure::NotFound);
  EXPECT_EQ(deleted.transport, mail::Transport::PlainNoTlsOffered);
}

// Which listener a row talks to and what it trusts.
enum class Listener { StartTls, Tls };

// One certificate case: the listener and host name to use, whether the server's certificate is
// given as extraCaFile, and the failure, transport and error that List must report.
struct TlsRow {
  const char* note;
  Listener listener;
  std::string server;
  bool trustServerCertificate;
  mail::Failure failure;
  mail::Transport transport;
  std::string error;  // empty when the listing succeeds
};

// Names the row by its note in gtest output.
void PrintTo(const TlsRow& row, std::ostream* out) {
  *out << row.note;
}

class Pop3TlsTest : public Pop3ServerTest, public testing::WithParamInterface<TlsRow> {};

// A trusted row must list six mails and call the callback once. A refused row lists nothing and
// never calls it.
TEST_P(Pop3TlsTest, ServerCertificateIsChecked) {
  const TlsRow& row = GetParam();
  mail::Pop3Account account = Account("reader");
  account.server = row.server;
  account.port = row.listener == Listener::Tls ? s_server->TlsPort() : s_server->StartTlsPort();
  account.implicitTls = row.listener == Listener::Tls;
  if (!row.trustServerCertificate) account.extraCaFile.clear();
  int connectedCalls = 0;
  const mail::ListOutcome outcome = m_mailbox->List(account, kSender, [&](int) { ++connectedCalls; });
  EXPECT_EQ(outcome.failure, row.failure);
  EXPECT_EQ(outcome.transport, row.transport);
  EXPECT_EQ(outcome.error, row.error);
  EXPECT_EQ(outcome.mails.size(), row.failure == mail::Failure::None ? 6u : 0u);
  EXPECT_EQ(connectedCalls, row.failure == mail::Failure::None ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Certificates, Pop3TlsTest,
    testing::Values(
        TlsRow{"pop3s with the certificate trusted", Listener::Tls, "localhost", true, mail::Failure::None,
               mail::Transport::Tls, ""},
        TlsRow{"STLS with the certificate trusted", Listener::StartTls, "localhost", true, mail::Failure::None,
               mail::Transport::StartTls, ""},
        TlsRow{"pop3s with a self-signed certificate", Listener::Tls, "localhost", false, mail::Failure::TlsRefused,
               mail::Transport::Tls, "server certificate of localhost not trusted: it is self-signed"},
        // No fall back to plain POP3: the server offered STLS.
        TlsRow{"STLS with a self-signed certificate", Listener::StartTls, "localhost", false, mail::Failure::TlsRefused,
               mail::Transport::StartTls, "server certificate of localhost not trusted: it is self-signed"},
        TlsRow{"trusted certificate for another host name", Listener::Tls, "127.0.0.1", true, mail::Failure::TlsRefused,
               mail::Transport::Tls, "server certificate of 127.0.0.1 not trusted: it is for another host name"}),
    testsupport::NoteName());

// Restores an environment variable at the end of a test.
class ScopedEnvironment {
 public:
  // Keeps the previous value, if any, and overwrites it; the destructor restores that value, or
  // unsets the variable when there was none. The name is kept only as a pointer, so it must
  // outlive the object, as a string literal does.
  ScopedEnvironment(const char* name, const std::string& value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (m_old) {
      setenv(m_name, m_old->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

// extraCaFile names a certificate the server does not use. The first listing succeeds with
// SSL_CERT_FILE naming the server's certificate as the default store, so the extra file adds to
// that store instead of replacing it. With both naming the other certificate, the server is
// refused.
TEST_F(Pop3ServerTest, ExtraCertificatesAddToTheSystemStore) {
  mail::Pop3Account account = Account("reader");
  account.extraCaFile = (s_folder->Root() / "other-cert.pem").string();
  {
    // The server's certificate stands in for the system's store.
    ScopedEnvironment system("SSL_CERT_FILE", s_server->CertificateFile().string());
    const mail::ListOutcome outcome = m_mailbox->List(account, kSender, nullptr);
    EXPECT_EQ(outcome.failure, mail::Failure::None) << outcome.error;
  }
  ScopedEnvironment system("SSL_CERT_FILE", account.extraCaFile);
  EXPECT_EQ(m_mailbox->List(account, kSender, nullptr).failure, mail::Failure::TlsRefused);
}

}  // namespace
