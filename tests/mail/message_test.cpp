/*
 * Checks mail::ParseMail against a table of raw messages, each row giving the message text and the
 * sender address, subject, body text and optional date it must yield. The rows cover address
 * forms, encoded and folded headers, transfer encodings, charset conversion, and which MIME part
 * counts as the body. Each row runs as its own case of one parameterized test and is printed by
 * its note.
 */
#include "mail/message.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "support/param_names.h"

namespace {

// One case. note names it, raw is the message with LF line ends, and date is the expected instant,
// nullopt when the header is missing or unreadable.
struct MessageRow {
  const char* note;
  std::string raw;
  std::string sender;
  std::string subject;
  std::string body;
  std::optional<std::time_t> date;
};

// gtest calls this to print a parameter, so a failure shows the row's note instead of the struct's
// bytes.
void PrintTo(const MessageRow& row, std::ostream* out) {
  *out << row.note;
}

// 14 Nov 2023 08:30:00 UTC.
constexpr std::time_t kNovember14 = 1699950600;

class MessageTest : public testing::TestWithParam<MessageRow> {};

// Compares all four fields for every row, so each row also pins its empty results: an empty
// sender, subject or body is expected, not ignored.
TEST_P(MessageTest, ReadsSenderSubjectDateAndBody) {
  const MessageRow& row = GetParam();
  const mail::ParsedMail parsed = mail::ParseMail(row.raw);
  EXPECT_EQ(parsed.sender, row.sender);
  EXPECT_EQ(parsed.subject, row.subject);
  EXPECT_EQ(parsed.bodyText, row.body);
  // Two rows give kNovember14 with offsets +0100 and +0000, so the parsed date must have the
  // offset applied.
  EXPECT_EQ(parsed.date, row.date);
}

// The sender is the address in angle brackets even when a quoted display name looks like another
// address, and a group yields its first member. Headers alone, as TOP n 0 returns them, still
// parse. In alternatives plain text wins over HTML; attachments and forwarded messages never
// become the body, and HTML is used when it is the only inline text. The line break before a
// boundary line belongs to the boundary, so those bodies end without it.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageTest,
    testing::Values(
        MessageRow{"plain message with display name",
                   "From: Decoder Results <results@decoder.example>\n"
                   "Date: Tue, 14 Nov 2023 09:30:00 +0100\n"
                   "Subject: Result 1\n\n"
                   "See http://results.example/1.xml\n",
                   "results@decoder.example", "Result 1", "See http://results.example/1.xml\n", kNovember14},
        MessageRow{"quoted display name that looks like an address",
                   "From: \"results@decoder.example\" <impostor@evil.example>\nSubject: x\n\nbody\n",
                   "impostor@evil.example", "x", "body\n", std::nullopt},
        MessageRow{"address without display name", "From: results@decoder.example\n\nbody\n", "results@decoder.example",
                   "", "body\n", std::nullopt},
        MessageRow{"no From header", "Subject: anonymous\n\nbody\n", "", "anonymous", "body\n", std::nullopt},
        MessageRow{"From names only a group", "From: Team: a@team.example, b@team.example;\n\nbody\n", "a@team.example",
                   "", "body\n", std::nullopt},
        MessageRow{"encoded words in the subject",
                   "From: a@b.example\nSubject: =?UTF-8?B?UsOpc3VsdGF0?= =?ISO-8859-1?Q?_f=FCr_Tests?=\n\n",
                   "a@b.example", "R\u00e9sultat f\u00fcr Tests", "", std::nullopt},
        MessageRow{"folded subject on one line", "From: a@b.example\nSubject: first\n\tsecond\n\n", "a@b.example",
                   "first second", "", std::nullopt},
        MessageRow{"unreadable date", "From: a@b.example\nDate: some day soon\n\nbody\n", "a@b.example", "", "body\n",
                   std::nullopt},
        MessageRow{"headers alone as TOP n 0 gives them",
                   "From: <a@b.example>\nDate: Tue, 14 Nov 2023 08:30:00 +0000\nSubject: top\n", "a@b.example", "top",
                   "", kNovember14},
        MessageRow{"quoted-printable body",
                   "From: a@b.example\nContent-Type: text/plain; charset=us-ascii\n"
                   "Content-Transfer-Encoding: quoted-printable\n\n"
                   "Link: http://results.example/a-long-path=\n/qp=3Dcase.xml\n",
                   "a@b.example", "", "Link: http://results.example/a-long-path/qp=case.xml\n", std::nullopt},
        MessageRow{"base64 body",
                   "From: a@b.example\nContent-Type: text/plain\nContent-Transfer-Encoding: base64\n\n"
                   "UmVzdWx0IGF0IGh0dHA6Ly9yZXN1bHRzLmV4YW1wbGUvYjY0LnhtbAo=\n",
                   "a@b.example", "", "Result at http://results.example/b64.xml\n", std::nullopt},
        MessageRow{"latin-1 body converted to UTF-8",
                   "From: a@b.example\nContent-Type: text/plain; charset=ISO-8859-1\n"
                   "Content-Transfer-Encoding: base64\n\n"
                   "R3L832U6IGh0dHA6Ly9yZXN1bHRzLmV4YW1wbGUvbGF0aW4ueG1s\n",
                   "a@b.example", "", "Gr\u00fc\u00dfe: http://results.example/latin.xml", std::nullopt},
        MessageRow{"alternative prefers plain text over HTML",
                   "From: a@b.example\nMIME-Version: 1.0\n"
                   "Content-Type: multipart/alternative; boundary=\"b1\"\n\n"
                   "--b1\nContent-Type: text/html\n\n<a href=\"http://html.example/h.xml\">x</a>\n"
                   "--b1\nContent-Type: text/plain\nContent-Transfer-Encoding: quoted-printable\n\n"
                   "plain http://plain.example/p.xml=\n\n"
                   "--b1--\n",
                   "a@b.example", "", "plain http://plain.example/p.xml", std::nullopt},
        MessageRow{"attached text is not the body",
                   "From: a@b.example\nMIME-Version: 1.0\n"
                   "Content-Type: multipart/mixed; boundary=\"b2\"\n\n"
                   "--b2\nContent-Type: text/html\n\nhtml http://html.example/h.xml\n"
                   "--b2\nContent-Type: text/plain\nContent-Disposition: attachment; filename=\"a.txt\"\n\n"
                   "attached http://attached.example/a.xml\n"
                   "--b2--\n",
                   "a@b.example", "", "html http://html.example/h.xml", std::nullopt},
        MessageRow{"forwarded message stays closed",
                   "From: a@b.example\nMIME-Version: 1.0\n"
                   "Content-Type: multipart/mixed; boundary=\"b3\"\n\n"
                   "--b3\nContent-Type: message/rfc822\n\n"
                   "From: inner@c.example\nSubject: inner\n\ninner http://inner.example/i.xml\n"
                   "--b3\nContent-Type: text/plain\n\nouter text\n"
                   "--b3--\n",
                   "a@b.example", "", "outer text", std::nullopt},
        MessageRow{"no text part at all",
                   "From: a@b.example\nContent-Type: application/octet-stream\n"
                   "Content-Transfer-Encoding: base64\n\nAAEC\n",
                   "a@b.example", "", "", std::nullopt},
        MessageRow{"empty body", "From: a@b.example\nSubject: empty\n\n", "a@b.example", "empty", "", std::nullopt}),
    testsupport::NoteName());

}  // namespace
