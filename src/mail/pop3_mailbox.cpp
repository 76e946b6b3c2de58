#include <curl/curl.h>
#include <openssl/x509_vfy.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "mail/mailbox.h"
#include "mail/message.h"

namespace mail {
namespace {

// A hostile or broken server cannot make one answer eat the memory.
constexpr std::size_t kMaxAnswerBytes = 64u << 20;
constexpr int kDefaultTimeoutMs = 20000;
constexpr int kDefaultDeadlineMs = 60000;
using Clock = std::chrono::steady_clock;

void InitCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

enum class Security { ImplicitTls, StartTls, Plain };

Transport TransportOf(Security security) {
  switch (security) {
    case Security::ImplicitTls:
      return Transport::Tls;
    case Security::StartTls:
      return Transport::StartTls;
    case Security::Plain:
      return Transport::PlainNoTlsOffered;
  }
  return Transport::Tls;
}

struct Problem {
  Failure failure = Failure::None;
  std::string error;
};

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The store the system trusts: SSL_CERT_FILE when set, as with OpenSSL's own tools,
// else the bundle libcurl was built with.
std::string SystemBundlePath() {
  if (const char* fromEnvironment = std::getenv("SSL_CERT_FILE"); fromEnvironment && *fromEnvironment) {
    return fromEnvironment;
  }
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  return info->cainfo != nullptr ? info->cainfo : "";
}

// What the checked account values give a session.
struct Target {
  std::string host;  // as shown in messages
  std::string url;   // scheme added per session
  int port = 0;
  long timeoutMs = kDefaultTimeoutMs;
  int deadlineSeconds = kDefaultDeadlineMs / 1000;  // as shown in messages
  Clock::time_point deadline;
  // The system store followed by the extra certificates, when the account has some:
  // CURLOPT_CAINFO alone would replace the system store instead of adding to it.
  std::optional<std::string> trustBundle;
  std::string systemBundle;  // used as is when there is no extra file
};

// Bytes above ASCII let an internationalised name through to libcurl's IDN support.
bool IsHostCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) || c == '-' || c == '.' || c == '_' || byte >= 0x80;
}

