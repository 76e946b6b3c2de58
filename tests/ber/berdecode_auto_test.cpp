// berdecode --auto end to end on material the openssl command makes at test time:
// each item as DER, as PEM and as base64 must give the document --binary gives for
// the DER bytes, byte for byte; hex text must give the document of the typed-text path.

#include "ber/input_reader.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/temp_folder.h"

// Named, not anonymous: the test program is built as one unit.
namespace berdecode_auto_test {

namespace fs = std::filesystem;

using testsupport::ReadFile;
using testsupport::WriteFile;

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The material, made once by openssl in a fresh folder: for each item NAME.der,
// NAME.pem (openssl's own PEM), NAME.b64 (openssl base64) and NAME.hex (od).
class Material {
 public:
  static Material& Get() {
    static Material material;
    return material;
  }
  bool HaveOpenssl() const { return m_haveOpenssl; }
  const std::string& Error() const { return m_error; }
  fs::path File(const std::string& name) const { return m_folder->Root() / name; }
  const testsupport::TempFolder& Folder() const { return *m_folder; }

 private:
  Material() : m_folder(std::make_unique<testsupport::TempFolder>("berdecode_auto")) {
    m_haveOpenssl = Shell("command -v openssl >/dev/null 2>&1") == 0;
    if (!m_haveOpenssl) return;
    std::string content;
    for (int i = 0; i < 3000; ++i) content.push_back(static_cast<char>(i * 31 + 7));
    WriteFile(File("content.bin"), content);
    // Each item: its DER, then its PEM the way openssl writes it for that kind.
    Run("req -x509 -newkey rsa:2048 -nodes -keyout rsa_key.pem -subj '/CN=Brevik Auto/O=Brevik' -days 1 "
        "-outform DER -out cert.der") &&
        Run("x509 -inform DER -in cert.der -outform PEM -out cert.pem") &&
        Run("rsa -in rsa_key.pem -traditional -outform DER -out rsa_key.der") &&
        Run("rsa -in rsa_key.pem -traditional -outform PEM -out rsa_key_traditional.pem") &&
        Run("genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out ec_key.pem") &&
        Run("pkcs8 -topk8 -nocrypt -in ec_key.pem -outform DER -out ec_key.der") &&
        Run("cms -sign -nodetach -binary -in content.bin -signer cert.pem -inkey rsa_key.pem "
            "-outform DER -out cms.der") &&
        Run("cms -cmsout -inform DER -in cms.der -outform PEM -out cms.pem");
    if (!m_error.empty()) return;
    // The RSA key's PEM goes under the name the cases use; the others already have it.
    fs::rename(File("rsa_key_traditional.pem"), File("rsa_key.pem"));
    for (const char* name : {"cert", "rsa_key", "ec_key", "cms"}) {
      const std::string base = File(name).string();
      if (!Run("base64 -in " + Quote(base + ".der") + " -out " + Quote(base + ".b64"))) return;
      if (Shell("od -An -tx1 -v " + Quote(base + ".der") + " > " + Quote(base + ".hex")) != 0) {
        m_error = "od failed";
        return;
      }
    }
  }

  bool Run(const std::string& arguments) {
    const fs::path log = File("openssl.log");
    const std::string command =
        "cd " + Quote(m_folder->Root().string()) + " && openssl " + arguments + " >" + Quote(log.string()) + " 2>&1";
    if (Shell(command) == 0) return true;
    m_error = "openssl " + arguments + " failed:\n" + ReadFile(log);
    return false;
  }

  std::unique_ptr<testsupport::TempFolder> m_folder;
  bool m_haveOpenssl = false;
  std::string m_error;
};

RunResult Berdecode(const std::string& args, const fs::path& stdinFile) {
  const Material& material = Material::Get();
  const fs::path out = material.File("stdout");
  const fs::path err = material.File("stderr");
  const int status = Shell(Quote(BERDECODE_PATH) + " " + args + " <" + Quote(stdinFile.string()) + " >" +
                           Quote(out.string()) + " 2>" + Quote(err.string()));
  return {status, ReadFile(out), ReadFile(err)};
}

struct AutoCase {
  const char* note;
  const char* item;       // the material's base name
  const char* extension;  // the form handed to --auto
  ber::InputForm form;    // what the file must be read as
};

void PrintTo(const AutoCase& c, std::ostream* os) {
  *os << c.note;
}

const AutoCase kAutoCases[] = {
    {"CertificateDer", "cert", "der", ber::InputForm::Bytes},
    {"CertificatePem", "cert", "pem", ber::InputForm::Pem},
    {"CertificateBase64", "cert", "b64", ber::InputForm::Base64},
    {"CertificateHex", "cert", "hex", ber::InputForm::Hex},
    {"RsaKeyDer", "rsa_key", "der", ber::InputForm::Bytes},
    {"RsaKeyPem", "rsa_key", "pem", ber::InputForm::Pem},
    {"RsaKeyBase64", "rsa_key", "b64", ber::InputForm::Base64},
    {"EcKeyDer", "ec_key", "der", ber::InputForm::Bytes},
    {"EcKeyPem", "ec_key", "pem", ber::InputForm::Pem},
    {"EcKeyBase64", "ec_key", "b64", ber::InputForm::Base64},
    {"EcKeyHex", "ec_key", "hex", ber::InputForm::Hex},
    {"CmsDer", "cms", "der", ber::InputForm::Bytes},
    {"CmsPem", "cms", "pem", ber::InputForm::Pem},
    {"CmsBase64", "cms", "b64", ber::InputForm::Base64},
};

class BerdecodeAutoTest : public testing::TestWithParam<AutoCase> {
 protected:
  void SetUp() override {
    const Material& material = Material::Get();
    if (!material.HaveOpenssl()) GTEST_SKIP() << "no openssl command on PATH";
    ASSERT_EQ(material.Error(), "");
  }
};

TEST_P(BerdecodeAutoTest, GivesTheDocumentOfTheBytes) {
  const AutoCase& c = GetParam();
  const Material& material = Material::Get();
  const fs::path der = material.File(std::string(c.item) + ".der");
  const fs::path file = material.File(std::string(c.item) + "." + c.extension);
  const fs::path empty = material.Folder().Write("empty", "");

  // The reader must take openssl's file for what it is, not fall back to bytes.
  const ber::InputReadResult read = ber::ReadBerInput(ReadFile(file));
  ASSERT_TRUE(read.data.has_value()) << read.error;
  EXPECT_EQ(ber::InputFormName(read.data->form), std::string(ber::InputFormName(c.form)));

  // Hex text goes the typed-text way (no option); every other form must equal --binary on the DER.
  const RunResult expected = c.form == ber::InputForm::Hex ? Berdecode(Quote(file.string()), empty)
                                                           : Berdecode("--binary " + Quote(der.string()), empty);
  ASSERT_EQ(expected.status, 0) << expected.err;
  ASSERT_NE(expected.out.find("<ASN1_BER_DECODER>"), std::string::npos);
  // The DER must have been decoded whole: its length is in the document.
  const std::string length = "<INPUT_DATA_LENGTH>" + std::to_string(ReadFile(der).size()) + "</INPUT_DATA_LENGTH>";
  EXPECT_NE(expected.out.find(length), std::string::npos) << length;

  const RunResult fromFile = Berdecode("--auto " + Quote(file.string()), empty);
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.err, "");
  EXPECT_TRUE(fromFile.out == expected.out) << "--auto differs from the expected document for " << file;

