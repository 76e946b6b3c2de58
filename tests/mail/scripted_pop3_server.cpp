/*
 * Runs a POP3 server on a loopback port that answers from a Pop3Script, for tests that need
 * servers which misbehave on purpose. The constructor opens the listener and starts Serve on its
 * own thread. Serve accepts one connection at a time and hands it to Talk. Talk splits the
 * received bytes into CRLF lines, logs each one and passes it to Answer, apart from QUIT and the
 * scripted cut of the last RETR. Received bytes and command lines are kept under m_mutex, so the
 * test thread can read them through Commands and Received while the server runs. m_stop, set by
 * the destructor, ends every loop.
 */
#include "scripted_pop3_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>

#include "loopback_listener.h"

namespace mailtest {
namespace {

// MSG_NOSIGNAL keeps a write to a client that has already closed from raising SIGPIPE in the test
// process. The result is ignored, so a short or failed send is not retried.
void Send(int connection, const std::string& text) {
  send(connection, text.data(), text.size(), MSG_NOSIGNAL);
}

// The multi-line form of a mail: leading dots doubled, ended by a lone dot.
std::string Stuffed(const std::string& mail) {
  // Example: "a\r\n.b\r\n" becomes "a\r\n..b\r\n.\r\n". Each line is copied with its CRLF, and
  // mail[start] is in range because start < mail.size().
  std::string out;
  std::size_t start = 0;
  while (start < mail.size()) {
    std::size_t end = mail.find("\r\n", start);
    end = end == std::string::npos ? mail.size() : end + 2;
    if (mail[start] == '.') out += '.';
    out.append(mail, start, end - start);
    start = end;
  }
  return out + ".\r\n";
}

}  // namespace

// Serve is started only after m_listener is set, since it reads that descriptor. When the listener
// cannot be opened, no thread runs.
ScriptedPop3Server::ScriptedPop3Server(Pop3Script script) : m_script(std::move(script)) {
  m_listener = OpenLoopbackListener(m_port);
  if (m_listener >= 0) m_thread = std::thread([this] { Serve(); });
}

// Closing the listener only after the join keeps Serve from calling accept4 on a closed
// descriptor.
ScriptedPop3Server::~ScriptedPop3Server() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  close(m_listener);
}

// Returns a copy taken under the lock, because the server thread may still be appending.
std::vector<std::string> ScriptedPop3Server::Commands() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_commands;
}

std::string ScriptedPop3Server::Received() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_received;
}

void ScriptedPop3Server::Serve() {
  while (!m_stop) {
    const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    // A failed accept loops back so that m_stop is checked again.
    if (connection < 0) continue;
    ++m_connections;
    // 100000 microseconds is a 100 ms receive timeout, so recv in Talk returns regularly and
    // m_stop and the idle time get checked.
    timeval wait{0, 100000};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    Talk(connection);
    close(connection);
  }
}

void ScriptedPop3Server::Talk(int connection) {
  Send(connection, m_script.greeting + "\r\n");
  std::string buffer;
  char chunk[512];
  auto idleSince = std::chrono::steady_clock::now();
  while (!m_stop) {
    // New bytes are read only when the buffer holds no complete line, so several commands arriving
    // in one packet are each answered in order.
    const std::size_t end = buffer.find("\r\n");
    if (end == std::string::npos) {
      const ssize_t got = recv(connection, chunk, sizeof chunk, 0);
      // Zero means the client closed its side.
      if (got == 0) return;
      if (got < 0) {
        // A client that says nothing for long has gone.
        if (std::chrono::steady_clock::now() - idleSince > std::chrono::seconds(5)) return;
        continue;
      }
      idleSince = std::chrono::steady_clock::now();
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Raw bytes are kept, partial lines included, so a test can search them for a password in
        // any form.
        m_received.append(chunk, static_cast<std::size_t>(got));
      }
      buffer.append(chunk, static_cast<std::size_t>(got));
      continue;
    }
    const std::string line = buffer.substr(0, end);
    buffer.erase(0, end + 2);
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_commands.push_back(line);
    }
    if (line == "QUIT") {
      Send(connection, "+OK bye\r\n");
      return;
    }
    const std::string verb = line.substr(0, line.find(' '));
    // atoi skips the space after the verb: "RETR 2" gives 2, and a missing or non-numeric argument
    // gives 0.
    const int number = verb == "RETR" || verb == "TOP" ? std::atoi(line.c_str() + verb.size()) : 0;
    const bool lastMail = number == static_cast<int>(m_script.mails.size());
    // number > 0 keeps a script with no mails (size 0) from matching. With two mails, "RETR 2"
    // gets "+OK" and the first half of mail 2 unstuffed, then the connection closes with no
    // terminating dot.
    if (verb == "RETR" && m_script.cutLastRetr && lastMail && number > 0) {
      const std::string mail = m_script.mails.back();
      Send(connection, "+OK\r\n" + mail.substr(0, mail.size() / 2));
      return;
    }
    Answer(connection, line);
  }
}