bool HoldsLineBreakOrNul(const std::string& text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

std::optional<Problem> CheckAccount(const Pop3Account& account, Target* target) {
  std::string host = account.server;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  if (host.empty()) return Problem{Failure::BadAccount, "no POP3 server set"};
  const bool ipv6 = host.find(':') != std::string::npos;
  const bool hostOk = std::all_of(host.begin(), host.end(), [ipv6](char c) {
    return ipv6 ? (std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.') : IsHostCharacter(c);
  });
  if (!hostOk) return Problem{Failure::BadAccount, "the POP3 server name is not valid"};
  if (account.port < 1 || account.port > 65535) {
    return Problem{Failure::BadAccount, "the POP3 port must be 1 to 65535"};
  }
  if (account.user.empty()) return Problem{Failure::BadAccount, "no POP3 account set"};
  // USER and PASS travel as command lines: a line break would smuggle in a command.
  if (HoldsLineBreakOrNul(account.user) || HoldsLineBreakOrNul(account.password)) {
    return Problem{Failure::BadAccount, "the POP3 account or password holds a line break"};
  }

  target->host = host;
  target->port = account.port;
  target->url = "://" + (ipv6 ? "[" + host + "]" : host) + ":" + std::to_string(account.port) + "/";
  target->timeoutMs = account.timeoutMs > 0 ? account.timeoutMs : kDefaultTimeoutMs;
  const int deadlineMs = account.deadlineMs > 0 ? account.deadlineMs : kDefaultDeadlineMs;
  target->deadlineSeconds = (deadlineMs + 999) / 1000;
  target->deadline = Clock::now() + std::chrono::milliseconds(deadlineMs);
  target->systemBundle = SystemBundlePath();
  if (!account.extraCaFile.empty()) {
    std::optional<std::string> extra = ReadWholeFile(account.extraCaFile);
    if (!extra) return Problem{Failure::BadAccount, "could not read the certificate file " + account.extraCaFile};
    std::string bundle = ReadWholeFile(target->systemBundle).value_or("");
    bundle += "\n";
    bundle += *extra;
    target->trustBundle = std::move(bundle);
  }
  return std::nullopt;
}

// One POP3 session over one easy handle: every command after the first reuses the
// connection, and a lost connection ends the session rather than opening a new one,
// whose message numbers could differ.
class Session {
 public:
  Session(const Pop3Account& account, const Target& target, Security security)
      : m_security(security), m_cancel(account.cancel), m_deadline(target.deadline) {
    m_curl = curl_easy_init();
    if (m_curl == nullptr) return;
    const std::string url = (security == Security::ImplicitTls ? "pop3s" : "pop3") + target.url;
    curl_easy_setopt(m_curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "pop3,pop3s");
    curl_easy_setopt(m_curl, CURLOPT_PROXY, "");
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_USERNAME, account.user.c_str());
    curl_easy_setopt(m_curl, CURLOPT_PASSWORD, account.password.c_str());
    curl_easy_setopt(m_curl, CURLOPT_USE_SSL, security == Security::Plain ? CURLUSESSL_NONE : CURLUSESSL_ALL);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_curl, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
    if (target.trustBundle) {
      curl_blob blob{const_cast<char*>(target.trustBundle->data()), target.trustBundle->size(), CURL_BLOB_COPY};
      curl_easy_setopt(m_curl, CURLOPT_CAINFO_BLOB, &blob);
    } else if (!target.systemBundle.empty()) {
      curl_easy_setopt(m_curl, CURLOPT_CAINFO, target.systemBundle.c_str());
    }
    const long seconds = std::max(1L, (target.timeoutMs + 999) / 1000);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, target.timeoutMs);
    curl_easy_setopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, seconds);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &Session::Collect);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_OPENSOCKETFUNCTION, &Session::OpenSocket);
    curl_easy_setopt(m_curl, CURLOPT_OPENSOCKETDATA, this);
    // libcurl asks at least once a second, also while it waits for the server.
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &Session::Progress);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
    // The commands sent show whether STLS was tried and how the login went; only
    // their verbs are kept, never an argument.
    curl_easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, &Session::Sent);
    curl_easy_setopt(m_curl, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(m_curl, CURLOPT_VERBOSE, 1L);
  }
  // Sends QUIT when the connection is still open.
  ~Session() {
    if (m_curl != nullptr) curl_easy_cleanup(m_curl);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Security security() const { return m_security; }
  // The server offered STLS and this session asked for it.
  bool SentStls() const { return m_sentStls; }
  Login login() const { return m_login; }

  // Sends `command` (empty: LIST). A multi-line answer's lines arrive in `answer`;
  // for a one-line command only the status counts.
  CURLcode Run(const std::string& command, bool multiLine, std::string* answer = nullptr) {
    if (m_curl == nullptr) return CURLE_FAILED_INIT;
    if (Cancelled()) return CURLE_ABORTED_BY_CALLBACK;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now()).count();
    if (left <= 0) {
      m_overdue = true;
      return CURLE_OPERATION_TIMEDOUT;
    }
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
    m_answer.clear();
    curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, command.empty() ? nullptr : command.c_str());
    curl_easy_setopt(m_curl, CURLOPT_NOBODY, multiLine ? 0L : 1L);
    const CURLcode code = curl_easy_perform(m_curl);
    // libcurl's own clock may end the command a moment before the deadline by ours.
    if (code == CURLE_OPERATION_TIMEDOUT && Clock::now() + std::chrono::milliseconds(100) >= m_deadline) {
      m_overdue = true;
    }
    if (m_established) {
      long newConnections = 0;
      curl_easy_getinfo(m_curl, CURLINFO_NUM_CONNECTS, &newConnections);
      if (newConnections != 0) m_reconnected = true;
    }
    if (code == CURLE_OK && !m_reconnected) m_established = true;
    if (answer != nullptr) *answer = std::move(m_answer);
    return m_reconnected && code == CURLE_OK ? CURLE_RECV_ERROR : code;
  }

  // OpenSSL's verdict on the server's certificate chain.
  long VerifyResult() const {
    long result = X509_V_OK;
    if (m_curl != nullptr) curl_easy_getinfo(m_curl, CURLINFO_SSL_VERIFYRESULT, &result);
    return result;
  }

  // The call's deadline passed during a command.
  bool Overdue() const { return m_overdue; }

  // From the DELE on: the QUIT that closing the handle sends would carry out a
  // deletion that the abandoned call reports as failed.
  void IgnoreCancel() { m_cancellable = false; }

  // The server carries out DELE only when the session ends with its QUIT answered,
  // so the QUIT is sent here, where its answer can be seen, and the connection is
  // not kept for reuse.
  CURLcode Quit() {
    if (m_curl == nullptr) return CURLE_FAILED_INIT;
    curl_easy_setopt(m_curl, CURLOPT_FORBID_REUSE, 1L);
    return Run("QUIT", false);
  }

 private:
  static size_t Collect(char* data, size_t size, size_t count, void* self) {
    auto* session = static_cast<Session*>(self);
    const size_t bytes = size * count;
    if (session->m_answer.size() + bytes > kMaxAnswerBytes) return 0;
    session->m_answer.append(data, bytes);
    return bytes;
  }

  bool Cancelled() const { return m_cancellable && m_cancel != nullptr && m_cancel->load(); }

  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* session = static_cast<Session*>(self);
    if (Clock::now() >= session->m_deadline) {
      session->m_overdue = true;
      return 1;
    }
    return session->Cancelled() ? 1 : 0;
  }

  static int Sent(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    if (type != CURLINFO_HEADER_OUT) return 0;
    auto* session = static_cast<Session*>(self);
    const std::string_view line(data, size);
    const std::string_view verb = line.substr(0, line.find_first_of(" \r\n"));
    if (verb == "STLS") {
      session->m_sentStls = true;
    } else if (verb == "APOP") {
      session->m_login = Login::Digest;
    } else if (verb == "AUTH") {
      // PLAIN and LOGIN carry the password itself; the other mechanisms libcurl
      // offers answer a challenge.
      std::string_view rest = line.substr(verb.size());
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      const std::string_view mechanism = rest.substr(0, rest.find_first_of(" \r\n"));
      session->m_login = mechanism == "PLAIN" || mechanism == "LOGIN" ? Login::Password : Login::Digest;
    }
    return 0;
  }

  static curl_socket_t OpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
    auto* session = static_cast<Session*>(self);
    if (session->m_established) return CURL_SOCKET_BAD;
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  }

  CURL* m_curl = nullptr;
  Security m_security;
  const std::atomic<bool>* m_cancel;
  bool m_cancellable = true;
  Clock::time_point m_deadline;
  bool m_overdue = false;
  bool m_established = false;
  bool m_reconnected = false;
  bool m_sentStls = false;
  Login m_login = Login::Password;
  std::string m_answer;
};

