// End-to-end tests of the berdecode program: files in, document out, byte for byte.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "ber_generator.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;
using testsupport::WriteFile;

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

class BerdecodeCliTest : public testing::Test {
 protected:
  // Runs berdecode with the arguments (already shell-quoted) and optional standard input.
  RunResult Run(const std::string& args, const std::string& input = "") {
    const fs::path in = m_folder.Root() / "stdin";
    WriteFile(in, input);
    return RunShell("'" + std::string(BERDECODE_PATH) + "' " + args + " <'" + in.string() + "'");
  }

  // Runs a shell command line that starts berdecode as `$B` and may end with its own redirection of standard output.
  RunResult RunShell(const std::string& commandLine, const std::string& stdoutRedirection = "") {
    const fs::path out = m_folder.Root() / "stdout";
    const fs::path err = m_folder.Root() / "stderr";
    const std::string redirection = stdoutRedirection.empty() ? " >'" + out.string() + "'" : stdoutRedirection;
    const std::string command =
        "B='" + std::string(BERDECODE_PATH) + "'; { " + commandLine + "; }" + redirection + " 2>'" + err.string() + "'";
    WriteFile(out, "");
    const int raw = std::system(command.c_str());
    RunResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
  }

  testsupport::TempFolder m_folder{"berdecode_cli"};
};

const fs::path kData = fs::path(TEST_DATA_DIR) / "ber";

TEST_F(BerdecodeCliTest, WorkedExampleFromFileAndFromStandardInput) {
  const std::string expected = ReadFile(kData / "worked_example.xml");
  ASSERT_FALSE(expected.empty());
  const RunResult fromFile = Run("'" + (kData / "worked_example.hex").string() + "'");
  EXPECT_EQ(fromFile.status, 0);
  EXPECT_EQ(fromFile.out, expected);
  EXPECT_EQ(fromFile.err, "");

  const RunResult fromStdin = Run("", ReadFile(kData / "worked_example.hex"));
  EXPECT_EQ(fromStdin.out, expected);
  EXPECT_EQ(Run("-", ReadFile(kData / "worked_example.hex")).out, expected);
}

TEST_F(BerdecodeCliTest, BinaryInputDecodesLikeItsHexDigits) {
  const std::string bytes("\x30\x0D\x02\x01\x05\x30\x80\x01\x01\xFF\x00\x00\x80\x01\x07", 15);
  WriteFile(m_folder.Root() / "pdu.der", bytes);
  const RunResult result = Run("--binary '" + (m_folder.Root() / "pdu.der").string() + "'");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, ReadFile(kData / "worked_example.xml"));
  // Raw bytes that happen to look like hex digits are not taken as text.
  EXPECT_NE(Run("-b", "0500").out.find("<INPUT_DATA_LENGTH>4</INPUT_DATA_LENGTH>"), std::string::npos);
}

TEST_F(BerdecodeCliTest, OutputFile) {
  const fs::path target = m_folder.Root() / "result.XML";
  const RunResult result = Run("-o '" + target.string() + "'", "020105");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  const std::string written = ReadFile(target);
  EXPECT_EQ(written.substr(0, 20), "<ASN1_BER_DECODER>\r\n");
  EXPECT_NE(written.find("dr=\"&#32;&#40;5&#41;\">05<"), std::string::npos);
  // Nothing but the document is left in the folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_folder.Root())) ++entries;
  EXPECT_EQ(entries, 4);  // stdin, stdout, stderr, result.XML
}

TEST_F(BerdecodeCliTest, UsageAndInputErrors) {
  struct Row {
    std::string args;
    int status;
    std::string errorPart;
  };
  const Row rows[] = {
      {"'" + (m_folder.Root() / "missing.hex").string() + "'", 2, "cannot open"},
      {"--frobnicate", 2, "unknown option '--frobnicate'"},
      {"-o", 2, "needs a file name"},
      {"a.hex b.hex", 2, "only one input file"},
      {"'" + m_folder.Root().string() + "'", 2, "cannot read"},
      {"-o '" + (m_folder.Root() / "no" / "such" / "dir.xml").string() + "'", 2, "cannot write"},
      {"--jobs 0", 2, "from 1 to 256, not '0'"},
      {"-j x", 2, "from 1 to 256, not 'x'"},
      {"--jobs=257", 2, "from 1 to 256, not '257'"},
      {"--jobs", 2, "needs a number of threads"},
      {"-j0", 2, "from 1 to 256, not '0'"},
      {"-jx", 2, "from 1 to 256, not 'x'"},
  };
  for (const Row& row : rows) {
    const RunResult result = Run(row.args, "020105");
    EXPECT_EQ(result.status, row.status) << row.args;
    EXPECT_NE(result.err.find(row.errorPart), std::string::npos) << row.args << ": " << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << "one line: " << result.err;
    EXPECT_EQ(result.out, "") << row.args;
  }
}

TEST_F(BerdecodeCliTest, Help) {
  for (const char* flag : {"-h", "--help"}) {
    const RunResult result = Run(flag);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out.rfind("Usage: berdecode [--binary | --auto] [--jobs N] [-o OUT] [FILE]\n", 0), 0u);
    EXPECT_NE(result.out.find("\n      --version "), std::string::npos) << "--version is not in the help";
  }
}

