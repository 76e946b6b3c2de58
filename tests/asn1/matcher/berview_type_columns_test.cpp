// berview --modules with --type and --guess, run as the program runs, on documents the
// engine makes of real samples: the four columns after all others, and the usage rules.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asn1/matcher/decoded_pdu.h"
#include "ber/ber_decoder.h"
#include "berview_run.h"
#include "support/param_names.h"
#include "support/temp_folder.h"

namespace {

// Exit status and both output streams of one in-process run.
struct BerviewRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Rewinds the temporary file the run wrote, reads all of it and closes it, so each FILE may be
// drained only once.
std::string Drain(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  std::fclose(file);
  return text;
}

// Calls berview::RunBerview in this process rather than starting the program. It passes stdin as
// input and two temporary files for output and errors.
BerviewRun Berview(const std::vector<std::string>& args) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  BerviewRun run;
  run.status = berview::RunBerview(args, stdin, out, err);
  run.out = Drain(out);
  run.err = Drain(err);
  return run;
}

// getline drops one empty final part. For tab splitting, that part is put back so an empty
// Mismatch cell is kept. For newline splitting, a trailing newline adds nothing. Example: "a\t\t"
// gives "a", "", "".
std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  if (!text.empty() && text.back() == separator && separator == '\t') parts.emplace_back();
  return parts;
}

// Each test gets its own temporary folder for documents and modules, plus the path of the pkix
// module set.
class BerviewTypeColumnsTest : public testing::Test {
 protected:
  // The engine's document of some bytes, as a file.
  std::string Document(const std::string& name, const std::string& bytes) {
    // Writes the engine's XML for `bytes` under `name`; an empty file is written when decoding
    // fails.
    return m_folder.Write(name, ber::DecodeBer(asn1test::HexOf(bytes)).value_or("")).string();
  }

  testsupport::TempFolder m_folder{"berview_type_columns"};
  const std::string m_pkix = asn1test::DataDir() + "/modules/pkix";
};

// The plain and typed runs must give the same number of lines. Each typed line must begin with the
// plain line and a tab, followed by exactly four cells: Field, Type, Named value and Mismatch,
// with Mismatch empty.
TEST_F(BerviewTypeColumnsTest, TsvKeepsEveryColumnAndAddsFourAfterName) {
  const std::string document = Document("leaf.xml", asn1test::ReadSample("openssl-leaf-cert.der"));
  const BerviewRun plain = Berview({"--tsv", "--names", document});
  const BerviewRun typed = Berview({"--tsv", "--names", "--modules", m_pkix, "--type", "Certificate", document});
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(typed.status, 0) << typed.err;
  const std::vector<std::string> plainLines = SplitOn(plain.out, '\n');
  const std::vector<std::string> typedLines = SplitOn(typed.out, '\n');
  ASSERT_EQ(plainLines.size(), typedLines.size());
  bool sawIssuer = false;
  for (std::size_t i = 0; i < plainLines.size(); ++i) {
    // rfind with position 0 is a starts-with test.
    ASSERT_EQ(typedLines[i].rfind(plainLines[i] + "\t", 0), 0u) << typedLines[i];
    const std::vector<std::string> added = SplitOn(typedLines[i].substr(plainLines[i].size() + 1), '\t');
    ASSERT_EQ(added.size(), 4u) << typedLines[i];
    EXPECT_EQ(added[3], "") << "mismatch on line " << i;
    // Each issuer/rdnSequence line overwrites sawIssuer, so the last such line decides.
    if (added[0] == "issuer/rdnSequence") sawIssuer = added[1] == "Name/RDNSequence";
  }
  EXPECT_TRUE(sawIssuer);
  EXPECT_NE(typed.out.find("\tversion\tVersion\tv3\t"), std::string::npos);
}

