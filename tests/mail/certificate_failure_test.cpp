// A refused server certificate says why. Certificates made by the openssl program for
// each case (expired, not yet valid, self-signed, unknown issuer, another host name)
// are served over pop3s by a TLS listener on loopback.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "loopback_listener.h"
#include "mail/mailbox.h"
#include "support/param_names.h"
#include "support/temp_folder.h"

namespace {

// Answers the TLS handshake with one certificate, then closes.
class TlsListener {
 public:
  // If the context cannot be made, or the certificate chain or key fails to load, the constructor
  // returns early. No thread starts, and m_port keeps its initial 0, which the test asserts
  // against.
  TlsListener(const std::string& certificateFile, const std::string& keyFile) {
    // The client drops the connection as soon as it refuses the certificate; a write
    // of the handshake's end then must not end the test program.
    signal(SIGPIPE, SIG_IGN);
    m_context = SSL_CTX_new(TLS_server_method());
    if (m_context == nullptr || SSL_CTX_use_certificate_chain_file(m_context, certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(m_context, keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
      return;
    }
    m_listener = mailtest::OpenLoopbackListener(m_port);
    // The serving thread starts only when a listener socket was opened.
    if (m_listener >= 0) m_thread = std::thread([this] { Serve(); });
  }
  // The stop flag is set before the join. The thread is joined before the listener is closed and
  // the context freed, because Serve uses both. Serve reads m_stop only at the top of its loop,
  // after an accept returns.
  ~TlsListener() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_listener >= 0) close(m_listener);
    SSL_CTX_free(m_context);
  }
  // The thread captures this, so copying is forbidden.
  TlsListener(const TlsListener&) = delete;
  TlsListener& operator=(const TlsListener&) = delete;

  int Port() const { return m_port; }

 private:
  void Serve() {
    while (!m_stop) {
      const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      // A failed accept loops back to the stop check instead of ending the thread.
      if (connection < 0) continue;
      // A 3 s receive timeout keeps SSL_accept from waiting forever on a client that goes quiet.
      timeval wait{3, 0};
      setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      SSL* ssl = SSL_new(m_context);
      SSL_set_fd(ssl, connection);
      // The handshake's result is not checked. The listener only has to present its certificate;
      // the test reads the client's verdict.
      SSL_accept(ssl);
      SSL_free(ssl);
      close(connection);
    }
  }

  SSL_CTX* m_context = nullptr;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// A test CA and, signed by it or by themselves, server certificates for localhost.
class Certificates {
 public:
  // The steps are chained with &&, so each openssl call runs only if the one before it succeeded.
  // m_ok is true only when every file was made. One key and signing request serve the three
  // CA-signed certificates, and the self-signed one reuses that key. The start and end dates make
  // one certificate valid now, one already ended and one not yet begun.
  Certificates() {
    // copy_extensions = copy carries the request's subjectAltName into the signed certificates.
    // unique_subject = no lets the same subject be signed three times. index.txt and serial are
    // the database and serial file that openssl ca requires.
    m_folder.Write("ca.conf",
                   "[ca]\ndefault_ca = test\n[test]\ndatabase = index.txt\nnew_certs_dir = .\nserial = serial\n"
                   "default_md = sha256\npolicy = any\ncopy_extensions = copy\nunique_subject = no\n"
                   "[any]\ncommonName = supplied\n");
    m_folder.Write("index.txt", "");
    m_folder.Write("serial", "01\n");
    m_ok =
        Run("openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -subj /CN=Brevik-Test-CA -days 2") &&
        Run("openssl req -new -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj /CN=localhost "
            "-addext subjectAltName=DNS:localhost") &&
        Run("openssl req -x509 -key server.key -out self-signed.pem -subj /CN=localhost "
            "-addext subjectAltName=DNS:localhost -days 2") &&
        Sign("current.pem", "20200101000000Z", "20991231000000Z") &&
        Sign("expired.pem", "20200101000000Z", "20200201000000Z") &&
        Sign("future.pem", "20900101000000Z", "20910101000000Z");
  }

