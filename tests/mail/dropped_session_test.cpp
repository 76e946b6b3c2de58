// A session whose connection drops between two commands must end, not carry on over a
// new connection: message numbers hold only within one session. A scripted server
// without STLS drops the connection after one command and counts the connections.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "loopback_listener.h"
#include "mail/mailbox.h"

namespace {

// Scripted POP3 server on one background thread that serves one connection at a time. It answers
// for a fixed two-message mailbox and records every command verb and every accepted connection, so
// a test can tell whether the client reconnected.
class DroppingPop3Server {
 public:
  // Closes each connection right after answering `dropAfter`.
  explicit DroppingPop3Server(std::string dropAfter) : m_dropAfter(std::move(dropAfter)) {
    // When the listener cannot be opened, Port stays 0 and no thread starts; the tests check this
    // before connecting.
    m_listener = mailtest::OpenLoopbackListener(m_port);
    if (m_listener >= 0) m_thread = std::thread([this] { Serve(); });
  }
  // Stopping only sets the flag. The thread sees it within the listener's 50 ms accept wake-up or
  // the connection's 2 s receive timeout, so join returns.
  ~DroppingPop3Server() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    close(m_listener);
  }

  int Port() const { return m_port; }
  int Connections() const { return m_connections; }
  std::vector<std::string> Commands() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
  }

 private:
  void Serve() {
    while (!m_stop) {
      // accept4 fails on each 50 ms wake-up with no client waiting, which sends the loop back to
      // check m_stop.
      const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      ++m_connections;
      // A client that stays silent ends its connection after 2 s instead of blocking the server.
      timeval wait{2, 0};
      setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      Talk(connection);
      close(connection);
    }
  }

  void Talk(int connection) {
    Send(connection, "+OK ready\r\n");
    std::string buffer;
    char chunk[512];
    while (!m_stop) {
      // Lines are split on CRLF, and partial input stays in buffer until a later recv completes
      // it. A closed connection, an error or a timeout ends the conversation.
      const std::size_t end = buffer.find("\r\n");
      if (end == std::string::npos) {
        const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0) return;
        buffer.append(chunk, static_cast<std::size_t>(got));
        continue;
      }
      const std::string line = buffer.substr(0, end);
      buffer.erase(0, end + 2);
      // The verb is the text before the first space, or the whole line when there is none, as with
      // CAPA or QUIT.
      const std::string verb = line.substr(0, line.find(' '));
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_commands.push_back(verb);
      }
      if (verb == "CAPA") {
        // CAPA names no STLS, which makes the client report PlainNoTlsOffered and need
        // allowPlainLogin.
        Send(connection, "+OK\r\nUSER\r\nUIDL\r\nTOP\r\n.\r\n");
      } else if (verb == "USER" || verb == "PASS" || verb == "DELE") {
        Send(connection, "+OK\r\n");
      } else if (verb == "LIST") {
        Send(connection, "+OK\r\n1 10\r\n2 10\r\n.\r\n");
      } else if (verb == "UIDL") {
        Send(connection, "+OK\r\n1 uid-one\r\n2 uid-two\r\n.\r\n");
      } else if (verb == "QUIT") {
        Send(connection, "+OK\r\n");
        return;
      } else {
        Send(connection, "-ERR unknown\r\n");
      }
      // The drop comes after the answer, so the client gets the reply to this command and loses
      // the connection on its next one.
      if (verb == m_dropAfter) return;
    }
  }

  static void Send(int connection, const std::string& text) {
    send(connection, text.data(), text.size(), MSG_NOSIGNAL);
  }

  std::string m_dropAfter;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_connections{0};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_commands;
  std::thread m_thread;
};

// Plain login must be allowed because this server offers no STLS; the 3000 ms timeout bounds each
// wait on a dropped connection.
mail::Pop3Account PlainAccount(int port) {
  mail::Pop3Account account;
  account.server = "127.0.0.1";
  account.port = port;
  account.user = "reader";
  account.password = "Dropped-Secret-9";
  account.timeoutMs = 3000;
  account.allowPlainLogin = true;
  return account;
}

// One connection finds that the server offers no STLS, the second is the session.
constexpr int kConnectionsOfOneSession = 2;

// Drops after LIST: the callback still gets the count 2 from LIST's two lines, but the next
// command meets a closed connection. A reconnect would show up as a third connection.
TEST(DroppedSessionTest, ListingEndsWhenTheConnectionDrops) {
  DroppingPop3Server server("LIST");
  ASSERT_NE(server.Port(), 0);
  std::vector<int> connected;
  const mail::ListOutcome outcome = mail::MakePop3Mailbox()->List(PlainAccount(server.Port()), "a@b.example",
                                                                  [&](int count) { connected.push_back(count); });
  EXPECT_EQ(outcome.failure, mail::Failure::Protocol);
  EXPECT_EQ(outcome.error, "the connection to 127.0.0.1 was lost");
  EXPECT_EQ(outcome.transport, mail::Transport::PlainNoTlsOffered);
  EXPECT_EQ(connected, std::vector<int>{2});
  EXPECT_EQ(server.Connections(), kConnectionsOfOneSession);
}

// Drops after UIDL. A DELE 2 sent over a fresh connection would act on a new session's numbering,
// so no DELE may reach the server on any connection.
TEST(DroppedSessionTest, DeleteSendsNoDeleOverANewConnection) {
  DroppingPop3Server server("UIDL");
  ASSERT_NE(server.Port(), 0);
  // UIDL finds the mail as number 2; the connection is gone before DELE.
  const mail::DeleteOutcome outcome = mail::MakePop3Mailbox()->Delete(PlainAccount(server.Port()), "uid-two");
  EXPECT_EQ(outcome.failure, mail::Failure::Protocol);
  EXPECT_EQ(outcome.error, "the connection to 127.0.0.1 was lost");
  EXPECT_EQ(server.Connections(), kConnectionsOfOneSession);
  const std::vector<std::string> commands = server.Commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "DELE"), 0);
}

}  // namespace
