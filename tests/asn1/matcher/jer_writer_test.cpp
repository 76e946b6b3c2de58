// The JER writer: small types to their JSON, the real samples read back by a JSON parser,
// and berdecode --jer run as a program on a record stream.
#include "asn1/jer_writer.h"

#include "asn1/jer_stream.h"
#include "asn1/module_reader.h"
#include "asn1/scanner_items.h"
#include "asn1/type_matcher.h"
#include "ber/tlv_scanner.h"
#include "decoded_pdu.h"
#include "support/param_names.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kJerModule = R"(Jer DEFINITIONS ::= BEGIN
Flag ::= BOOLEAN
Number ::= INTEGER
Colour ::= ENUMERATED { red(0), green(1) }
Nothing ::= NULL
Octets ::= OCTET STRING
Bits ::= BIT STRING
Oid ::= OBJECT IDENTIFIER
Rel ::= RELATIVE-OID
Text ::= UTF8String
Ascii ::= IA5String
Wide ::= BMPString
Four ::= UniversalString
When ::= GeneralizedTime
Float ::= REAL
Record ::= SEQUENCE { a INTEGER, b [0] BOOLEAN OPTIONAL, c IA5String }
Either ::= CHOICE { n INTEGER, s IA5String }
Tagged ::= [1] EXPLICIT Either
Numbers ::= SEQUENCE OF INTEGER
Open ::= SEQUENCE { a INTEGER, ... }
Closed ::= SEQUENCE { a INTEGER }
Bag ::= SET { x [0] IMPLICIT INTEGER, y [1] IMPLICIT BOOLEAN }
Keyed ::= SEQUENCE { id INTEGER, value ANY DEFINED BY id }
OP ::= CLASS { &code INTEGER UNIQUE, &Arg } WITH SYNTAX { ARGUMENT &Arg CODE &code }
Ops OP ::= { { ARGUMENT IA5String CODE 1 } | { ARGUMENT Record CODE 2 } }
Invoke ::= SEQUENCE { code OP.&code({Ops}), arg [0] OP.&Arg({Ops}{@code}) }
END
)";

// Read once, on first use, and kept for the whole test run.
const asn1::ModuleSet& JerSmallSet() {
  static const asn1::ModuleSet set = asn1::ReadModuleText(kJerModule, "jer.asn");
  return set;
}

// The JER lines berdecode would write for hex text holding records of `type`.
std::string JerOfHex(const asn1::ModuleSet& set, const std::string& typeName, const std::string& hex) {
  const asn1::Type* type = set.FindType(typeName);
  if (type == nullptr) return "no type " + typeName;
  const asn1::TypeMatcher matcher(set);
  const asn1::JerWriter writer(matcher);
  const ber::ScanResult scan = ber::ScanBer(hex);
  std::string out;
  asn1::ItemTree tree;
  for (std::size_t at = 0; at < scan.items.size();) {
    // Refills `tree` with the next record and returns where the record after it starts; the loop
    // depends on this index moving forward.
    at = asn1::BuildScannedItems(scan.items, at, tree);
    // An end-of-contents pair alone makes no record.
    if (tree.Size() == 0) continue;
    if (!out.empty()) out += '\n';
    writer.Write(tree, *type, *scan.text, 0, out);
  }
  return out;
}

struct JerValueRow {
  std::string note;
  std::string type;
  std::string hex;
  std::string json;
};

void PrintTo(const JerValueRow& row, std::ostream* os) {
  *os << row.note;
}

class JerValueTest : public testing::TestWithParam<JerValueRow> {};

