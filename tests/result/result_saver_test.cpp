/*
 * Tests saving a result file together with the window's input data. SavedDocumentText rewrites the
 * document text in memory, SaveResultFile reads a source file, applies that rewrite and writes the
 * target, and SuggestedSaveName proposes a file name. The rewrite drops input-data sections that
 * stand alone on their lines and inserts one new section line before the first line holding only
 * the closing root tag. The file tests check that the saved file reloads with the same input, that
 * failures leave the target unchanged, and that line endings split between reads stay whole.
 */
#include "result/result_saver.h"
#include "result/input_link.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace result::test {
namespace {

// The single line the rewrite inserts for input 3003020105; the PID, SID and OFFSET fields are
// written as 0.
const std::string kInputLine =
    "<TessalyRequestInputData><TESSALY_ORDER><PDU><PID>0</PID><SID>0</SID><OFFSET>0</OFFSET>"
    "<MESSAGEBODY>3003020105</MESSAGEBODY></PDU></TESSALY_ORDER></TessalyRequestInputData>";

TEST(ResultSaverTest, InsertsInputLineBeforeFirstClosingRootLine) {
  const struct {
    std::string document;
    bool saveInput;
    std::string saved;
    const char* note;
  } rows[] = {
      {"<ASN1_BER_DECODER>\r\n<A/>\r\n</ASN1_BER_DECODER>\r\n", false,
       "<ASN1_BER_DECODER>\r\n<A/>\r\n</ASN1_BER_DECODER>\r\n", "saving off keeps the bytes"},
      {"<ASN1_BER_DECODER>\r\n<A/>\r\n</ASN1_BER_DECODER>\r\n", true,
       "<ASN1_BER_DECODER>\r\n<A/>\r\n" + kInputLine + "\r\n</ASN1_BER_DECODER>\r\n", "decoder document"},
      {"<asn1_ber_decoder>\n<A/>\n</Asn1_Ber_Decoder>\n</ASN1_BER_DECODER>\n", true,
       "<asn1_ber_decoder>\n<A/>\n" + kInputLine + "\n</Asn1_Ber_Decoder>\n</ASN1_BER_DECODER>\n",
       "any letter case, first such line, LF ends kept"},
      {"<ASN1_BER_DECODER>\r\n<A/>\r\n</ASN1_BER_DECODER>", true,
       "<ASN1_BER_DECODER>\r\n<A/>\r\n" + kInputLine + "\r\n</ASN1_BER_DECODER>", "no newline at the end stays so"},
      {"<ASN1_BER_DECODER><A/></ASN1_BER_DECODER>\r\n", true, "<ASN1_BER_DECODER><A/></ASN1_BER_DECODER>\r\n",
       "closing tag not on a line of its own"},
      {"<ASN1_BER_DECODER>\r\n <A/>\r\n </ASN1_BER_DECODER>\r\n", true,
       "<ASN1_BER_DECODER>\r\n <A/>\r\n </ASN1_BER_DECODER>\r\n", "other characters on the line"},
      {"<ASN1_BER_DECODER>\r<A/>\r</ASN1_BER_DECODER>\r", true,
       "<ASN1_BER_DECODER>\r<A/>\r" + kInputLine + "\r</ASN1_BER_DECODER>\r", "CR ends"},
  };
  // The closing line must hold only the closing tag, in any letter case; the first such line wins.
  // Indentation, or other tags on the same line, means nothing is inserted. The CR and LF rows
  // show the inserted line taking the document's own line ending.
  for (const auto& row : rows)
    EXPECT_EQ(SavedDocumentText(row.document, row.saveInput, "3003020105"), row.saved) << row.note;
}

TEST(ResultSaverTest, ReplacesInputSectionsOnLinesOfTheirOwn) {
  const std::string old = InputDataLine("FFFF");
  const std::string document =
      "<ASN1_BER_DECODER>\r\n<A/>\r\n" + old + "\r\n  " + old + "  \r\n<X/>" + old + "\r\n</ASN1_BER_DECODER>\r\n";
  EXPECT_EQ(SavedDocumentText(document, true, "3003020105"),
            "<ASN1_BER_DECODER>\r\n<A/>\r\n<X/>" + old + "\r\n" + kInputLine + "\r\n</ASN1_BER_DECODER>\r\n");
  // Without input of its own the window keeps the section the document has.
  EXPECT_EQ(SavedDocumentText(document, true, ""), document);
  // An empty input never writes a section.
  EXPECT_EQ(SavedDocumentText("<ASN1_BER_DECODER>\r\n</ASN1_BER_DECODER>\r\n", true, ""),
            "<ASN1_BER_DECODER>\r\n</ASN1_BER_DECODER>\r\n");
}

using ResultSaverFileTest = DocumentTest;

TEST_F(ResultSaverFileTest, SavedDocumentOpensWithItsInputData) {
  const std::filesystem::path source = m_folder.Write("12345.XML", ExampleDocument());
  const std::filesystem::path target = m_folder.Path("saved.xml");
  // Compared with a default-constructed SaveOutcome, which these tests treat as a plain success
  // with nothing reported.
  ASSERT_EQ(SaveResultFile(source, target, true, "3003020105"), SaveOutcome{});
  std::string expected = ExampleDocument();
  // The example's closing tag starts its last line, so rfind puts the new line directly before it.
  expected.insert(expected.rfind("</ASN1_BER_DECODER>"), kInputLine + "\r\n");
  EXPECT_EQ(ReadFile(target), expected);

  m_document.emplace();
  // Reloading the saved file reads the inserted section back as message 1's input.
  ASSERT_EQ(Doc().LoadResult(target), LoadStatus::Ok);
  EXPECT_EQ(Doc().Tree().MessageCount(), 1u);
  EXPECT_EQ(MessageInputHex(Doc(), 1), "3003020105");

  // Saving the saved document again with the same input changes nothing.
  const std::filesystem::path again = m_folder.Path("again.xml");
  // The old section is removed and an identical one inserted, so the output equals the first save.
  ASSERT_EQ(SaveResultFile(target, again, true, MessageInputHex(Doc(), 1)), SaveOutcome{});
  EXPECT_EQ(ReadFile(again), expected);

  // With saving off, the target is overwritten with the source bytes unchanged.
  ASSERT_EQ(SaveResultFile(source, again, false, "3003020105"), SaveOutcome{});
  EXPECT_EQ(ReadFile(again), ExampleDocument());
}

TEST_F(ResultSaverFileTest, FailuresLeaveTheTargetAsItWas) {
  const std::filesystem::path source = m_folder.Write("12345.XML", ExampleDocument());
  const std::filesystem::path target = m_folder.Write("kept.xml", "kept");
  // Sources that cannot be read, a missing file or the folder itself, give ReadFailed and leave
  // the target untouched.
  EXPECT_EQ(SaveResultFile(m_folder.Path("missing.xml"), target, true, "00").status, SaveStatus::ReadFailed);
  EXPECT_EQ(SaveResultFile(m_folder.Path(""), target, false, "").status, SaveStatus::ReadFailed);
  EXPECT_EQ(ReadFile(target), "kept");
  EXPECT_EQ(SaveResultFile(source, m_folder.Path("no/such/folder/x.xml"), true, "00").status, SaveStatus::WriteFailed);
  EXPECT_EQ(SaveResultFile(source, m_folder.Path(""), true, "00").status, SaveStatus::WriteFailed);
  // Only the source and kept.xml remain in the folder, so failed writes leave no extra files
  // behind.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(m_folder.Path("")), std::filesystem::directory_iterator()), 2);
}

TEST_F(ResultSaverFileTest, SavingOntoTheSourceItselfKeepsEveryLine) {
  // A result opened from the temporary folder is its own temporary file.
  const std::filesystem::path source = m_folder.Write("12345.xml", ExampleDocument());
  // Source and target are the same path, yet every line must survive, so the source has to be
  // fully read before the target is written.
  ASSERT_EQ(SaveResultFile(source, source, true, "3003020105"), SaveOutcome{});
  std::string expected = ExampleDocument();
  expected.insert(expected.rfind("</ASN1_BER_DECODER>"), kInputLine + "\r\n");
  EXPECT_EQ(ReadFile(source), expected);
}

TEST_F(ResultSaverFileTest, MissingClosingLineIsReportedAndTheDocumentSavedAsItIs) {
  // The closing tag is indented, so no line qualifies. The save still succeeds, writes the
  // document unchanged and sets closingLineMissing.
  const std::string document = "<ASN1_BER_DECODER>\r\n<A/>\r\n </ASN1_BER_DECODER>\r\n";
  const std::filesystem::path source = m_folder.Write("open.xml", document);
  const std::filesystem::path target = m_folder.Path("saved.xml");
  const SaveOutcome outcome = SaveResultFile(source, target, true, "3003020105");
  EXPECT_EQ(outcome.status, SaveStatus::Ok);
  EXPECT_TRUE(outcome.closingLineMissing);
  EXPECT_EQ(ReadFile(target), document);
  // Without input to add nothing is missing.
  EXPECT_FALSE(SaveResultFile(source, target, true, "").closingLineMissing);
  EXPECT_FALSE(SaveResultFile(source, target, false, "3003020105").closingLineMissing);
}

TEST_F(ResultSaverFileTest, LineEndsSplitAcrossReadChunksStayWhole) {
  // Reads go in 1 MiB pieces; put a CR LF and a lone CR on either side of a boundary.
  for (const std::size_t crAt : {std::size_t{(1u << 20) - 1}, std::size_t{(1u << 20)}, std::size_t{(2u << 20) - 1}}) {
    const std::string head = "<ASN1_BER_DECODER>\r\n";
    std::string document = head + std::string(crAt - head.size(), 'a') + "\r\n<B/>\r" + "</ASN1_BER_DECODER>\r\n";
    const std::filesystem::path source = m_folder.Write("big.xml", document);
    const std::filesystem::path target = m_folder.Path("big-saved.xml");
    ASSERT_EQ(SaveResultFile(source, target, true, "3003020105"), SaveOutcome{});
    std::string expected = document;
    // The inserted line ends like the closing line.
    expected.insert(expected.rfind("</ASN1_BER_DECODER>"), kInputLine + "\r\n");
    EXPECT_EQ(ReadFile(target), expected) << "CR at " << crAt;
  }
}

TEST(ResultSaverTest, SuggestsNameBeforeFirstPoint) {
  // The name is cut at the first point in the file name and .xml is added in lower case, so a.b.c
  // gives a.xml.
  EXPECT_EQ(SuggestedSaveName("/tmp/app/12345.XML"), "12345.xml");
  EXPECT_EQ(SuggestedSaveName("/tmp/a.b.c"), "a.xml");
  EXPECT_EQ(SuggestedSaveName("/tmp/plain"), "plain.xml");
}

}  // namespace
}  // namespace result::test
