// berview --names as a program, on a certificate the openssl command makes at test
// time and berdecode decodes: the Name column names every identifier, and the output
// without --names stays what it was.
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace names {
namespace {

// status is the exit code, or -1 when the command could not be started or did not exit normally.
struct ShellRun {
  int status;
  std::string out;
};

// popen runs the command through the shell and reads only its standard output, so callers that
// need error text add 2>&1.
ShellRun Shell(const std::string& command) {
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, {}};
  std::string out;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// getline drops each '\n'. A last line without one is still kept, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Empty fields are kept: "a\t\tb" gives {"a", "", "b"}, and a trailing tab gives an empty last
// field, which is how an empty Name shows.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

#ifdef BERDECODE_PATH
// This fixture and its tests are compiled only when BERDECODE_PATH is defined.
class BerviewNamesTest : public testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp skips the whole test without failing it.
    if (Shell("openssl version >/dev/null 2>&1").status != 0) GTEST_SKIP() << "no openssl command";
    const std::string cert = m_folder.Path("cert.der");
    // Makes a self-signed P-256 certificate with an unencrypted key, whose subject holds a CN and
    // a non-ASCII UTF-8 organization. The literal is split after "\xAF" so that the 'c' of "code"
    // is not read as another hex digit of that escape.
    const ShellRun made =
        Shell("cd '" + m_folder.Dir() +
              "' && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout key.pem"
              " -sha256 -days 2 -utf8 -subj '/CN=brevik names/O=\xC3\x9Cn\xC3\xAF"
              "code' -outform DER -out cert.der 2>&1");
    ASSERT_EQ(made.status, 0) << made.out;
    m_document = m_folder.Path("cert.xml");
    const ShellRun decoded =
        Shell("'" + std::string(BERDECODE_PATH) + "' --binary -o '" + m_document + "' '" + cert + "' 2>&1");
    ASSERT_EQ(decoded.status, 0) << decoded.out;
  }

  // options is inserted unquoted so it can carry several flags, or none.
  ShellRun Berview(const std::string& options) {
    return Shell("'" + std::string(BERVIEW_PATH) + "' " + options + " '" + m_document + "'");
  }

  // Each test gets its own temporary folder for the key, the certificate and the decoded document.
  testsupport::TempFolder m_folder{"berview_names"};
  std::string m_document;
};

TEST_F(BerviewNamesTest, TsvGetsANameFieldForEveryIdentifierAndNothingElse) {
  const ShellRun plain = Berview("--tsv");
  const ShellRun named = Berview("--tsv --names");
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(named.status, 0);
  const std::vector<std::string> plainLines = Lines(plain.out);
  const std::vector<std::string> namedLines = Lines(named.out);
  ASSERT_EQ(namedLines.size(), plainLines.size());
  int identifiers = 0;
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < plainLines.size(); ++i) {
    // Everything before the last tab must equal the plain line, so --names may only append one
    // field.
    const std::size_t lastTab = namedLines[i].rfind('\t');
    ASSERT_NE(lastTab, std::string::npos);
    EXPECT_EQ(namedLines[i].substr(0, lastTab), plainLines[i]) << "line " << i;
    const std::vector<std::string> fields = Fields(namedLines[i]);
    // depth, No., Parameter, Pos, Len, Value, Description, Name.
    ASSERT_EQ(fields.size(), 8u) << namedLines[i];
    const std::string& name = fields.back();
    // fields[2] is the Parameter column and fields[6] the Description column, which holds the arcs
    // in the form " (2 5 4 3 )".
    if (fields[2] == "UNIVERSAL_PRIMITIVE_OBJECT_ID") {
      ++identifiers;
      // An empty Name on an identifier line would mean berview has no name for it.
      EXPECT_FALSE(name.empty()) << "a certificate openssl makes holds registered identifiers only: " << namedLines[i];
      seen.push_back(fields[6] + "=" + name);
    } else {
      EXPECT_EQ(name, "") << namedLines[i];
    }
  }
  // The certificate carries identifiers for the name attributes, the key type, the curve and the
  // signature, more than six in all.
  EXPECT_GE(identifiers, 6);
  const auto has = [&](const std::string& entry) { return std::find(seen.begin(), seen.end(), entry) != seen.end(); };
  EXPECT_TRUE(has(" (2 5 4 3 )=commonName (CN)"));
  EXPECT_TRUE(has(" (2 5 4 10 )=organizationName (O)"));
  EXPECT_TRUE(has(" (1 2 840 10045 4 3 2 )=ecdsa-with-SHA256"));
  EXPECT_TRUE(has(" (1 2 840 10045 2 1 )=id-ecPublicKey"));
  EXPECT_TRUE(has(" (1 2 840 10045 3 1 7 )=prime256v1"));
}

TEST_F(BerviewNamesTest, ListingAddsANameColumnOnlyWhenAsked) {
  const ShellRun plain = Berview("");
  const ShellRun named = Berview("--names");
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(named.status, 0);
  const std::vector<std::string> plainLines = Lines(plain.out);
  const std::vector<std::string> namedLines = Lines(named.out);
  ASSERT_EQ(namedLines.size(), plainLines.size());
  ASSERT_FALSE(plainLines.empty());
  // The header line is checked first, since the listing's columns depend on it.
  EXPECT_TRUE(plainLines.front().starts_with("No.   Parameter")) << plainLines.front();
  EXPECT_TRUE(plainLines.front().ends_with("  Description")) << plainLines.front();
  EXPECT_TRUE(namedLines.front().starts_with(plainLines.front())) << namedLines.front();
  EXPECT_TRUE(namedLines.front().ends_with("  Name")) << namedLines.front();
  EXPECT_EQ(plain.out.find("commonName"), std::string::npos);
  EXPECT_EQ(plain.out.find("ecdsa-with-SHA256"), std::string::npos);
  int commonNames = 0;
  for (const std::string& line : namedLines)
    if (line.find("(2 5 4 3 )") != std::string::npos) {
      EXPECT_TRUE(line.ends_with("  commonName (CN)")) << line;
      ++commonNames;
    }
  // The certificate is self-signed, so the commonName identifier appears once in the subject and
  // once in the issuer.
  EXPECT_EQ(commonNames, 2) << "the subject and the issuer";
}
#endif

TEST(BerviewNamesOptionTest, HtmlTakesNoNames) {
  // page.html and doc.xml are only arguments here. The test expects exit status 2 and the message
  // on the combined output.
  const ShellRun run = Shell("'" + std::string(BERVIEW_PATH) + "' --names --html page.html doc.xml 2>&1");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.out.find("berview: --html takes no --names"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace names
