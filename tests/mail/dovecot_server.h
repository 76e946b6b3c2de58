#pragma once
// A private Dovecot POP3 server for tests: its own folder, configuration, password
// file, self-signed certificate and maildirs, on free loopback ports, in its own
// process group, stopped with the object. Runs as root or as any user.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mailtest {

// The dovecot program on PATH or in the usual sbin folders.
std::optional<std::string> FindDovecot();

struct TestMail {
  std::string user;
  std::string text;  // the whole message, lines ending in "\n"
};

class DovecotServer {
 public:
  // Every user has the password `password`. The mails are delivered into the users'
  // maildirs in the order given, so the server numbers them that way. Null on failure,
  // with the reason in `error`.
  static std::unique_ptr<DovecotServer> Start(const std::string& dovecot, const std::filesystem::path& root,
                                              const std::vector<std::string>& users, const std::string& password,
                                              const std::vector<TestMail>& mails, std::string* error);
  ~DovecotServer();
  DovecotServer(const DovecotServer&) = delete;
  DovecotServer& operator=(const DovecotServer&) = delete;

  // Plain POP3 that offers STLS, on 127.0.0.1 ("localhost" matches the certificate).
  int StartTlsPort() const { return m_startTlsPort; }
  // TLS from the first byte, on 127.0.0.1.
  int TlsPort() const { return m_tlsPort; }
  // Plain POP3 without STLS, on PlainOnlyAddress().
  int PlainOnlyPort() const { return m_plainOnlyPort; }
  static const char* PlainOnlyAddress() { return "127.0.0.2"; }
  // The server's self-signed certificate (CN and subjectAltName localhost), PEM.
  std::filesystem::path CertificateFile() const { return m_root / "server-cert.pem"; }
  // The server's log, for failure messages.
  std::string Log() const;
  // The process group of the server's processes, for checking that none is left.
  pid_t ProcessGroup() const { return m_pid; }

 private:
  DovecotServer() = default;
  void Stop();

  std::filesystem::path m_root;
  pid_t m_pid = -1;
  int m_startTlsPort = 0;
  int m_tlsPort = 0;
  int m_plainOnlyPort = 0;
};

// Makes a self-signed certificate for "localhost" and its key with the openssl tool.
bool MakeSelfSignedCertificate(const std::filesystem::path& certificate, const std::filesystem::path& key,
                               std::string* error);

}  // namespace mailtest
