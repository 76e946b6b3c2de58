#include "result/result_saver.h"
#include "result/input_link.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace result::test {
namespace {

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
  EXPECT_EQ(SavedDocumentText("<ASN1_BER_DECODER>\r\n</ASN1_BER_DECODER>\r\n", true, ""),
            "<ASN1_BER_DECODER>\r\n" + InputDataLine("") + "\r\n</ASN1_BER_DECODER>\r\n");
}

using ResultSaverFileTest = DocumentTest;

TEST_F(ResultSaverFileTest, SavedDocumentOpensWithItsInputData) {
  const std::filesystem::path source = m_folder.Write("12345.XML", ExampleDocument());
  const std::filesystem::path target = m_folder.Path("saved.xml");
  ASSERT_EQ(SaveResultFile(source, target, true, "3003020105"), SaveStatus::Ok);
  std::string expected = ExampleDocument();
  expected.insert(expected.rfind("</ASN1_BER_DECODER>"), kInputLine + "\r\n");
  EXPECT_EQ(ReadFile(target), expected);

  m_document.emplace();
  ASSERT_EQ(Doc().LoadResult(target), LoadStatus::Ok);
  EXPECT_EQ(Doc().Tree().MessageCount(), 1u);
  EXPECT_EQ(MessageInputHex(Doc(), 1), "3003020105");

  // Saving the saved document again with the same input changes nothing.
  const std::filesystem::path again = m_folder.Path("again.xml");
  ASSERT_EQ(SaveResultFile(target, again, true, MessageInputHex(Doc(), 1)), SaveStatus::Ok);
  EXPECT_EQ(ReadFile(again), expected);

  ASSERT_EQ(SaveResultFile(source, again, false, "3003020105"), SaveStatus::Ok);
  EXPECT_EQ(ReadFile(again), ExampleDocument());

  EXPECT_EQ(SaveResultFile(m_folder.Path("missing.xml"), again, true, ""), SaveStatus::ReadFailed);
  EXPECT_EQ(SaveResultFile(source, m_folder.Path("no/such/folder/x.xml"), true, ""), SaveStatus::WriteFailed);
}

TEST(ResultSaverTest, SuggestsNameBeforeFirstPoint) {
  EXPECT_EQ(SuggestedSaveName("/tmp/app/12345.XML"), "12345.xml");
  EXPECT_EQ(SuggestedSaveName("/tmp/a.b.c"), "a.xml");
  EXPECT_EQ(SuggestedSaveName("/tmp/plain"), "plain.xml");
}

}  // namespace
}  // namespace result::test
