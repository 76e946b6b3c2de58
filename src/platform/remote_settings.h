#pragma once
// The values of the settings dialog's "Remote" page: the result server, the result
// mail and the POP3 mailbox the result mails arrive in. The process settings, the
// settings dialog and the mailbox frame hold them in this one shape.
#include <cstdint>
#include <string>

namespace platform {

struct RemoteSettings {
  std::string host;
  int32_t timeoutMs = 0;
  // The result mail.
  std::string mailAddress;
  std::string mailSubject;
  bool mailShowDialog = false;
  // The POP3 mailbox.
  std::string popServer;
  std::string popPort;  // decimal text, as typed
  std::string popAccount;
  std::string popPassword;
  std::string popFilter;  // the sender whose mails are listed
  // A login over a connection without TLS: off, so a server that offers no TLS gets
  // no login at all, until the user allows it.
  bool popAllowPlainLogin = false;
  // A listing or delete ends by then, however slowly the server keeps answering.
  int32_t popDeadlineSeconds = 60;
};

}  // namespace platform
