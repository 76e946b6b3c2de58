// Account values the client refuses before any network traffic, and a server that
// never answers: both end at once or within the timeout, never hanging the caller.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "mail/mailbox.h"
#include "support/param_names.h"
#include "support/temp_folder.h"

namespace {

// One refused account. note names the case in test output, account is what List and Delete get,
// and error is the exact message expected from both calls.
struct AccountRow {
  const char* note;
  mail::Pop3Account account;
  std::string error;
};

// Makes gtest print a failing row by its note instead of dumping the struct's bytes.
void PrintTo(const AccountRow& row, std::ostream* out) {
  *out << row.note;
}

// User and password default to non-empty values, so each row breaks only the field it is named
// for.
mail::Pop3Account Account(std::string server, int port, std::string user = "u", std::string password = "p") {
  mail::Pop3Account account;
  account.server = std::move(server);
  account.port = port;
  account.user = std::move(user);
  account.password = std::move(password);
  return account;
}

// Takes the account by value and returns the changed copy, so a row can be built inline in the
// table below.
mail::Pop3Account WithExtraCa(mail::Pop3Account account, std::string file) {
  account.extraCaFile = std::move(file);
  return account;
}

class BadAccountTest : public testing::TestWithParam<AccountRow> {};

// For each row, both calls must end with BadAccount and the row's message. The callback given to
// List must never run.
TEST_P(BadAccountTest, ListAndDeleteRefuseWithoutConnecting) {
  const AccountRow& row = GetParam();
  auto mailbox = mail::MakePop3Mailbox();
  int connectedCalls = 0;
  const mail::ListOutcome listed = mailbox->List(row.account, "a@b.example", [&](int) { ++connectedCalls; });
  EXPECT_EQ(listed.failure, mail::Failure::BadAccount);
  EXPECT_EQ(listed.error, row.error);
  EXPECT_TRUE(listed.mails.empty());
  EXPECT_EQ(connectedCalls, 0);

  const mail::DeleteOutcome deleted = mailbox->Delete(row.account, "uid-1");
  EXPECT_EQ(deleted.failure, mail::Failure::BadAccount);
  EXPECT_EQ(deleted.error, row.error);
}

// Port 1 on this machine is never a POP3 server; these rows must fail before reaching it.
INSTANTIATE_TEST_SUITE_P(
    Accounts, BadAccountTest,
    testing::Values(
        AccountRow{"port zero", Account("localhost", 0), "the POP3 port must be 1 to 65535"},
        AccountRow{"negative port", Account("localhost", -110), "the POP3 port must be 1 to 65535"},
        AccountRow{"port above 65535", Account("localhost", 65536), "the POP3 port must be 1 to 65535"},
        AccountRow{"empty server", Account("", 110), "no POP3 server set"},
        AccountRow{"server with a path", Account("pop.example/x", 1), "the POP3 server name is not valid"},
        AccountRow{"server with user part", Account("me@pop.example", 1), "the POP3 server name is not valid"},
        AccountRow{"server with a blank", Account("pop example", 1), "the POP3 server name is not valid"},
        AccountRow{"empty account", Account("localhost", 1, ""), "no POP3 account set"},
        AccountRow{"account with a line break", Account("localhost", 1, "me\r\nDELE 1"),
                   "the POP3 account or password holds a line break"},
        AccountRow{"password with a line break", Account("localhost", 1, "me", "pw\nDELE 1"),
                   "the POP3 account or password holds a line break"},
        AccountRow{"missing certificate file", WithExtraCa(Account("localhost", 1), "/nonexistent/brevik/ca.pem"),
                   "could not read the certificate file /nonexistent/brevik/ca.pem"}),
    testsupport::NoteName());

// A socket bound to a free loopback port; listening or not, as the test needs.
class LoopbackSocket {
 public:
  // Binding to port 0 lets the kernel pick a free loopback port, which getsockname reads back.
  // m_port stays 0 if bind, getsockname or the requested listen fails, and the tests assert
  // against that. Keeping the socket open holds the port for the whole test.
  explicit LoopbackSocket(bool listening) {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
        (!listening || listen(m_fd, 4) == 0)) {
      m_port = ntohs(address.sin_port);
    }
  }
  // Closing the socket releases the port only when the test object goes out of scope.
  ~LoopbackSocket() { close(m_fd); }
  int Port() const { return m_port; }

 private:
  int m_fd = -1;
  int m_port = 0;
};

// A bound socket that is not listening refuses connections. List must report Unreachable with the
// address and port, and never call back.
TEST(Pop3ReachTest, ClosedPortIsUnreachable) {
  const LoopbackSocket closed(false);
  ASSERT_NE(closed.Port(), 0);
  auto mailbox = mail::MakePop3Mailbox();
  int connectedCalls = 0;
  const mail::ListOutcome listed =
      mailbox->List(Account("127.0.0.1", closed.Port()), "a@b.example", [&](int) { ++connectedCalls; });
  EXPECT_EQ(listed.failure, mail::Failure::Unreachable);
  EXPECT_EQ(listed.error, "could not reach 127.0.0.1:" + std::to_string(closed.Port()));
  EXPECT_EQ(connectedCalls, 0);

  const mail::DeleteOutcome deleted = mailbox->Delete(Account("127.0.0.1", closed.Port()), "uid-1");
  EXPECT_EQ(deleted.failure, mail::Failure::Unreachable);
}

TEST(Pop3ReachTest, ServerThatNeverGreetsTimesOut) {
  // The kernel accepts the connection into the backlog; nobody ever speaks.
  const LoopbackSocket silent(true);
  ASSERT_NE(silent.Port(), 0);
  mail::Pop3Account account = Account("127.0.0.1", silent.Port(), "u", "secret-pw");
  // 300 ms of silence must end the call, well inside the 3 s that the elapsed check allows.
  account.timeoutMs = 300;
  auto mailbox = mail::MakePop3Mailbox();
  const auto start = std::chrono::steady_clock::now();
  const mail::ListOutcome listed = mailbox->List(account, "a@b.example", nullptr);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(listed.failure, mail::Failure::Unreachable);
  EXPECT_EQ(listed.error, "no answer from 127.0.0.1:" + std::to_string(silent.Port()));
  EXPECT_LT(elapsed, std::chrono::seconds(3));
}

// The 60 s timeout lies far beyond the 3 s bound. So only the flag, set by the other thread after
// 100 ms, can end the call in time. Cancellation is reported as Protocol with the message
// "cancelled".
TEST(Pop3ReachTest, CancelAbandonsAWaitingCall) {
  const LoopbackSocket silent(true);
  ASSERT_NE(silent.Port(), 0);
  std::atomic<bool> cancel{false};
  mail::Pop3Account account = Account("127.0.0.1", silent.Port());
  account.timeoutMs = 60000;
  account.cancel = &cancel;
  auto mailbox = mail::MakePop3Mailbox();
  std::thread canceller([&cancel] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cancel = true;
  });
  const auto start = std::chrono::steady_clock::now();
  const mail::ListOutcome listed = mailbox->List(account, "a@b.example", nullptr);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // The thread is joined before the checks, so it has finished with cancel before the test ends.
  canceller.join();
  EXPECT_EQ(listed.failure, mail::Failure::Protocol);
  EXPECT_EQ(listed.error, "cancelled");
  EXPECT_LT(elapsed, std::chrono::seconds(3));

  // Already cancelled: no connection is made.
  const mail::DeleteOutcome deleted = mailbox->Delete(account, "uid-1");
  EXPECT_EQ(deleted.failure, mail::Failure::Protocol);
  EXPECT_EQ(deleted.error, "cancelled");
}

}  // namespace
