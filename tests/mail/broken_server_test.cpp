// Servers that break off or drag out a listing: a mail cut off in the middle of its
// RETR is never listed, and a server that drips its answer ends at the call's deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "mail/mailbox.h"
#include "scripted_pop3_server.h"
#include "support/param_names.h"

namespace {

using mailtest::Pop3Script;
using mailtest::ScriptedPop3Server;

const std::string kResultSender = "results@decoder.example";

mail::Pop3Account ScriptedAccount(int port) {
  mail::Pop3Account account;
  account.server = "127.0.0.1";
  account.port = port;
  account.user = "reader";
  account.password = "Broken-Secret-5";
  account.timeoutMs = 3000;
  account.allowPlainLogin = true;
  return account;
}

std::string ResultMail(int number) {
  return "From: <" + kResultSender + ">\r\nSubject: Result " + std::to_string(number) +
         "\r\n\r\nThe result is at http://results.example/" + std::to_string(number) +
         ".xml, kept there for a week.\r\n";
}

struct CutRow {
  const char* note;
  int mails;
  bool cut;
};

void PrintTo(const CutRow& row, std::ostream* out) {
  *out << row.note;
}

class CutMailTest : public testing::TestWithParam<CutRow> {};

TEST_P(CutMailTest, CutMailEndsTheListingWithNoMailListed) {
  const CutRow& row = GetParam();
  Pop3Script script;
  for (int i = 1; i <= row.mails; ++i) script.mails.push_back(ResultMail(i));
  script.cutLastRetr = row.cut;
  ScriptedPop3Server server(script);
  ASSERT_NE(server.Port(), 0);
  const mail::ListOutcome outcome =
      mail::MakePop3Mailbox()->List(ScriptedAccount(server.Port()), kResultSender, nullptr);
  if (!row.cut) {
    ASSERT_EQ(outcome.failure, mail::Failure::None) << outcome.error;
    EXPECT_EQ(outcome.mails.size(), static_cast<std::size_t>(row.mails));
    EXPECT_EQ(outcome.mails.back().resultLink, "http://results.example/" + std::to_string(row.mails) + ".xml");
    return;
  }
  EXPECT_EQ(outcome.failure, mail::Failure::Protocol);
  EXPECT_EQ(outcome.error, "the connection to 127.0.0.1 was lost");
  EXPECT_TRUE(outcome.mails.empty());
  // One connection finds that the server offers no STLS, the second is the session:
  // nothing is fetched again over a third.
  EXPECT_EQ(server.Connections(), 2);
}

INSTANTIATE_TEST_SUITE_P(Retr, CutMailTest,
                         testing::Values(CutRow{"whole mails", 2, false}, CutRow{"only mail cut", 1, true},
                                         CutRow{"last of three cut", 3, true}),
                         testsupport::NoteName());

TEST(DeadlineTest, DrippingServerEndsAtTheDeadline) {
  Pop3Script script;
  script.mails = {ResultMail(1)};
  script.dripRetr = true;  // two bytes a second: never silent long enough for the time-out
  ScriptedPop3Server server(script);
  ASSERT_NE(server.Port(), 0);
  mail::Pop3Account account = ScriptedAccount(server.Port());
  account.deadlineMs = 3000;
  std::vector<int> connected;
  const auto start = std::chrono::steady_clock::now();
  const mail::ListOutcome outcome =
      mail::MakePop3Mailbox()->List(account, kResultSender, [&](int count) { connected.push_back(count); });
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(outcome.failure, mail::Failure::Protocol);
  EXPECT_EQ(outcome.error, "127.0.0.1 did not finish within 3 s");
  EXPECT_TRUE(outcome.mails.empty());
  EXPECT_EQ(connected, std::vector<int>{1});
  EXPECT_GE(took, std::chrono::milliseconds(2900));
  EXPECT_LT(took, std::chrono::milliseconds(5000));
}

}  // namespace