TEST_F(BerviewTypeColumnsTest, ListingHeaderNamesTheColumnsAndTheGuessNamesACertificate) {
  const std::string document = Document("leaf.xml", asn1test::ReadSample("openssl-leaf-cert.der"));
  // The document may also stand last among the module paths.
  const BerviewRun run = Berview({"--modules", m_pkix, document});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string header = run.out.substr(0, run.out.find('\n'));
  const std::size_t description = header.find("Description");
  ASSERT_NE(description, std::string::npos);
  // Each find starts where the one before it matched, so the names must appear in this order. A
  // failed find gives npos, which every later find also returns.
  const std::size_t field = header.find("Field", description);
  const std::size_t type = header.find("Type", field);
  const std::size_t named = header.find("Named value", type);
  const std::size_t mismatch = header.find("Mismatch", named);
  EXPECT_NE(field, std::string::npos);
  EXPECT_NE(mismatch, std::string::npos);
  EXPECT_NE(run.out.find("tbsCertificate"), std::string::npos);
}

// Matching a revocation list as a Certificate must give at least one line with a non-empty last
// cell, while the run still exits 0.
TEST_F(BerviewTypeColumnsTest, MismatchColumnTellsWhyAndTheRunStillSucceeds) {
  const std::string document = Document("crl.xml", asn1test::ReadSample("openssl-crl-1.der"));
  const BerviewRun run = Berview({"--tsv", "--modules", m_pkix, "--type", "Certificate", document});
  ASSERT_EQ(run.status, 0) << run.err;
  std::size_t mismatches = 0;
  for (const std::string& line : SplitOn(run.out, '\n'))
    if (!SplitOn(line, '\t').back().empty()) ++mismatches;
  EXPECT_GT(mismatches, 0u);
}

// Left and Right have the same shape, so the guess is a tie and is reported on stderr. The output
// names x, which shows Left was the type used.
TEST_F(BerviewTypeColumnsTest, TieInTheGuessIsReported) {
  const std::string modules = m_folder
                                  .Write("guess.asn",
                                         "Guess DEFINITIONS AUTOMATIC TAGS ::= BEGIN\n"
                                         "Left ::= SEQUENCE { x INTEGER }\nRight ::= SEQUENCE { y INTEGER }\nEND\n")
                                  .string();
  const std::string document = Document("pdu.xml", asn1test::BytesOf("30 03 80 01 05"));
  const BerviewRun run = Berview({"--tsv", "--modules", modules, "--guess", document});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("message 1: the guess is a tie between Left, Right"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("\tx\tINTEGER\t"), std::string::npos);
}

// One refused command line: the exit status expected and a part of the message expected on stderr.
struct UsageRow {
  std::string note;
  std::vector<std::string> args;
  int status;
  const char* message;
};

class BerviewTypeUsageTest : public testing::TestWithParam<UsageRow> {};

// The placeholders DOC and PKIX become real paths. A refused run must write nothing to stdout and
// its reason to stderr.
TEST_P(BerviewTypeUsageTest, RefusedWithAReason) {
  const UsageRow& row = GetParam();
  testsupport::TempFolder folder("berview_type_usage");
  std::vector<std::string> args = row.args;
  const std::string document = folder.Write("doc.xml", ber::DecodeBer("3003020105").value_or("")).string();
  for (std::string& arg : args) {
    if (arg == "DOC") arg = document;
    if (arg == "PKIX") arg = asn1test::DataDir() + "/modules/pkix";
  }
  const BerviewRun run = Berview(args);
  EXPECT_EQ(run.status, row.status);
  EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// Without --modules the shipped modules are read: tests/asn1 runs the program for that.
INSTANTIATE_TEST_SUITE_P(Rows, BerviewTypeUsageTest,
                         testing::Values(UsageRow{"type and guess together",
                                                  {"--modules", "PKIX", "--type", "Certificate", "--guess", "DOC"},
                                                  2,
                                                  "exclude each other"},
                                         UsageRow{"check with a type",
                                                  {"--modules", "PKIX", "--check", "--type", "Certificate"},
                                                  2,
                                                  "--check takes only --modules"},
                                         UsageRow{"type no module defines",
                                                  {"--modules", "PKIX", "--type", "NoSuchType", "DOC"},
                                                  1,
                                                  "no module defines the type NoSuchType"}),
                         testsupport::NoteName{});

}  // namespace