std::string HostPort(const Target& target) {
  const bool ipv6 = target.host.find(':') != std::string::npos;
  return (ipv6 ? "[" + target.host + "]" : target.host) + ":" + std::to_string(target.port);
}

bool IsTlsFailure(CURLcode code) {
  switch (code) {
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

// Why the server's certificate was refused, after "not trusted".
std::string CertificateFault(long verifyResult) {
  switch (verifyResult) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
      return ": it has expired";
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return ": it is not yet valid";
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
      return ": it is self-signed";
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
      return ": its issuer is unknown";
    // libcurl checks the host name first and, when it fails, leaves OpenSSL's verdict
    // unread at "unspecified".
    case X509_V_ERR_UNSPECIFIED:
    case X509_V_OK:
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return ": it is for another host name";
    default:
      return "";
  }
}

Problem OverdueProblem(const Target& target) {
  return {Failure::Protocol, target.host + " did not finish within " + std::to_string(target.deadlineSeconds) + " s"};
}

// A failure of the first command, which connects and logs in.
Problem ConnectProblem(const Session& session, CURLcode code, const Target& target) {
  if (session.Overdue()) return OverdueProblem(target);
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return {Failure::Unreachable, "could not find " + target.host};
    case CURLE_COULDNT_CONNECT:
      return {Failure::Unreachable, "could not reach " + HostPort(target)};
    case CURLE_OPERATION_TIMEDOUT:
      return {Failure::Unreachable, "no answer from " + HostPort(target)};
    case CURLE_ABORTED_BY_CALLBACK:
      return {Failure::Protocol, "cancelled"};
    case CURLE_LOGIN_DENIED:
      return {Failure::LoginRefused, "login refused by " + target.host};
    case CURLE_PEER_FAILED_VERIFICATION:
      return {Failure::TlsRefused,
              "server certificate of " + target.host + " not trusted" + CertificateFault(session.VerifyResult())};
    case CURLE_SSL_CACERT_BADFILE:
      return {Failure::TlsRefused, "no trusted certificates could be read"};
    case CURLE_USE_SSL_FAILED:
      return {Failure::TlsRefused, target.host + " offers no TLS"};
    default:
      break;
  }
  if (IsTlsFailure(code)) return {Failure::TlsRefused, "TLS with " + HostPort(target) + " failed"};
  return {Failure::Protocol, std::string("POP3 error with ") + HostPort(target) + ": " + curl_easy_strerror(code)};
}

