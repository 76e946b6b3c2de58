#pragma once
// A small POP3 server on loopback that plays a script, for the hostile and broken
// servers a real one cannot be made to be. It keeps every byte it receives.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mailtest {

struct Pop3Script {
  std::string greeting = "+OK ready";
  // The CAPA lines; STLS among them makes it offered.
  std::vector<std::string> capabilities{"USER", "UIDL", "TOP"};
  bool refuseCapa = false;
  bool refuseStls = false;
  // Whole mails with CRLF line ends, numbered from 1.
  std::vector<std::string> mails;
  // Closes the connection halfway through the RETR of the last mail.
  bool cutLastRetr = false;
  // Answers the first RETR two bytes a second.
  bool dripRetr = false;
};

class ScriptedPop3Server {
 public:
  explicit ScriptedPop3Server(Pop3Script script);
  ~ScriptedPop3Server();
  ScriptedPop3Server(const ScriptedPop3Server&) = delete;
  ScriptedPop3Server& operator=(const ScriptedPop3Server&) = delete;

  int Port() const { return m_port; }
  int Connections() const { return m_connections; }
  // The command lines received, without their line ends.
  std::vector<std::string> Commands() const;
  // Every byte received on every connection.
  std::string Received() const;

 private:
  void Serve();
  void Talk(int connection);
  void Answer(int connection, const std::string& line);
  void Drip(int connection, const std::string& text);

  Pop3Script m_script;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_connections{0};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_commands;
  std::string m_received;
  bool m_dripped = false;
  bool m_awaitingSaslAnswer = false;
  std::thread m_thread;
};

}  // namespace mailtest
