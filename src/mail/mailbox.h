#pragma once
// Result mails on a POP3 server: listing the mails of one sender and deleting one of
// them. No Qt; the calls block, so a window runs them off its interface thread.
#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mail {

struct Pop3Account {
  std::string server;
  int port = 0;  // 995 means POP3 over TLS from the first byte
  // TLS from the first byte on another port too, for a pop3s service moved elsewhere;
  // otherwise such a port gets plain POP3 that must switch to TLS with STLS.
  bool implicitTls = false;
  std::string user;
  std::string password;
  // Certificates trusted beside the system's store (PEM file); empty for the store only.
  std::string extraCaFile;
  int timeoutMs = 20000;
  // Without TLS on offer the login fails unless this is set: USER/PASS and AUTH PLAIN
  // would carry the password readable. A refused STLS fails even with it set.
  bool allowPlainLogin = false;
  // The whole call ends by then, however slowly the server keeps answering; the
  // time-out above only bounds a silence.
  int deadlineMs = 60000;
  // Set from another thread to abandon the call soon; the call then fails.
  const std::atomic<bool>* cancel = nullptr;
};

// One listed mail. The number holds only within the session that listed it; the
// unique id finds the mail again in a later session.
struct MailSummary {
  int number = 0;
  std::string uid;
  std::string sender;               // the plain address of From, e.g. "a@b.example"
  std::optional<std::time_t> date;  // missing or unreadable Date header: none
  std::string subject;              // decoded, plain text
  std::string resultLink;           // ExtractResultLink of the decoded body text
};

// How the login travelled.
enum class Transport { Tls, StartTls, PlainNoTlsOffered };

// What the login sent: the password itself (USER/PASS, AUTH PLAIN or LOGIN) or only a
// digest of it (APOP, a challenge-response mechanism). Counts only without TLS.
enum class Login { Password, Digest };

enum class Failure { None, BadAccount, Unreachable, LoginRefused, TlsRefused, Protocol, NotFound };

struct ListOutcome {
  Failure failure = Failure::None;
  std::string error;  // one line for a status bar; never holds the password
  Transport transport = Transport::Tls;
  int messagesOnServer = 0;        // the count the server reported
  std::vector<MailSummary> mails;  // those whose sender equals the filter, in server order
  Login login = Login::Password;
};

struct DeleteOutcome {
  Failure failure = Failure::None;
  std::string error;
  Transport transport = Transport::Tls;
  Login login = Login::Password;
};

// Progress of a listing, reported from the calling thread: "connected" once logged in.
using ConnectedCallback = std::function<void(int messagesOnServer)>;

class Mailbox {
 public:
  virtual ~Mailbox() = default;
  // Connects, lists every mail whose sender equals `senderFilter` exactly (an empty
  // filter matches only mails without a sender), and ends the session.
  virtual ListOutcome List(const Pop3Account& account, const std::string& senderFilter,
                           const ConnectedCallback& connected) = 0;
  // Connects, finds the mail with this unique id, deletes it and ends the session
  // cleanly so the server carries the deletion out.
  virtual DeleteOutcome Delete(const Pop3Account& account, const std::string& uid) = 0;
};

// The libcurl and GMime mailbox.
std::unique_ptr<Mailbox> MakePop3Mailbox();

// The text from the first "http://" up to and including the first ".xml" after it;
// empty when there is none or the body's first ".xml" comes before its first "http://".
std::string ExtractResultLink(std::string_view body);

}  // namespace mail
