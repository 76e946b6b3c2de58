// berview --guess and --type without --modules, run as a program: the shipped IETF
// modules (BREVIK_ASN1_DIR, else the copy beside the program) name real samples.
#include "ber/ber_decoder.h"
#include "support/param_names.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// status stays -1 when popen fails or the child ends by a signal; stdout comes from the pipe,
// stderr from a file.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// `environment` goes before the program on the shell's command line ("A=b" or "env -u A").
ProgramRun RunWithEnvironment(const std::string& environment, const std::string& arguments,
                              const testsupport::TempFolder& folder) {
  // popen gives only one stream, so stderr goes to a file in the test's folder.
  const std::string errFile = folder.Path("stderr.txt");
  // "A=b" sets a variable for this one command only, and "env -u A" runs the program with it
  // removed; an empty prefix leaves the environment as it is.
  const std::string command = environment + " '" + BERVIEW_PATH + "' " + arguments + " 2>'" + errFile + "'";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  ProgramRun run;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read only after pclose has waited for the child, so the file holds all that the program wrote.
  run.err = testsupport::ReadFile(errFile);
  return run;
}

// Environment prefix that points the program at the module folder shipped with the build.
std::string ShippedDir() {
  return std::string("BREVIK_ASN1_DIR='") + SHIPPED_ASN1_DIR + "'";
}

// The engine's result document of a sample, written into the folder.
std::string SampleDocument(const testsupport::TempFolder& folder, const std::string& sample) {
  const std::string bytes = testsupport::ReadFile(std::string(ASN1_DATA_DIR) + "/samples/" + sample);
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return folder.Write("sample.xml", ber::DecodeBer(hex).value_or("")).string();
}

// The Type cell of the first line of --tsv output: the type the message was matched against.
std::string FirstType(const std::string& tsv) {
  std::vector<std::string> cells;
  const std::string line = tsv.substr(0, tsv.find('\n'));
  std::istringstream in(line);
  for (std::string cell; std::getline(in, cell, '\t');) cells.push_back(cell);
  if (!line.empty() && line.back() == '\t') cells.emplace_back();
  return cells.size() < 4 ? std::string() : cells[cells.size() - 3];
}

// The lines of --tsv output whose last cell, Mismatch, is not empty.
std::vector<std::string> MismatchLines(const std::string& tsv) {
  std::vector<std::string> lines;
  std::istringstream in(tsv);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() != '\t') lines.push_back(line);
  }
  return lines;
}

// One sample run; `note` names the test case.
struct SampleRow {
  std::string note;
  std::string sample;
  // "--guess" or "--type NAME".
  std::string option;
  // The type the message is matched against.
  std::string type;
  // Field and Type cells the shipped modules give some node of the sample.
  std::string cells;
};

class BerviewShippedModulesTest : public testing::TestWithParam<SampleRow> {};

