// Cross-check of the scanner against `openssl asn1parse` on real material
// (certificate, keys, request, revocation list, streamed CMS message) made by
// the openssl command in a fresh temporary folder at test time.
//
// Every item openssl prints must be an item of ours at the same offset, with
// the same header length, content length and depth, and the other way round.
// The differences between the two views are checked, not skipped:
//  - openssl prints an end-of-contents pair as an "EOC" line one level deeper
//    than the construction it closes; our end-of-contents item carries the
//    level of that construction (class 255, header 2 bytes, no content);
//  - openssl prints "l=inf" for the indefinite form; ours has length 0 and the
//    indefinite flag;
//  - neither side descends into the content of a primitive item (OCTET STRING
//    or BIT STRING holding DER, as in a PKCS#8 key or a certificate's public
//    key): asn1parse does so only with -strparse, and our scanner never does.
//    The one-to-one match of offsets proves it for the files here.
// Lengths above 65535 end our scan; the files are kept below 64 KiB, so no
// item can be that long.

#include "ber/hex_text.h"
#include "ber/tlv_scanner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// One line of `openssl asn1parse -i`.
struct Asn1parseLine {
  std::uint32_t offset = 0;
  std::int32_t depth = 0;
  std::uint32_t headerLength = 0;
  std::optional<std::uint32_t> length;  // none for "inf"
  bool constructed = false;
  bool endOfContents = false;
  std::string text;  // the whole line, for messages
};

// The openssl executable on PATH; empty when there is none.
std::string FindOpenssl() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    const fs::path candidate = fs::path(dir) / "openssl";
    if (::access(candidate.c_str(), X_OK) == 0 && fs::is_regular_file(candidate)) return candidate.string();
  }
  return {};
}

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

using testsupport::ReadFile;

// Runs a shell command; its standard output and error go into `output`.
// Returns the exit status, or -1 when it could not be run.
int RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = ::pclose(pipe);
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The material, made once for all cases in a fresh temporary folder.
class Material {
 public:
  static Material& Get() {
    static Material material;
    return material;
  }

  const std::string& Openssl() const { return m_openssl; }
  const std::string& Error() const { return m_error; }
  fs::path File(const std::string& name) const { return m_dir / name; }

  void Remove() {
    m_folder.reset();
    m_dir.clear();
  }

 private:
  Material() {
    m_openssl = FindOpenssl();
    if (m_openssl.empty()) return;
    try {
      m_folder = std::make_unique<testsupport::TempFolder>("brevik_crosscheck");
    } catch (const std::exception&) {
      m_error = "cannot make a temporary folder";
      return;
    }
    m_dir = m_folder->Root();
    Make();
  }

  bool Openssl(const std::string& arguments) {
    std::string output;
    const std::string command = "cd " + Quote(m_dir.string()) + " && " + Quote(m_openssl) + " " + arguments;
    if (RunCommand(command, output) == 0) return true;
    m_error = "openssl " + arguments + " failed:\n" + output;
    return false;
  }

  void Make() {
    // Opaque content for the CMS message: long enough to be streamed in
    // more than one chunk, binary so that asn1parse prints it as one hex line.
    std::string content;
    for (int i = 0; i < 6000; ++i) content.push_back(static_cast<char>(i * 37 + 11));
    testsupport::WriteFile(m_dir / "content.bin", content);
    testsupport::WriteFile(m_dir / "index.txt", "");
    testsupport::WriteFile(m_dir / "crlnumber", "01\n");
    testsupport::WriteFile(m_dir / "ca.cnf",
                           "[ca]\ndefault_ca = brevik\n[brevik]\ndatabase = index.txt\n"
                           "crlnumber = crlnumber\ndefault_md = sha256\ndefault_crl_days = 1\n");

    Openssl(
        "req -x509 -newkey rsa:2048 -nodes -keyout rsa_key.pem -subj '/CN=Brevik Test/O=Brevik' -days 1 "
        "-outform DER -out cert.der") &&
        Openssl("x509 -inform DER -in cert.der -out cert.pem") &&
        Openssl("rsa -in rsa_key.pem -traditional -outform DER -out rsa_key.der") &&
        Openssl("pkcs8 -topk8 -nocrypt -in rsa_key.pem -outform DER -out rsa_key_pkcs8.der") &&
        Openssl("genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out ec_key.pem") &&
        Openssl("ec -in ec_key.pem -outform DER -out ec_key.der") &&
        Openssl("pkcs8 -topk8 -nocrypt -in ec_key.pem -outform DER -out ec_key_pkcs8.der") &&
        Openssl("req -new -key rsa_key.pem -subj '/CN=Brevik Request' -outform DER -out csr.der") &&
        Openssl(
            "ca -config ca.cnf -keyfile rsa_key.pem -cert cert.pem -revoke cert.pem "
            "-crl_reason keyCompromise") &&
        Openssl("ca -gencrl -config ca.cnf -keyfile rsa_key.pem -cert cert.pem -out crl.pem") &&
        Openssl("crl -in crl.pem -outform DER -out crl.der") &&
        Openssl(
            "cms -sign -stream -nodetach -binary -in content.bin -signer cert.pem -inkey rsa_key.pem "
            "-outform DER -out cms.der");
  }

  std::string m_openssl;
  std::unique_ptr<testsupport::TempFolder> m_folder;
  fs::path m_dir;
  std::string m_error;
};