  bool Made() const { return m_ok; }
  std::string Path(const std::string& name) const { return m_dir + name; }

 private:
  // Runs the command in the folder through the shell and appends all its output to openssl.log,
  // which the test names on failure. Returns true only on exit status 0.
  bool Run(const std::string& command) const {
    return std::system(("cd '" + m_dir + "' && " + command + " >>openssl.log 2>&1").c_str()) == 0;
  }
  bool Sign(const std::string& out, const std::string& from, const std::string& to) const {
    return Run("openssl ca -batch -config ca.conf -cert ca.pem -keyfile ca.key -in server.csr -out " + out +
               " -startdate " + from + " -enddate " + to);
  }

  // m_dir is initialised from m_folder, so m_folder must stay declared first; members initialise
  // in declaration order.
  testsupport::TempFolder m_folder{"brevik_certificates"};
  std::string m_dir = m_folder.Dir();
  bool m_ok = false;
};

// certificate is the file the listener serves. trustCa adds the test CA as an extra trusted file.
// server is the name the client connects by. error is the exact message expected.
struct CertificateRow {
  const char* note;
  std::string certificate;
  bool trustCa;
  std::string server;
  std::string error;
};

void PrintTo(const CertificateRow& row, std::ostream* out) {
  *out << row.note;
}

class CertificateFailureTest : public testing::TestWithParam<CertificateRow> {
 protected:
  // The certificates are made once for the whole suite, shared by every row, and removed when the
  // suite ends.
  static void SetUpTestSuite() { s_certificates = std::make_unique<Certificates>(); }
  static void TearDownTestSuite() { s_certificates.reset(); }
  static std::unique_ptr<Certificates> s_certificates;
};

std::unique_ptr<Certificates> CertificateFailureTest::s_certificates;

TEST_P(CertificateFailureTest, RefusalSaysWhatIsWrongWithTheCertificate) {
  const CertificateRow& row = GetParam();
  ASSERT_TRUE(s_certificates->Made()) << "openssl could not make the certificates; see "
                                      << s_certificates->Path("openssl.log");
  TlsListener listener(s_certificates->Path(row.certificate), s_certificates->Path("server.key"));
  ASSERT_NE(listener.Port(), 0);
  mail::Pop3Account account;
  account.server = row.server;
  account.port = listener.Port();
  account.implicitTls = true;
  account.user = "reader";
  account.password = "Certificate-Secret-8";
  account.timeoutMs = 3000;
  // Without the test CA, even the currently valid CA-signed certificate has an issuer the client
  // does not know.
  if (row.trustCa) account.extraCaFile = s_certificates->Path("ca.pem");
  const mail::ListOutcome outcome = mail::MakePop3Mailbox()->List(account, "a@b.example", nullptr);
  EXPECT_EQ(outcome.failure, mail::Failure::TlsRefused);
  EXPECT_EQ(outcome.error, row.error);
}

// The "another host name" row serves the localhost certificate but connects by IP address, so the
// name check alone fails.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CertificateFailureTest,
    testing::Values(CertificateRow{"expired", "expired.pem", true, "localhost",
                                   "server certificate of localhost not trusted: it has expired"},
                    CertificateRow{"not yet valid", "future.pem", true, "localhost",
                                   "server certificate of localhost not trusted: it is not yet valid"},
                    CertificateRow{"self-signed", "self-signed.pem", true, "localhost",
                                   "server certificate of localhost not trusted: it is self-signed"},
                    CertificateRow{"unknown issuer", "current.pem", false, "localhost",
                                   "server certificate of localhost not trusted: its issuer is unknown"},
                    CertificateRow{"another host name", "current.pem", true, "127.0.0.1",
                                   "server certificate of 127.0.0.1 not trusted: it is for another host name"}),
    testsupport::NoteName());

}  // namespace