// The set must read without errors first, or every row would fail for that one cause.
TEST_P(JerValueTest, WritesTheValueAsJer) {
  ASSERT_FALSE(JerSmallSet().HasErrors());
  EXPECT_EQ(JerOfHex(JerSmallSet(), GetParam().type, GetParam().hex), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    SmallTypes, JerValueTest,
    testing::Values(
        JerValueRow{"boolean true", "Flag", "0101FF", "true"}, JerValueRow{"boolean false", "Flag", "010100", "false"},
        JerValueRow{"negative integer", "Number", "0201FF", "-1"},
        JerValueRow{"integer past 64 bits", "Number", "0209010000000000000000", "18446744073709551616"},
        JerValueRow{"negative integer past 64 bits", "Number", "0209FF0000000000000000", "-18446744073709551616"},
        JerValueRow{"enumerated identifier", "Colour", "0A0101", "\"green\""},
        JerValueRow{"enumerated value without identifier", "Colour", "0A0105", "{\"encoding\":\"0A0105\"}"},
        JerValueRow{"null", "Nothing", "0500", "null"},
        JerValueRow{"octet string hex", "Octets", "04020a0b", "\"0A0B\""},
        JerValueRow{"octet string in segments", "Octets", "24800401AA0401BB0000", "\"AABB\""},
        JerValueRow{"bit string value and length", "Bits", "03020780", "{\"value\":\"80\",\"length\":1}"},
        JerValueRow{"empty bit string", "Bits", "030100", "{\"value\":\"\",\"length\":0}"},
        JerValueRow{"bit string with too many unused bits", "Bits", "03020880", "{\"encoding\":\"03020880\"}"},
        JerValueRow{"object identifier dotted", "Oid", "06032A0304", "\"1.2.3.4\""},
        JerValueRow{"relative oid dotted", "Rel", "0D03018148", "\"1.200\""},
        JerValueRow{"utf8 quote backslash newline and e acute", "Text", "0C06225C0A41C3A9", "\"\\\"\\\\\\nA\xC3\xA9\""},
        JerValueRow{"control character escaped", "Text", "0C01 01", "\"\\u0001\""},
        JerValueRow{"invalid utf8 byte as latin1 escape", "Ascii", "1602E941", "\"\\u00E9A\""},
        JerValueRow{"truncated utf8 sequence escaped", "Text", "0C02E282", "\"\\u00E2\\u0082\""},
        JerValueRow{"bmp string", "Wide", "1E0400410042", "\"AB\""},
        JerValueRow{"bmp surrogate pair", "Wide", "1E04D83DDE00", "\"\xF0\x9F\x98\x80\""},
        JerValueRow{"universal string", "Four", "1C040001F600", "\"\xF0\x9F\x98\x80\""},
        JerValueRow{"generalized time as string", "When", "180F32303236313231343033303030305A", "\"20261214030000Z\""},
        JerValueRow{"real kept as encoding", "Float", "090380FB05", "{\"encoding\":\"090380FB05\"}"},
        JerValueRow{"sequence keyed by identifier", "Record", "300B020105A0030101001601 78",
                    "{\"a\":5,\"b\":false,\"c\":\"x\"}"},
        JerValueRow{"sequence without optional component", "Record", "3006020105160178", "{\"a\":5,\"c\":\"x\"}"},
        JerValueRow{"choice as object of one member", "Either", "160178", "{\"s\":\"x\"}"},
        JerValueRow{"explicitly tagged choice", "Tagged", "A103020107", "{\"n\":7}"},
        JerValueRow{"sequence of as array", "Numbers", "3006020101020102", "[1,2]"},
        JerValueRow{"empty sequence of", "Numbers", "3000", "[]"},
        JerValueRow{"extension item kept as encoding", "Open", "30060201010101FF",
                    "{\"a\":1,\"#extensions\":[{\"encoding\":\"0101FF\"}]}"},
        JerValueRow{"unknown item kept as unmatched", "Closed", "3006020101020102",
                    "{\"a\":1,\"#unmatched\":[{\"encoding\":\"020102\"}]}"},
        JerValueRow{"set in any order", "Bag", "31068101FF800102", "{\"y\":true,\"x\":2}"},
        JerValueRow{"type mismatch kept as encoding", "Number", "040100", "{\"encoding\":\"040100\"}"},
        JerValueRow{"open type without table kept as encoding", "Keyed", "3006020101040100",
                    "{\"id\":1,\"value\":{\"encoding\":\"040100\"}}"},
        JerValueRow{"open type as the value of its table type", "Invoke", "3008020101A003160178",
                    "{\"code\":1,\"arg\":\"x\"}"},
        JerValueRow{"open type of a structured table type", "Invoke", "300D020102A0083006020105160178",
                    "{\"code\":2,\"arg\":{\"a\":5,\"c\":\"x\"}}"},
        JerValueRow{"open type with a key the table lacks", "Invoke", "3008020103A003160178",
                    "{\"code\":3,\"arg\":{\"encoding\":\"160178\"}}"},
        JerValueRow{"indefinite length kept whole", "Closed", "3080020101020102 0000",
                    "{\"a\":1,\"#unmatched\":[{\"encoding\":\"020102\"}]}"},
        JerValueRow{"cut off record kept as encoding", "Record", "300B020105", "{\"encoding\":\"300B020105\"}"},
        JerValueRow{"two records two lines", "Number", "020101020102", "1\n2"}),
    testsupport::NoteName{});

// Every sample of the index, written as JER and read back by python's JSON parser.
TEST(JerSamplesTest, EverySampleIsOneLineOfValidJson) {
  // index.tsv has a header line. Its first three tab cells give the file, the module set and the
  // PDU type. Each sample's JER must be a single line starting with '{'. All lines go into one
  // file, which python3 parses line by line, printing the last line number.
  std::ifstream index(asn1test::DataDir() + "/samples/index.tsv");
  ASSERT_TRUE(index.good());
  std::map<std::string, asn1::ModuleSet> sets;
  testsupport::TempFolder folder("brevik_jer_samples");
  std::string lines;
  std::string line;
  std::getline(index, line);
  int samples = 0;
  while (std::getline(index, line)) {
    std::istringstream fields(line);
    std::string file, moduleSet, pduType;
    std::getline(fields, file, '\t');
    std::getline(fields, moduleSet, '\t');
    std::getline(fields, pduType, '\t');
    // Each module set is read once and cached by name for the samples that share it.
    auto found = sets.find(moduleSet);
    if (found == sets.end())
      found = sets.emplace(moduleSet, asn1::ReadModuleFiles({asn1test::DataDir() + "/modules/" + moduleSet})).first;
    const std::string json = JerOfHex(found->second, pduType, asn1test::HexOf(asn1test::ReadSample(file)));
    EXPECT_EQ(json.find('\n'), std::string::npos) << file;
    EXPECT_EQ(json.front(), '{') << file;
    lines += json + '\n';
    ++samples;
  }
  ASSERT_GT(samples, 10);
  const std::string path = folder.Write("samples.jsonl", lines).string();
  // The script prints n only after every line has parsed, so exit 0 together with the printed
  // count equal to `samples` shows that each line is valid JSON.
  const std::string command =
      "python3 -c 'import json,sys\nfor n, line in enumerate(open(sys.argv[1]), 1):\n"
      "    json.loads(line)\nprint(n)' '" +
      path + "'";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  // Zeroed, with at most 63 bytes read, which is enough for a count and its newline.
  char buffer[64] = {};
  const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, pipe);
  const int status = ::pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(std::string(buffer, got), std::to_string(samples) + "\n");
}