// Parses asn1parse output; every line must be an item line.
bool ParseAsn1parse(const std::string& output, std::vector<Asn1parseLine>& lines, std::string& error) {
  static const std::regex kLine(R"(^ *(\d+):d=(\d+) +hl=(\d+) +l= *(\d+|inf) +(prim|cons): *(.*)$)");
  std::istringstream stream(output);
  std::string text;
  while (std::getline(stream, text)) {
    std::smatch match;
    if (!std::regex_match(text, match, kLine)) {
      error = "unexpected asn1parse line: " + text;
      return false;
    }
    Asn1parseLine line;
    line.offset = static_cast<std::uint32_t>(std::stoul(match[1]));
    line.depth = std::stoi(match[2]);
    line.headerLength = static_cast<std::uint32_t>(std::stoul(match[3]));
    if (match[4] != "inf") line.length = static_cast<std::uint32_t>(std::stoul(match[4]));
    line.constructed = match[5] == "cons";
    line.endOfContents = std::string_view(match[6].first, match[6].second).substr(0, 3) == "EOC";
    line.text = text;
    lines.push_back(line);
  }
  return true;
}

// The byte just past an item openssl printed: past the content of a primitive
// or definite-length constructed item, past the header of the others.
std::uint32_t LineEnd(const Asn1parseLine& line) {
  const bool hasContent = line.length && (!line.constructed || *line.length > 0);
  return line.offset + line.headerLength + (hasContent ? *line.length : 0);
}

struct MaterialCase {
  const char* file;
  bool indefinite;  // the file uses the indefinite length form
};

void PrintTo(const MaterialCase& materialCase, std::ostream* os) {
  *os << materialCase.file;
}

class OpensslCrossCheckTest : public ::testing::TestWithParam<MaterialCase> {
 public:
  static void TearDownTestSuite() { Material::Get().Remove(); }

 protected:
  void SetUp() override {
    const Material& material = Material::Get();
    if (material.Openssl().empty()) GTEST_SKIP() << "no openssl command on PATH";
    ASSERT_EQ(material.Error(), "");
  }
};

TEST_P(OpensslCrossCheckTest, ItemsAgreeWithAsn1parse) {
  const Material& material = Material::Get();
  const MaterialCase& materialCase = GetParam();
  const fs::path file = material.File(materialCase.file);

  const std::string bytes = ReadFile(file);
  ASSERT_GT(bytes.size(), 0u) << file;
  // Small enough that no item can need a length above 65535, where our scan stops.
  ASSERT_LE(bytes.size(), 0xFFFFu) << file;

  std::string output;
  ASSERT_EQ(RunCommand(Quote(material.Openssl()) + " asn1parse -inform DER -i -in " + Quote(file.string()), output), 0)
      << output;
  std::vector<Asn1parseLine> lines;
  std::string error;
  ASSERT_TRUE(ParseAsn1parse(output, lines, error)) << error;
  ASSERT_FALSE(lines.empty());

  const ber::ScanResult scan = ber::ScanBer(ber::BytesToHex(bytes));
  ASSERT_EQ(scan.status.code, "200");
  EXPECT_EQ(scan.inputLength, bytes.size());
  EXPECT_EQ(scan.analysedLength, bytes.size());
  std::uint32_t opensslEnd = 0;
  for (const Asn1parseLine& line : lines) opensslEnd = std::max(opensslEnd, LineEnd(line));
  EXPECT_EQ(opensslEnd, bytes.size());

  // End-of-contents items are matched with openssl's EOC lines, not dropped.
  ASSERT_EQ(scan.items.size(), lines.size());
  std::size_t indefiniteItems = 0;
  std::size_t endOfContents = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Asn1parseLine& line = lines[i];
    const ber::OutputList& item = scan.items[i];
    SCOPED_TRACE("item " + std::to_string(i) + ", openssl: " + line.text);
    ASSERT_EQ(item.pclass, line.offset);
    if (line.endOfContents) {
      ++endOfContents;
      ASSERT_TRUE(item.IsEndOfContents());
      ASSERT_EQ(line.headerLength, 2u);
      ASSERT_EQ(line.length, std::optional<std::uint32_t>(0));
      ASSERT_EQ(item.struclen, 2u);
      ASSERT_EQ(item.length, 0u);
      // openssl counts the pair inside the construction it closes.
      ASSERT_EQ(item.level + 1, line.depth);
      continue;
    }
    ASSERT_FALSE(item.IsEndOfContents());
    ASSERT_EQ(item.type, line.constructed ? 1 : 0);
    ASSERT_EQ(item.pdata - item.pclass, line.headerLength);
    ASSERT_EQ(item.level, line.depth);
    if (line.length) {
      ASSERT_FALSE(item.indefinite);
      ASSERT_EQ(item.length, *line.length);
    } else {
      ++indefiniteItems;
      ASSERT_TRUE(item.indefinite);
      ASSERT_EQ(item.length, 0u);
    }
    ASSERT_TRUE(item.dataflag);
    if (item.type == 0) {
      ASSERT_EQ(item.struclen, line.headerLength + item.length);
      ASSERT_EQ(item.data.size(), 2 * std::size_t{item.length});
    } else {
      ASSERT_EQ(item.struclen, line.headerLength);
    }
  }
  EXPECT_EQ(endOfContents, indefiniteItems);
  if (materialCase.indefinite) {
    EXPECT_GT(indefiniteItems, 0u) << "expected indefinite-length items in " << materialCase.file;
  } else {
    EXPECT_EQ(indefiniteItems, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Material, OpensslCrossCheckTest,
                         ::testing::Values(MaterialCase{"cert.der", false}, MaterialCase{"rsa_key.der", false},
                                           MaterialCase{"rsa_key_pkcs8.der", false}, MaterialCase{"ec_key.der", false},
                                           MaterialCase{"ec_key_pkcs8.der", false}, MaterialCase{"csr.der", false},
                                           MaterialCase{"crl.der", false}, MaterialCase{"cms.der", true}),
                         [](const ::testing::TestParamInfo<MaterialCase>& info) {
                           std::string name = info.param.file;
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

}  // namespace