// Runs --tsv with the row's option on the sample's document, reading only the shipped modules. It
// then checks three things: the matched type, that some node carries the expected Field and Type
// cells, and that no line has a mismatch.
TEST_P(BerviewShippedModulesTest, NameEveryNodeOfTheSample) {
  const SampleRow& row = GetParam();
  testsupport::TempFolder folder("berview_shipped");
  const std::string document = SampleDocument(folder, row.sample);
  const ProgramRun run = RunWithEnvironment(ShippedDir(), "--tsv " + row.option + " '" + document + "'", folder);
  // ASSERT stops here, since the output checks mean nothing for a failed run.
  ASSERT_EQ(run.status, 0) << run.err;
  // A guess between types of one shape is reported as a tie; no module has an error.
  EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
  EXPECT_EQ(FirstType(run.out), row.type);
  // The tabs on both sides keep a longer field or type name from matching the expected cells.
  EXPECT_NE(run.out.find("\t" + row.cells + "\t"), std::string::npos) << run.out;
  EXPECT_EQ(MismatchLines(run.out), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(
    Samples, BerviewShippedModulesTest,
    testing::Values(
        SampleRow{"openssl leaf certificate", "openssl-leaf-cert.der", "--guess", "Certificate",
                  "issuer/rdnSequence\tName/RDNSequence"},
        SampleRow{"Debian CA certificate", "certs/Amazon_Root_CA_1.der", "--guess", "Certificate",
                  "tbsCertificate\tTBSCertificate"},
        SampleRow{"certificate by type", "sample-Certificate-1.der", "--type Certificate", "Certificate",
                  "version\tVersion"},
        SampleRow{"revocation list", "openssl-crl-1.der", "--guess", "CertificateList", "tbsCertList\tTBSCertList"},
        SampleRow{"LDAP bind", "sample-LDAPMessage-1.ber", "--guess", "LDAPMessage",
                  "protocolOp/bindRequest\tCHOICE/BindRequest"},
        SampleRow{"PKCS 8 key", "openssl-pkcs8-rsa-1.der", "--guess", "PrivateKeyInfo",
                  "privateKeyAlgorithm\tAlgorithmIdentifier"},
        SampleRow{"OCSP request", "openssl-ocsp-req-1.der", "--guess", "OCSPRequest", "tbsRequest\tTBSRequest"},
        SampleRow{"PKCS 10 request", "openssl-pkcs10-req-1.der", "--guess", "CertificationRequest",
                  "certificationRequestInfo\tCertificationRequestInfo"},
        SampleRow{"SNMP v1 get", "snmp-v1-get-1.ber", "--guess", "Message", "community\tOCTET STRING"},
        SampleRow{"SNMP v3 discovery", "snmp-v3-discovery-1.ber", "--guess", "SNMPv3Message",
                  "msgGlobalData\tHeaderData"},
        SampleRow{"Kerberos AS-REQ", "krb5-as-req-1.ber", "--guess", "Applications/AS-REQ", "req-body\tKDC-REQ-BODY"},
        SampleRow{"CMS signed data", "openssl-cms-signeddata-1.der", "--guess", "ContentInfo",
                  "contentType\tContentType"}),
    testsupport::NoteName{});

// With the variable removed, a guess on a leaf certificate must still succeed and name
// tbsCertificate.
TEST(BerviewShippedModulesFolderTest, BuildTreeCopyBesideTheProgramIsFound) {
  testsupport::TempFolder folder("berview_shipped");
  const std::string document = SampleDocument(folder, "openssl-leaf-cert.der");
  const ProgramRun run = RunWithEnvironment("env -u BREVIK_ASN1_DIR", "--guess '" + document + "'", folder);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("tbsCertificate"), std::string::npos) << run.out;
}

// A folder that exists but holds no module file, and a folder that does not exist, must fail
// alike: exit 1, nothing on stdout, and a message naming the folder.
TEST(BerviewShippedModulesFolderTest, FolderWithoutModulesFailsWithItsName) {
  testsupport::TempFolder folder("berview_shipped");
  const std::string document = SampleDocument(folder, "openssl-leaf-cert.der");
  // notes.txt makes the folder non-empty while it still holds no module.
  std::filesystem::create_directory(folder.Root() / "empty");
  folder.Write("empty/notes.txt", "no modules here");
  for (const std::string& dir : {folder.Path("empty"), folder.Path("missing")}) {
    const ProgramRun run =
        RunWithEnvironment("BREVIK_ASN1_DIR='" + dir + "'", "--type Certificate '" + document + "'", folder);
    EXPECT_EQ(run.status, 1) << dir;
    EXPECT_EQ(run.out, "") << dir;
    EXPECT_EQ(run.err, "berview: no ASN.1 modules found in " + dir + "; name them with --modules\n");
  }
}

// --modules takes the place of the environment: the variable points at a missing folder, yet the
// run succeeds with the pkix set.
TEST(BerviewShippedModulesFolderTest, ModulesGivenAreReadInstead) {
  testsupport::TempFolder folder("berview_shipped");
  const std::string document = SampleDocument(folder, "openssl-leaf-cert.der");
  const ProgramRun run = RunWithEnvironment(
      "BREVIK_ASN1_DIR='" + folder.Path("missing") + "'",
      std::string("--tsv --modules '") + ASN1_DATA_DIR + "/modules/pkix' --guess '" + document + "'", folder);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\ttbsCertificate\tTBSCertificate\t"), std::string::npos);
}

// Warnings are allowed in the shipped set; only ": error:" findings, or a non-zero exit, fail the
// test.
TEST(BerviewShippedModulesFolderTest, ShippedSetReadsWithoutAnError) {
  testsupport::TempFolder folder("berview_shipped");
  const ProgramRun run = RunWithEnvironment("", std::string("--modules '") + SHIPPED_ASN1_DIR + "' --check", folder);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find(": error:"), std::string::npos) << run.out;
}

}  // namespace
