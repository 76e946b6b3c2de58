#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "mail/mailbox.h"
#include "support/param_names.h"

namespace {

// One case: note names it in test output, body is the input, link is the expected result, empty
// when none is expected.
struct LinkRow {
  const char* note;
  std::string body;
  std::string link;
};

// googletest finds this overload by argument lookup, so a failing row prints its note instead of
// the struct's raw bytes.
void PrintTo(const LinkRow& row, std::ostream* out) {
  *out << row.note;
}

class ResultLinkTest : public testing::TestWithParam<LinkRow> {};

TEST_P(ResultLinkTest, TakesFromFirstHttpToTheXmlAfterIt) {
  EXPECT_EQ(mail::ExtractResultLink(GetParam().body), GetParam().link);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ResultLinkTest,
    testing::Values(LinkRow{"one link", "Result: http://results.example/r/1.xml\r\n", "http://results.example/r/1.xml"},
                    LinkRow{"two links give the first", "First http://a.example/one.xml then http://b.example/two.xml",
                            "http://a.example/one.xml"},
                    LinkRow{"link ends at the first xml after http", "http://a.example/x.xml.xml and more",
                            "http://a.example/x.xml"},
                    LinkRow{"text between http and xml is kept as is", "see http://a.example/a b\nc.xml!",
                            "http://a.example/a b\nc.xml"},
                    LinkRow{"http without xml gives nothing", "see http://a.example/page.html", ""},
                    LinkRow{"xml before http gives nothing", "report.xml is at http://a.example/report.xml", ""},
                    LinkRow{"empty body", "", ""}, LinkRow{"no http at all", "file.xml only", ""},
                    LinkRow{"upper case HTTP is not a link", "HTTP://a.example/r.xml", ""},
                    LinkRow{"upper case XML does not end a link", "http://a.example/r.XML", ""},
                    LinkRow{"upper case XML before http does not count", "R.XML at http://a.example/r.xml",
                            "http://a.example/r.xml"},
                    LinkRow{"https is not http", "https://a.example/r.xml", ""},
                    LinkRow{"http right before xml", "http://.xml", "http://.xml"}),
    testsupport::NoteName());

}  // namespace
