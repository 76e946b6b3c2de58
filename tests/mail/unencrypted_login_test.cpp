// The password never travels readable unless the account allows an unencrypted login:
// scripted servers on loopback that refuse the STLS they offer, refuse CAPA, or offer
// no TLS at all, each checked for what reached it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mail/mailbox.h"
#include "scripted_pop3_server.h"
#include "support/param_names.h"

namespace {

using mailtest::Pop3Script;
using mailtest::ScriptedPop3Server;

// PasswordReadable looks for this value in the server's received bytes, in clear or inside AUTH
// PLAIN's encoding.
const std::string kPassword = "Clear-Secret-31";
// Used both as the From address of the single mail and as the sender passed to List, so that mail
// is the one a successful List returns.
const std::string kSender = "results@decoder.example";

// The port comes from the scripted server. timeoutMs bounds how long the client waits on a silent
// or dripping server.
mail::Pop3Account Account(int port, bool allowPlainLogin) {
  mail::Pop3Account account;
  account.server = "127.0.0.1";
  account.port = port;
  account.user = "reader";
  account.password = kPassword;
  account.timeoutMs = 3000;
  account.allowPlainLogin = allowPlainLogin;
  return account;
}

// Headers, a blank line, then a body holding the link that each successful row expects in
// resultLink.
std::string OneMail() {
  return "From: <" + kSender + ">\r\nSubject: Result\r\n\r\nhttp://results.example/r.xml\r\n";
}

// Encodes three bytes into four digits and pads a short last group with '='. Example: "abcd" gives
// "YWJj" for "abc", then count 1 yields two digits and "==", so "YWJjZA==".
std::string Base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    unsigned value = 0;
    for (std::size_t k = 0; k < 3; ++k)
      value = value << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= count ? kDigits[(value >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// The password as it would be read off the wire: as is (PASS) or in AUTH PLAIN's form.
bool PasswordReadable(const std::string& received) {
  // The string is built with an explicit length of 8 because constructing it from the literal
  // alone would stop at the first NUL. The bytes form AUTH PLAIN's NUL, user, NUL, password
  // message.
  return received.find(kPassword) != std::string::npos ||
         received.find(Base64(std::string("\0reader\0", 8) + kPassword)) != std::string::npos;
}

// Any login verb counts, whether or not a password was sent with it.
bool AnyLoginCommand(const std::vector<std::string>& commands) {
  return std::any_of(commands.begin(), commands.end(), [](const std::string& line) {
    const std::string verb = line.substr(0, line.find(' '));
    return verb == "USER" || verb == "PASS" || verb == "APOP" || verb == "AUTH";
  });
}

enum class Server { RefusesStls, RefusesCapa, NoStls, NoStlsSaslPlain, NoStlsApop };

// RefusesCapa still lists STLS, but the client never sees it because CAPA itself fails. The APOP
// greeting carries the angle-bracket timestamp that RFC 1939 servers give to offer APOP.
Pop3Script ScriptOf(Server server) {
  Pop3Script script;
  script.mails = {OneMail()};
  switch (server) {
    case Server::RefusesStls:
      script.capabilities.push_back("STLS");
      script.refuseStls = true;
      break;
    case Server::RefusesCapa:
      script.capabilities.push_back("STLS");
      script.refuseCapa = true;
      break;
    case Server::NoStls:
      break;
    case Server::NoStlsSaslPlain:
      script.capabilities.push_back("SASL PLAIN");
      break;
    case Server::NoStlsApop:
      script.greeting = "+OK ready <1896.697170952@scripted.example>";
      break;
  }
  return script;
}

// failure and error are checked on every row; login and loginCommandVerb matter only when failure
// is None.
struct LoginRow {
  const char* note;
  Server server;
  bool allowPlainLogin;
  mail::Failure failure;
  std::string error;             // of a failure
  mail::Login login;             // of a success
  std::string loginCommandVerb;  // the command that logged in, empty for none
};

void PrintTo(const LoginRow& row, std::ostream* out) {
  *out << row.note;
}

class UnencryptedLoginTest : public testing::TestWithParam<LoginRow> {};

TEST_P(UnencryptedLoginTest, PasswordTravelsReadableOnlyWhenAllowed) {
  const LoginRow& row = GetParam();
  // The server lives for the test body, and its destructor stops it before the next row.
  ScriptedPop3Server server(ScriptOf(row.server));
  // Port 0 means the listener could not be opened, so nothing below could run.
  ASSERT_NE(server.Port(), 0);
  int connectedCalls = 0;
  // Counts calls of the callback passed to List; a refused login must never reach it.
  const mail::ListOutcome outcome = mail::MakePop3Mailbox()->List(Account(server.Port(), row.allowPlainLogin), kSender,
                                                                  [&](int) { ++connectedCalls; });
  EXPECT_EQ(outcome.failure, row.failure);
  EXPECT_EQ(outcome.error, row.error);
  const std::vector<std::string> commands = server.Commands();
  if (row.failure != mail::Failure::None) {
    EXPECT_FALSE(AnyLoginCommand(commands)) << testing::PrintToString(commands);
    EXPECT_FALSE(PasswordReadable(server.Received()));
    EXPECT_EQ(connectedCalls, 0);
    EXPECT_TRUE(outcome.mails.empty());
    // One connection: the refusal ends the call.
    EXPECT_EQ(server.Connections(), 1);
    return;
  }
  // Every success row has a server that offers no usable STLS, so the transport must report plain
  // text with no TLS offered.
  EXPECT_EQ(outcome.transport, mail::Transport::PlainNoTlsOffered);
  EXPECT_EQ(outcome.login, row.login);
  ASSERT_EQ(outcome.mails.size(), 1u);
  EXPECT_EQ(outcome.mails[0].resultLink, "http://results.example/r.xml");
  const bool loggedInWith = std::any_of(commands.begin(), commands.end(), [&](const std::string& line) {
    // rfind from position 0 is a prefix test: "PASS " matches "PASS Clear-Secret-31" but not
    // "PASSWORD".
    return line.rfind(row.loginCommandVerb + " ", 0) == 0;
  });
  EXPECT_TRUE(loggedInWith) << testing::PrintToString(commands);
  // With APOP only a digest is sent, so the password must stay unreadable. With PASS or AUTH PLAIN
  // it must be found.
  EXPECT_EQ(PasswordReadable(server.Received()), row.login == mail::Login::Password);
}

INSTANTIATE_TEST_SUITE_P(
    HostileServers, UnencryptedLoginTest,
    testing::Values(
        LoginRow{"STLS offered then refused", Server::RefusesStls, false, mail::Failure::TlsRefused,
                 "127.0.0.1 refused STLS", mail::Login::Password, ""},
        // The setting allows a server without TLS, not a downgrade of one that has it.
        LoginRow{"STLS offered then refused with unencrypted login allowed", Server::RefusesStls, true,
                 mail::Failure::TlsRefused, "127.0.0.1 refused STLS", mail::Login::Password, ""},
        LoginRow{"CAPA refused", Server::RefusesCapa, false, mail::Failure::TlsRefused,
                 "127.0.0.1 offers no TLS, and unencrypted login is not allowed", mail::Login::Password, ""},
        LoginRow{"no STLS", Server::NoStls, false, mail::Failure::TlsRefused,
                 "127.0.0.1 offers no TLS, and unencrypted login is not allowed", mail::Login::Password, ""},
        LoginRow{"no STLS but SASL PLAIN", Server::NoStlsSaslPlain, false, mail::Failure::TlsRefused,
                 "127.0.0.1 offers no TLS, and unencrypted login is not allowed", mail::Login::Password, ""},
        LoginRow{"no STLS but APOP", Server::NoStlsApop, false, mail::Failure::TlsRefused,
                 "127.0.0.1 offers no TLS, and unencrypted login is not allowed", mail::Login::Password, ""},
        LoginRow{"no STLS with unencrypted login allowed", Server::NoStls, true, mail::Failure::None, "",
                 mail::Login::Password, "PASS"},
        LoginRow{"CAPA refused with unencrypted login allowed", Server::RefusesCapa, true, mail::Failure::None, "",
                 mail::Login::Password, "PASS"},
        LoginRow{"no STLS but SASL PLAIN with unencrypted login allowed", Server::NoStlsSaslPlain, true,
                 mail::Failure::None, "", mail::Login::Password, "AUTH"},
        LoginRow{"APOP with unencrypted login allowed", Server::NoStlsApop, true, mail::Failure::None, "",
                 mail::Login::Digest, "APOP"}),
    testsupport::NoteName());

}  // namespace