// A failure of a later command; `refused` says what an -ERR answer means there.
Problem SessionProblem(const Session& session, CURLcode code, const Target& target, const std::string& refused) {
  if (session.Overdue()) return OverdueProblem(target);
  switch (code) {
    case CURLE_WEIRD_SERVER_REPLY:
      return {Failure::Protocol, refused};
    case CURLE_ABORTED_BY_CALLBACK:
      return {Failure::Protocol, "cancelled"};
    case CURLE_OPERATION_TIMEDOUT:
      return {Failure::Protocol, target.host + " stopped answering"};
    case CURLE_WRITE_ERROR:
      return {Failure::Protocol, "a mail on " + target.host + " is too large"};
    default:
      return {Failure::Protocol, "the connection to " + target.host + " was lost"};
  }
}

// Opens a session with its first command. Without port 995 TLS comes through STLS.
// A server that refuses the STLS it offered gets no login at all; one that offers no
// STLS gets a plain login only when the account allows it, over a new connection.
std::unique_ptr<Session> Open(const Pop3Account& account, const Target& target, const std::string& firstCommand,
                              std::string* answer, Problem* problem) {
  const Security first = account.port == 995 || account.implicitTls ? Security::ImplicitTls : Security::StartTls;
  auto session = std::make_unique<Session>(account, target, first);
  CURLcode code = session->Run(firstCommand, true, answer);
  if (code == CURLE_USE_SSL_FAILED && first == Security::StartTls) {
    if (session->SentStls()) {
      *problem = {Failure::TlsRefused, target.host + " refused STLS"};
      return session;
    }
    if (!account.allowPlainLogin) {
      *problem = {Failure::TlsRefused, target.host + " offers no TLS, and unencrypted login is not allowed"};
      return session;
    }
    session = std::make_unique<Session>(account, target, Security::Plain);
    code = session->Run(firstCommand, true, answer);
  }
  if (code != CURLE_OK) *problem = ConnectProblem(*session, code, target);
  return session;
}

// "n rest" lines of LIST and UIDL.
std::vector<std::pair<int, std::string>> NumberedLines(const std::string& answer) {
  std::vector<std::pair<int, std::string>> lines;
  std::istringstream in(answer);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    int number = 0;
    std::string rest;
    if (fields >> number >> rest && number > 0) lines.emplace_back(number, rest);
  }
  return lines;
}

std::string NumberText(int number) {
  return std::to_string(number);
}

class Pop3Mailbox final : public Mailbox {
 public:
  Pop3Mailbox() { InitCurl(); }