  const RunResult fromStdin = Berdecode("-a", file);
  EXPECT_EQ(fromStdin.status, 0) << fromStdin.err;
  EXPECT_TRUE(fromStdin.out == expected.out) << "--auto from standard input differs for " << file;
}

INSTANTIATE_TEST_SUITE_P(OpensslMaterial, BerdecodeAutoTest, testing::ValuesIn(kAutoCases),
                         [](const testing::TestParamInfo<AutoCase>& info) { return std::string(info.param.note); });

// The encoders write what openssl writes for the same bytes: the base64 of
// `openssl base64` and the PEM of the certificate and the CMS message.
TEST(BerdecodeAutoEncoders, MatchOpensslOutput) {
  const Material& material = Material::Get();
  if (!material.HaveOpenssl()) GTEST_SKIP() << "no openssl command on PATH";
  ASSERT_EQ(material.Error(), "");
  for (const char* item : {"cert", "rsa_key", "ec_key", "cms"}) {
    const std::string der = ReadFile(material.File(std::string(item) + ".der"));
    ASSERT_FALSE(der.empty()) << item;
    EXPECT_EQ(ber::ToBase64(der, true), ReadFile(material.File(std::string(item) + ".b64"))) << item;
  }
  EXPECT_EQ(ber::ToPem(ReadFile(material.File("cert.der")), "CERTIFICATE"), ReadFile(material.File("cert.pem")));
  EXPECT_EQ(ber::ToPem(ReadFile(material.File("cms.der")), "CMS"), ReadFile(material.File("cms.pem")));
}

struct AutoErrorCase {
  const char* note;
  std::string input;
  std::string args;
  int status;
  std::string errorPart;
};

void PrintTo(const AutoErrorCase& c, std::ostream* os) {
  *os << c.note;
}

TEST(BerdecodeAutoErrors, OneLineAndNoDocument) {
  testsupport::TempFolder folder("berdecode_auto_errors");
  const AutoErrorCase rows[] = {
      {"broken pem", "x\n-----BEGIN CERTIFICATE-----\nMAMCAQU=\n", "-a IN", 2,
       "'IN': line 2: PEM block \"CERTIFICATE\" has no END line"},
      {"bad base64 on standard input", "MAMC\nAQU\n", "--auto", 2, "standard input: line 2: the base64 text ends"},
      {"empty file", "", "--auto IN", 2, "the input is empty"},
      {"both forms asked for", "0500", "--auto --binary IN", 2, "exclude each other"},
  };
  for (const AutoErrorCase& row : rows) {
    const fs::path in = folder.Write("in", row.input);
    std::string args = row.args;
    if (const std::size_t at = args.find("IN"); at != std::string::npos) args.replace(at, 2, Quote(in.string()));
    const fs::path out = folder.Root() / "out";
    const fs::path err = folder.Root() / "err";
    const int status = Shell(Quote(BERDECODE_PATH) + " " + args + " <" + Quote(in.string()) + " >" +
                             Quote(out.string()) + " 2>" + Quote(err.string()));
    const std::string message = ReadFile(err);
    std::string expectedPart = row.errorPart;
    if (const std::size_t at = expectedPart.find("'IN'"); at != std::string::npos)
      expectedPart.replace(at, 4, "'" + in.string() + "'");
    EXPECT_EQ(status, row.status) << row.note;
    EXPECT_NE(message.find(expectedPart), std::string::npos) << row.note << ": " << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << row.note << ": " << message;
    EXPECT_EQ(ReadFile(out), "") << row.note;
  }
}

}  // namespace berdecode_auto_test
