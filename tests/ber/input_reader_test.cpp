// The input reader: which form a file is taken as, what it turns into, and the
// one-line errors for broken PEM and base64 text. Expected bytes are the known
// encodings of small PDUs (INTEGER 5 in a SEQUENCE is 30 03 02 01 05, base64 MAMCAQU=).

#include "ber/input_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/param_names.h"

// Named, not anonymous: the test program is built as one unit.
namespace input_reader_test {

using ber::InputForm;

const std::string kSeq("\x30\x03\x02\x01\x05", 5);  // base64 MAMCAQU=
const std::string kNull("\x05\x00", 2);             // base64 BQA=
const std::string kByte("\x30", 1);                 // base64 MA==

// The error flag selects which checks run. For error rows, expected is only a substring of the
// message.
struct ReadCase {
  const char* note;
  std::string input;
  InputForm form;
  std::string expected;  // the hex text or the bytes; for an error, a part of its text
  bool error = false;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.note;
}

// The body goes on its own line between the BEGIN and END lines with the chosen line end, and any
// line breaks inside the body are kept.
std::string Pem(const std::string& label, const std::string& body, const char* eol = "\n") {
  return "-----BEGIN " + label + "-----" + eol + body + eol + "-----END " + label + "-----" + eol;
}

ReadCase Data(const char* note, std::string input, InputForm form, std::string expected) {
  return {note, std::move(input), form, std::move(expected), false};
}

// The form is filled in but not checked, because the test returns before comparing forms for error
// rows.
ReadCase Error(const char* note, std::string input, std::string part) {
  return {note, std::move(input), InputForm::Bytes, std::move(part), true};
}

// An input that reads as hex is taken as hex even when it is also valid base64. A leading byte
// order mark is dropped for hex and PEM. Input that fits no text form comes back unchanged as
// Bytes. Line numbers in messages count from 1.
const ReadCase kReadCases[] = {
    // Hex text is kept exactly as given: the typed-text path cleans it.
    Data("hex with blanks and line breaks", "30 03\n02 01 05\n", InputForm::Hex, "30 03\n02 01 05\n"),
    Data("hex with colons commas and mixed case", "30:0a,Ff;0B-c.d_e\r\n", InputForm::Hex, "30:0a,Ff;0B-c.d_e\r\n"),
    Data("hex that is also valid base64 stays hex", "3003020105AABBCC", InputForm::Hex, "3003020105AABBCC"),
    Data("hex with a byte order mark loses the mark",
         "\xEF\xBB\xBF"
         "0500",
         InputForm::Hex, "0500"),
    Data("hex with an odd digit count", "30 3", InputForm::Hex, "30 3"),
    // Base64, with or without line breaks.
    Data("base64 on one line", "MAMCAQU=", InputForm::Base64, kSeq),
    Data("base64 with crlf and blanks", "  MAMC\r\nAQU=\r\n", InputForm::Base64, kSeq),
    Data("base64 with two pad characters", "MA==\n", InputForm::Base64, kByte),
    Data("base64 with plus and slash", "+/8=", InputForm::Base64, std::string("\xFB\xFF", 2)),
    Error("base64 cut inside a group", "MAMC\nAQU\n", "line 2: the base64 text ends inside a group of four"),
    Error("base64 with pad in the middle", "MA==\nMAMC\n", "line 1: '=' stands before the end of the base64 text"),
    Error("base64 with three pad characters", "M===", "at most 2"),
    // PEM: any label, every block in order, text around them ignored.
    Data("pem one block", Pem("CERTIFICATE", "MAMCAQU="), InputForm::Pem, kSeq),
    Data("pem two blocks with text around them",
         "Subject: x\n" + Pem("CERTIFICATE", "MAMCAQU=") + "between\n" + Pem("X509 CRL", "BQA=") + "after\n",
         InputForm::Pem, kSeq + kNull),
    Data("pem with crlf line ends", Pem("PRIVATE KEY", "MAMC\r\nAQU=", "\r\n"), InputForm::Pem, kSeq),
    Data("pem body split over lines", Pem("CMS", "MA\nMC\nAQU=\n"), InputForm::Pem, kSeq),
    Data("pem after a byte order mark", "\xEF\xBB\xBF" + Pem("A", "BQA="), InputForm::Pem, kNull),
    Error("pem without end line", "text\n-----BEGIN CERTIFICATE-----\nMAMCAQU=\n",
          "line 2: PEM block \"CERTIFICATE\" has no END line"),
    Error("pem with mismatched labels", "-----BEGIN CERTIFICATE-----\nMAMCAQU=\n-----END X509 CRL-----\n",
          "line 3: \"-----END X509 CRL-----\" does not close the block begun on line 1"),
    Error("pem begin inside a block", "-----BEGIN A-----\nBQA=\n-----BEGIN B-----\nBQA=\n-----END B-----\n",
          "line 1: PEM block \"A\" has no END line before line 3"),
    Error("pem with a bad body character", "-----BEGIN A-----\nMAMC\nAQ*=\n-----END A-----\n",
          "line 3: '*' is not a base64 character"),
    Error("pem with a body cut inside a group", Pem("A", "MAMCAQU"), "line 2: the PEM block \"A\" ends inside a group"),
    Error("pem with an empty body", "-----BEGIN A-----\n-----END A-----\n", "the PEM block \"A\" holds no base64"),
    Error("pem with headers", Pem("RSA PRIVATE KEY", "Proc-Type: 4,ENCRYPTED\n\nMAMCAQU="),
          "line 2: PEM block \"RSA PRIVATE KEY\" has headers"),
    Error("pem begin line not closed", "-----BEGIN A\nBQA=\n-----END A-----\n", "line 1: BEGIN line does not end"),
    Error("pem end line before any begin", "-----END A-----\n" + Pem("A", "BQA="), "line 1: END line without a BEGIN"),
    // Everything else is bytes.
    Data("der bytes", kSeq, InputForm::Bytes, kSeq),
    Data("binary that starts with base64 text", "MAMCAQU=" + std::string("\x00\x01", 2), InputForm::Bytes,
         "MAMCAQU=" + std::string("\x00\x01", 2)),
    Data("binary that starts with hex digits", "0500\x80", InputForm::Bytes, "0500\x80"),
    Data("binary holding a begin line not at a line start", "\x30\x10x-----BEGIN A-----\n", InputForm::Bytes,
         "\x30\x10x-----BEGIN A-----\n"),
    Data("bad base64 padding before a foreign character is bytes", "MA==MAMC-", InputForm::Bytes, "MA==MAMC-"),
    Data("separators without digits are bytes", "-.-\n", InputForm::Bytes, "-.-\n"),
    Data("text that is neither hex nor base64", "30 03 zz!", InputForm::Bytes, "30 03 zz!"),
    Error("empty input", "", "the input is empty"),
    Error("white space only", " \r\n\t", "the input holds only white space"),
};

class InputReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(InputReaderTest, ReadsTheFormItIsGiven) {
  const ReadCase& c = GetParam();
  const ber::InputReadResult result = ber::ReadBerInput(c.input);
  if (c.error) {
    EXPECT_FALSE(result.data.has_value());
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    // Every error message must fit on one line.
    EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
    return;
  }
  ASSERT_TRUE(result.data.has_value()) << result.error;
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(ber::InputFormName(result.data->form), std::string(ber::InputFormName(c.form)));
  // Hex input comes back as text in hexText with bytes left empty. Every other form fills bytes
  // and leaves hexText empty.
  if (c.form == InputForm::Hex) {
    EXPECT_EQ(result.data->hexText, c.expected);
    EXPECT_EQ(result.data->bytes, "");
  } else {
    EXPECT_EQ(result.data->bytes, c.expected);
    EXPECT_EQ(result.data->hexText, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, InputReaderTest, testing::ValuesIn(kReadCases), testsupport::NoteName{});

struct EncodeCase {
  const char* note;
  std::string bytes;
  std::string base64;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
  *os << c.note;
}

// The test vectors of the base64 alphabet's definition, and a PDU.
const EncodeCase kEncodeCases[] = {
    {"nothing", "", ""},
    {"one byte", "f", "Zg=="},
    {"two bytes", "fo", "Zm8="},
    {"three bytes", "foo", "Zm9v"},
    {"four bytes", "foob", "Zm9vYg=="},
    {"six bytes", "foobar", "Zm9vYmFy"},
    {"a sequence", kSeq, "MAMCAQU="},
};

class ToBase64Test : public testing::TestWithParam<EncodeCase> {};

TEST_P(ToBase64Test, EncodesAndReadsBack) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(ber::ToBase64(c.bytes, false), c.base64);
  // With line breaks, even short output ends in a newline, but empty input gives an empty string
  // with no newline.
  EXPECT_EQ(ber::ToBase64(c.bytes, true), c.base64.empty() ? "" : c.base64 + "\n");
  if (c.bytes.empty()) return;
  // The round trip is skipped for empty input because a PEM block with no base64 is an error.
  const ber::InputReadResult pem = ber::ReadBerInput(ber::ToPem(c.bytes, "TEST DATA"));
  ASSERT_TRUE(pem.data.has_value()) << pem.error;
  EXPECT_EQ(pem.data->bytes, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Vectors, ToBase64Test, testing::ValuesIn(kEncodeCases), testsupport::NoteName{});

// Sizes 1 to 200 cover every remainder modulo 3 and bodies shorter than, equal to and longer than
// one 64-character line.
TEST(ToBase64Lines, SixtyFourCharactersALineAtEveryLength) {
  for (std::size_t size = 1; size <= 200; ++size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 151 + size);
    const std::string broken = ber::ToBase64(bytes, true);
    const std::string whole = ber::ToBase64(bytes, false);
    std::string joined = broken;
    joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
    EXPECT_EQ(joined, whole) << size;
    // Four characters per started group of three bytes. For example, 200 bytes give 67 groups, so
    // 268 characters: four full lines of 64 plus 12.
    EXPECT_EQ(whole.size(), (size + 2) / 3 * 4) << size;
    ASSERT_EQ(broken.back(), '\n') << size;
    std::size_t lineStart = 0;
    // Every line but the last must be exactly 64 characters, and the last may be shorter.
    for (std::size_t end = broken.find('\n'); end != std::string::npos; end = broken.find('\n', lineStart)) {
      const bool last = end + 1 == broken.size();
      if (!last) {
        EXPECT_EQ(end - lineStart, 64u) << size;
      }
      EXPECT_LE(end - lineStart, 64u) << size;
      lineStart = end + 1;
    }
    const ber::InputReadResult read = ber::ReadBerInput(ber::ToPem(bytes, "X"));
    ASSERT_TRUE(read.data.has_value()) << size << ": " << read.error;
    EXPECT_EQ(read.data->bytes, bytes) << size;
  }
}

TEST(ToPem, FramesTheBase64WithTheLabel) {
  EXPECT_EQ(ber::ToPem(kSeq, "BER DATA"), "-----BEGIN BER DATA-----\nMAMCAQU=\n-----END BER DATA-----\n");
}

// 3 * 1024 * 1024 + 1 bytes leave a remainder of 1 modulo 3, so the base64 ends in two pad
// characters. The i >> 12 term shifts the byte pattern every 4096 bytes.
TEST(ReadBerInputLarge, MegabytesOfBase64DecodeAcrossChunks) {
  // More than one of the decoder's chunks, with the padding in the last one.
  std::string bytes(3 * 1024 * 1024 + 1, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + (i >> 12));
  for (const bool lineBreaks : {false, true}) {
    const ber::InputReadResult read = ber::ReadBerInput(ber::ToBase64(bytes, lineBreaks));
    ASSERT_TRUE(read.data.has_value()) << read.error;
    EXPECT_EQ(read.data->form, InputForm::Base64);
    // Using == inside EXPECT_TRUE keeps a failure from printing both multi-megabyte strings.
    EXPECT_TRUE(read.data->bytes == bytes) << "line breaks " << lineBreaks;
  }
}

}  // namespace input_reader_test