  ListOutcome List(const Pop3Account& account, const std::string& senderFilter,
                   const ConnectedCallback& connected) override {
    ListOutcome outcome;
    Target target;
    if (std::optional<Problem> bad = CheckAccount(account, &target)) return Failed(std::move(outcome), *bad);

    std::string listing;
    Problem problem;
    std::unique_ptr<Session> session = Open(account, target, "", &listing, &problem);
    outcome.transport = TransportOf(session->security());
    outcome.login = session->login();
    if (problem.failure != Failure::None) return Failed(std::move(outcome), problem);

    const auto messages = NumberedLines(listing);
    outcome.messagesOnServer = static_cast<int>(messages.size());
    if (connected) connected(outcome.messagesOnServer);
    if (messages.empty()) return outcome;

    std::string uidAnswer;
    if (CURLcode code = session->Run("UIDL", true, &uidAnswer); code != CURLE_OK) {
      return Failed(std::move(outcome),
                    SessionProblem(*session, code, target, target.host + " does not give unique ids"));
    }
    std::map<int, std::string> uids;
    for (auto& [number, uid] : NumberedLines(uidAnswer)) uids[number] = std::move(uid);

    for (const auto& [number, size] : messages) {
      std::string headers;
      if (CURLcode code = session->Run("TOP " + NumberText(number) + " 0", true, &headers); code != CURLE_OK) {
        return Failed(
            std::move(outcome),
            SessionProblem(*session, code, target, target.host + " refused the headers of mail " + NumberText(number)));
      }
      if (ParseMail(headers).sender != senderFilter) continue;
      std::string raw;
      if (CURLcode code = session->Run("RETR " + NumberText(number), true, &raw); code != CURLE_OK) {
        return Failed(std::move(outcome),
                      SessionProblem(*session, code, target, target.host + " refused mail " + NumberText(number)));
      }
      const auto uid = uids.find(number);
      if (uid == uids.end()) {
        return Failed(std::move(outcome), {Failure::Protocol, target.host + " gave no unique id for a mail"});
      }
      ParsedMail parsed = ParseMail(raw);
      MailSummary summary;
      summary.number = number;
      summary.uid = uid->second;
      summary.sender = std::move(parsed.sender);
      summary.date = parsed.date;
      summary.subject = std::move(parsed.subject);
      summary.resultLink = ExtractResultLink(parsed.bodyText);
      outcome.mails.push_back(std::move(summary));
    }
    // libcurl takes a connection closed in the middle of a RETR for the mail's end; the
    // QUIT answered over the same connection shows that the last mail arrived whole.
    if (CURLcode code = session->Quit(); code != CURLE_OK) {
      return Failed(std::move(outcome), SessionProblem(*session, code, target, target.host + " refused QUIT"));
    }
    return outcome;
  }

  DeleteOutcome Delete(const Pop3Account& account, const std::string& uid) override {
    DeleteOutcome outcome;
    Target target;
    if (std::optional<Problem> bad = CheckAccount(account, &target)) return Failed(std::move(outcome), *bad);

    std::string uidAnswer;
    Problem problem;
    std::unique_ptr<Session> session = Open(account, target, "UIDL", &uidAnswer, &problem);
    outcome.transport = TransportOf(session->security());
    outcome.login = session->login();
    if (problem.failure != Failure::None) return Failed(std::move(outcome), problem);

    int number = 0;
    for (const auto& [listed, listedUid] : NumberedLines(uidAnswer)) {
      if (listedUid == uid) number = listed;
    }
    if (number == 0 || uid.empty()) {
      return Failed(std::move(outcome), {Failure::NotFound, "the mail is no longer on " + target.host});
    }
    session->IgnoreCancel();
    if (CURLcode code = session->Run("DELE " + NumberText(number), false); code != CURLE_OK) {
      return Failed(std::move(outcome),
                    SessionProblem(*session, code, target, target.host + " refused to delete the mail"));
    }
    if (CURLcode code = session->Quit(); code != CURLE_OK) {
      return Failed(std::move(outcome),
                    SessionProblem(*session, code, target, target.host + " could not carry out the deletion"));
    }
    return outcome;
  }

 private:
  template <class Outcome>
  static Outcome Failed(Outcome outcome, const Problem& problem) {
    outcome.failure = problem.failure;
    outcome.error = problem.error;
    if constexpr (std::is_same_v<Outcome, ListOutcome>) outcome.mails.clear();
    return outcome;
  }
};

}  // namespace

std::unique_ptr<Mailbox> MakePop3Mailbox() {
  return std::make_unique<Pop3Mailbox>();
}

}  // namespace mail
