// Opening files as users hold them from the input frame: DER, PEM, base64 and hex
// text decode at once; a result document opens as a result.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QToolButton>
#include <string>

#include "ber/ber_decoder.h"
#include "fake_frame_host.h"
#include "recording_services.h"
#include "support/temp_folder.h"
#include "ui/workbench/asn1_frame.h"
#include "ui/workbench/asn1_toolbar.h"
#include "viewlogic/workbench/ber_file.h"

namespace {

// The hex text of these five bytes is "3003020105", which every decoding test below expects as the
// recorded input.
const std::string kDer("\x30\x03\x02\x01\x05", 5);

class OpenBerFileTest : public ::testing::Test {
 protected:
  // frame takes host by reference, so host must stay declared before frame; Initialise runs once
  // here for every test.
  OpenBerFileTest() : frame(host) { frame.Initialise(); }

  QString Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir.path().toStdString() + "/" + name;
    testsupport::WriteFile(path, bytes);
    return QString::fromStdString(path);
  }

  QTemporaryDir dir;
  uitest::FakeFrameHost host;
  // These references into host.shell bind safely because they are declared after host is built.
  uitest::RecordingMessages& messages = host.shell.messages;
  uitest::ScriptedFileDialogs& fileDialogs = host.shell.fileDialogs;
  ui::TASN1_Frame frame;
};

TEST_F(OpenBerFileTest, EveryFormDecodesToTheSameDocumentWithItsInput) {
  const struct {
    const char* note;
    std::string bytes;
  } rows[] = {
      {"DER bytes", kDer},
      {"PEM with text around", "subject=x\n-----BEGIN CERTIFICATE-----\nMAMCAQU=\n-----END CERTIFICATE-----\n"},
      {"base64", "MAMCAQU=\r\n"},
      {"hex text as typed", "30 03 02 01 05\n"},
  };
  // A file is the user's choice: the typed-text limit does not apply.
  host.settings.maxPDULength = 2;
  for (const auto& row : rows) {
    // Cleared per row so the size check sees only this row's opening; progressRuns is not cleared
    // and reaches 4, one per row, by the end.
    host.decodedOpens.clear();
    ASSERT_TRUE(frame.OpenFile(Write("input.bin", row.bytes))) << row.note;
    ASSERT_EQ(host.decodedOpens.size(), 1u) << row.note;
    EXPECT_EQ(host.decodedOpens[0].inputHex, "3003020105") << row.note;
    EXPECT_EQ(testsupport::ReadFile(host.decodedOpens[0].resultFile), *ber::DecodeBer("3003020105")) << row.note;
    // The fake host's OpenDecodedResult stores the result path into the settings, so this checks
    // that the same path reached both.
    EXPECT_EQ(host.settings.resultFilePath, host.decodedOpens[0].resultFile) << row.note;
  }
  EXPECT_EQ(host.progressRuns, 4);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(OpenBerFileTest, ResultDocumentOpensAsAResult) {
  // The root is preceded by a UTF-8 byte order mark, an XML declaration and a comment, all of
  // which recognition must skip.
  const QString path =
      Write("saved.xml", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- kept -->\r\n" + *ber::DecodeBer("3003020105"));
  ASSERT_TRUE(frame.OpenFile(path));
  ASSERT_EQ(host.openCalls.size(), 1u);
  EXPECT_EQ(host.openCalls[0].resultFilePath, path.toStdString());
  // The test expects the mode to read OpenResult while the window opens, and Asn1 again once
  // OpenFile returns.
  EXPECT_EQ(host.openCalls[0].mode, platform::InputMode::OpenResult);
  EXPECT_EQ(host.settings.currentMode, platform::InputMode::Asn1);
  EXPECT_TRUE(host.decodedOpens.empty());
}

TEST_F(OpenBerFileTest, BrokenInputAndMissingFilesAreReportedAndOpenNothing) {
  const struct {
    const char* note;
    QString path;
  } rows[] = {
      {"PEM without END", Write("broken.pem", "-----BEGIN X-----\nMAMCAQU=\n")},
      {"empty file", Write("empty.der", "")},
      {"missing file", QString::fromStdString(dir.path().toStdString() + "/missing.der")},
      {"a folder", dir.path()},
  };
  for (const auto& row : rows) {
    // Cleared per row so that each case must show exactly one error message of its own.
    messages.shown.clear();
    EXPECT_FALSE(frame.OpenFile(row.path)) << row.note;
    ASSERT_EQ(messages.shown.size(), 1u) << row.note;
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Error) << row.note;
  }
  EXPECT_TRUE(host.decodedOpens.empty());
  EXPECT_TRUE(host.openCalls.empty());
}

TEST_F(OpenBerFileTest, ToolbarCommandAsksForAFileWithTheBerFilter) {
  EXPECT_EQ(frame.Toolbar()->OpenBer_TB->toolTip(), "Open BER File");
  fileDialogs.answers.push_back(Write("cert.der", kDer));
  frame.Toolbar()->OpenBer_TB->click();
  ASSERT_EQ(fileDialogs.requests.size(), 1u);
  EXPECT_EQ(fileDialogs.requests[0].filter.toStdString(), viewlogic::kBerFileFilter);
  EXPECT_EQ(host.decodedOpens.size(), 1u);

  // Cancelled: nothing opens.
  frame.Toolbar()->OpenBer_TB->click();
  EXPECT_EQ(host.decodedOpens.size(), 1u);
}

// Leading whitespace, lower case, attributes, a declaration and a comment may come before the
// root; a longer name, an unfinished declaration, raw bytes and empty text are all rejected.
TEST(ResultDocumentTextTest, RecognisesTheRootAfterWhatMayStandBeforeIt) {
  const struct {
    const char* text;
    bool result;
  } rows[] = {
      {"<ASN1_BER_DECODER>\r\n", true},
      {"  \r\n<asn1_ber_decoder attr=\"1\">", true},
      {"<?xml version=\"1.0\"?><!-- c --><ASN1_BER_DECODER/>", true},
      {"<ASN1_BER_DECODERX>", false},
      {"<OTHER>", false},
      {"<?xml version=\"1.0\"", false},
      {"0\x03\x02\x01\x05", false},
      {"", false},
  };
  for (const auto& row : rows) EXPECT_EQ(viewlogic::IsResultDocumentText(row.text), row.result) << row.text;
}

}  // namespace