void ScriptedPop3Server::Answer(int connection, const std::string& line) {
  const std::string verb = line.substr(0, line.find(' '));
  const auto& mails = m_script.mails;
  // Out-of-range numbers give 0, so TOP or RETR of an unknown mail falls through to "-ERR unknown
  // command".
  const auto mailNumber = [&]() -> int {
    const int number = std::atoi(line.c_str() + verb.size());
    return number >= 1 && number <= static_cast<int>(mails.size()) ? number : 0;
  };
  if (verb == "CAPA") {
    if (m_script.refuseCapa) return Send(connection, "-ERR no capabilities\r\n");
    std::string answer = "+OK\r\n";
    for (const std::string& capability : m_script.capabilities) answer += capability + "\r\n";
    return Send(connection, answer + ".\r\n");
  }
  // After AUTH, the next line is taken as the SASL response and accepted whatever its verb; only
  // CAPA is handled before this check.
  if (m_awaitingSaslAnswer) {
    m_awaitingSaslAnswer = false;
    return Send(connection, "+OK\r\n");
  }
  if (verb == "AUTH") {
    m_awaitingSaslAnswer = true;
    return Send(connection, "+ \r\n");
  }
  // STLS never starts TLS: both answers are errors, and refuseStls changes only the text.
  if (verb == "STLS") return Send(connection, m_script.refuseStls ? "-ERR not now\r\n" : "-ERR unknown\r\n");
  if (verb == "USER" || verb == "PASS" || verb == "APOP" || verb == "NOOP") return Send(connection, "+OK\r\n");
  if (verb == "LIST") {
    std::string answer = "+OK\r\n";
    for (std::size_t i = 0; i < mails.size(); ++i) {
      answer += std::to_string(i + 1) + " " + std::to_string(mails[i].size()) + "\r\n";
    }
    return Send(connection, answer + ".\r\n");
  }
  if (verb == "UIDL") {
    std::string answer = "+OK\r\n";
    for (std::size_t i = 0; i < mails.size(); ++i)
      answer += std::to_string(i + 1) + " uid-" + std::to_string(i + 1) + "\r\n";
    return Send(connection, answer + ".\r\n");
  }
  // Any line-count argument is ignored; the answer is the headers through the blank line, or the
  // whole mail when it has none.
  if (verb == "TOP" && mailNumber() != 0) {
    const std::string& mail = mails[static_cast<std::size_t>(mailNumber() - 1)];
    const std::size_t headerEnd = mail.find("\r\n\r\n");
    return Send(connection,
                "+OK\r\n" + Stuffed(mail.substr(0, headerEnd == std::string::npos ? mail.size() : headerEnd + 4)));
  }
  if (verb == "RETR" && mailNumber() != 0) {
    const std::string answer = "+OK\r\n" + Stuffed(mails[static_cast<std::size_t>(mailNumber() - 1)]);
    // m_dripped is never reset, so only the first RETR answered in the server's lifetime is
    // slowed.
    if (m_script.dripRetr && !m_dripped) {
      m_dripped = true;
      return Drip(connection, answer);
    }
    return Send(connection, answer);
  }
  Send(connection, "-ERR unknown command\r\n");
}

void ScriptedPop3Server::Drip(int connection, const std::string& text) {
  // Two bytes per second, so a 100-byte answer takes about 50 seconds unless m_stop is set, which
  // is checked after every pause.
  for (std::size_t i = 0; i < text.size() && !m_stop; i += 2) {
    Send(connection, text.substr(i, 2));
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
}

}  // namespace mailtest