// One line with the project version, whatever else is on the command line.
TEST_F(BerdecodeCliTest, VersionPrintsTheProjectVersion) {
  const std::string expected = std::string("berdecode ") + TEST_PROJECT_VERSION + "\n";
  for (const char* args : {"--version", "--binary --version", "--version no_such_file.hex"}) {
    const RunResult result = Run(args, "020105");
    EXPECT_EQ(result.status, 0) << args;
    EXPECT_EQ(result.out, expected) << args;
    EXPECT_EQ(result.err, "") << args;
  }
}

// A record stream of `bytes` or a little more: generated records, each
// followed by one that carries a kilobyte, so that the document stays small
// enough to compare quickly.
std::string RecordStream(std::size_t bytes) {
  bertest::BerGenerator generator(17);
  std::string stream;
  for (unsigned k = 0; stream.size() < bytes; ++k) {
    stream += generator.WholeRecord(3);
    stream += std::string("\x30\x82\x04\x04\x04\x82\x04\x00", 8) + std::string(1024, static_cast<char>(k));
  }
  return stream;
}

TEST_F(BerdecodeCliTest, ThreadsFilesAndPipesGiveTheWholeInputDocument) {
  const std::string stream = RecordStream((std::size_t{4} << 20) + 4096);
  const fs::path file = m_folder.Root() / "records.ber";
  WriteFile(file, stream);
  const std::string expected = ber::DecodeBer(ber::BytesToHex(stream)).value();
  const std::string name = "'" + file.string() + "'";
  for (const std::string& commandLine :
       {"$B --binary --jobs=2 " + name, "cat " + name + " | $B -b -j 3", "$B -b -j2 " + name}) {
    const RunResult result = RunShell(commandLine);
    EXPECT_EQ(result.status, 0) << commandLine << ": " << result.err;
    EXPECT_TRUE(result.out == expected) << commandLine;
  }
}

TEST_F(BerdecodeCliTest, BytesFromAPipeInOneThread) {
  const std::string stream = RecordStream(std::size_t{1} << 18);
  const fs::path file = m_folder.Root() / "records.ber";
  WriteFile(file, stream);
  const RunResult result = RunShell("cat '" + file.string() + "' | $B --binary -j 1");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(result.out == ber::DecodeBer(ber::BytesToHex(stream)).value());
}

TEST_F(BerdecodeCliTest, HexTextFromAFileAndAPipe) {
  // An odd number of digits gets its leading 0 only once all of them are counted:
  // a file is read twice, a pipe is kept aside first.
  const std::string stream = RecordStream(std::size_t{1} << 18);
  for (const std::string first : {"", "3"}) {
    std::string text = first;
    for (std::size_t at = 0; at < stream.size(); at += 32) text += ber::BytesToHex(stream.substr(at, 32)) + "\n";
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
    const fs::path file = m_folder.Root() / "records.hex";
    WriteFile(file, text);
    const std::string expected = ber::DecodeBer(text).value();
    const std::string name = "'" + file.string() + "'";
    for (const std::string& commandLine : {"$B " + name, "$B - < " + name, "cat " + name + " | $B -j 2"}) {
      const RunResult result = RunShell(commandLine);
      EXPECT_EQ(result.status, 0) << commandLine << ": " << result.err;
      EXPECT_TRUE(result.out == expected) << commandLine << (first.empty() ? "" : ", odd digit count");
    }
  }
}

TEST_F(BerdecodeCliTest, InputOver4GiBIsRefusedBeforeAnythingIsWritten) {
  const fs::path file = m_folder.Root() / "huge.ber";
  WriteFile(file, "");
  fs::resize_file(file, std::uintmax_t{1} << 32);  // sparse: 4,294,967,296 bytes, one more than positions address
  const fs::path target = m_folder.Root() / "huge.xml";
  const RunResult result = Run("--binary -o '" + target.string() + "' '" + file.string() + "'");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("is longer than 4 GiB (4294967295 bytes)"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(fs::exists(target));
}

// --auto reads all of its input before it decodes: a file over the limit is refused
// from its size, before a byte of it is read into memory.
TEST_F(BerdecodeCliTest, AutoInputOver4GiBIsRefusedBeforeReading) {
  const fs::path file = m_folder.Root() / "huge.b64";
  WriteFile(file, "");
  fs::resize_file(file, std::uintmax_t{5} << 30);  // sparse: 5 GiB
  const fs::path target = m_folder.Root() / "huge.xml";
  // 1 GiB of address space: reading the file would fail for want of memory, with
  // another message. AddressSanitizer reserves more than that for itself.
#ifdef __SANITIZE_ADDRESS__
  const std::string limit;
#else
  const std::string limit = "ulimit -v 1048576; ";
#endif
  const RunResult result = RunShell(limit + "$B --auto -o '" + target.string() + "' '" + file.string() + "'");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("is longer than 4 GiB (4294967295 bytes)"), std::string::npos) << result.err;
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(BerdecodeCliTest, HelpSaysHowLargeTheDocumentCanGrow) {
  const RunResult result = Run("--help");
  EXPECT_NE(result.out.find("up to about 100 bytes of XML\nfor each byte"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("when the output cannot take it (a full disk or device)"), std::string::npos);
}

TEST_F(BerdecodeCliTest, UnwritableOutput) {
  const RunResult result = RunShell("$B --binary", " <'" + (kData / "worked_example.hex").string() + "' >/dev/full");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("cannot write standard output"), std::string::npos) << result.err;
}

}  // namespace