// A certificate names its components and keeps the key as a BIT STRING object.
TEST(JerSamplesTest, CertificateNamesItsComponents) {
  const asn1::ModuleSet set = asn1::ReadModuleFiles({asn1test::DataDir() + "/modules/pkix"});
  const std::string json =
      JerOfHex(set, "Certificate", asn1test::HexOf(asn1test::ReadSample("sample-Certificate-1.der")));
  // The version component comes out as the integer 2 and is the first member of tbsCertificate.
  EXPECT_EQ(json.rfind("{\"tbsCertificate\":{\"version\":2,\"serialNumber\":", 0), 0u) << json.substr(0, 80);
  EXPECT_NE(json.find("\"subjectPublicKey\":{\"value\":\"3082010A"), std::string::npos);
  EXPECT_NE(json.find("\"extnID\":\"2.5.29.19\",\"critical\":true,"), std::string::npos);
}

// Exit status and standard output of one berdecode run; stderr is sent to /dev/null.
struct JerProgramRun {
  int status;
  std::string out;
};

// Same shell run as for berview, but for the berdecode program: arguments are appended as they
// are, and status is -1 when popen fails or the child does not exit normally.
JerProgramRun RunBerdecode(const std::string& arguments) {
  const std::string command = std::string("'") + BERDECODE_PATH + "' " + arguments + " 2>/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {-1, {}};
  std::string out;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class BerdecodeJerTest : public testing::Test {
 protected:
  // Writes the module and two record streams, one binary and one hex text, into the folder before
  // each test.
  void SetUp() override {
    m_folder.Write("jer.asn", kJerModule);
    // Three records, the second of indefinite length.
    m_folder.Write("records.ber",
                   asn1test::BytesOf("3006020105160178 30800201061601790000 300B020107A003010100160161"));
    // Hex text with one record per line.
    m_folder.Write("records.hex", "30 06 02 01 05 16 01 78\n30 06 02 01 06 16 01 79\n");
  }
  // Options shared by these runs. It ends in a blank so that a file path can follow directly.
  std::string Modules() const { return "--modules '" + m_folder.Path("jer.asn") + "' --type Record --jer "; }

  testsupport::TempFolder m_folder{"brevik_berdecode_jer"};
};

// One JSON line per record, each ending in a newline. Component b appears only in the record that
// encodes it.
TEST_F(BerdecodeJerTest, BinaryStreamGivesOneLinePerRecord) {
  const JerProgramRun run = RunBerdecode("--binary " + Modules() + "'" + m_folder.Path("records.ber") + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"a\":5,\"c\":\"x\"}\n{\"a\":6,\"c\":\"y\"}\n{\"a\":7,\"b\":false,\"c\":\"a\"}\n");
}

// A record cut short at end of input is written as the bytes that did arrive, under "encoding",
// and the run still exits 0.
TEST_F(BerdecodeJerTest, CutOffRecordKeepsWhatArrived) {
  m_folder.Write("cut.ber", asn1test::BytesOf("3006020105160178 300B0201"));
  const JerProgramRun run = RunBerdecode("--binary " + Modules() + "'" + m_folder.Path("cut.ber") + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "{\"a\":5,\"c\":\"x\"}\n{\"encoding\":\"300B0201\"}\n");
}

// With two jobs and -o, the output file must still hold the lines in input order.
TEST_F(BerdecodeJerTest, HexTextAndJobsGiveTheSameLines) {
  const JerProgramRun run = RunBerdecode("--jobs 2 " + Modules() + "-o '" + m_folder.Path("out.jsonl") + "' '" +
                                         m_folder.Path("records.hex") + "'");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(testsupport::ReadFile(m_folder.Path("out.jsonl")), "{\"a\":5,\"c\":\"x\"}\n{\"a\":6,\"c\":\"y\"}\n");
}

struct JerUsageRow {
  std::string note;
  std::string arguments;
};

void PrintTo(const JerUsageRow& row, std::ostream* os) {
  *os << row.note;
}

// Reuses the fixture's files, with one command line per parameter.
class BerdecodeJerUsageTest : public BerdecodeJerTest, public testing::WithParamInterface<JerUsageRow> {};

TEST_P(BerdecodeJerUsageTest, RefusedAsBadUsage) {
  std::string arguments = GetParam().arguments;
  const std::size_t at = arguments.find("MODULE");
  // Only the first MODULE is replaced; 6 is the length of "MODULE".
  if (at != std::string::npos) arguments.replace(at, 6, "'" + m_folder.Path("jer.asn") + "'");
  const JerProgramRun run = RunBerdecode(arguments + " '" + m_folder.Path("records.hex") + "'");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
}

// Each row leaves out an option that --jer needs, or names a type the module lacks, and each must
// exit 2 without output.
INSTANTIATE_TEST_SUITE_P(Options, BerdecodeJerUsageTest,
                         testing::Values(JerUsageRow{"jer without modules", "--type Record --jer"},
                                         JerUsageRow{"jer without type", "--modules MODULE --jer"},
                                         JerUsageRow{"modules and type without jer", "--modules MODULE --type Record"},
                                         JerUsageRow{"type the modules lack", "--modules MODULE --type Missing --jer"}),
                         testsupport::NoteName{});

}  // namespace
