/*
 * Builds the XML text the tests feed to the loader, in the decoder's layout with CR LF after every
 * line. The DocumentTest fixture writes that text to a temporary file and loads it.
 */
#include "test_files.h"

namespace result::test {

std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string DecoderDocument(std::initializer_list<std::string_view> items, int inputLength, int analyzedLength) {
  // The closing block always carries error code 200 and description OK; only the two lengths vary.
  std::string text = "<ASN1_BER_DECODER>\r\n";
  for (std::string_view line : items) {
    text += line;
    text += "\r\n";
  }
  text += CrLfLines({"<TESSALY_INFORMATION>", "<DECODER_STATISTICS>",
                     "<INPUT_DATA_LENGTH>" + std::to_string(inputLength) + "</INPUT_DATA_LENGTH>",
                     "<ANALYZED_DATA_LENGTH>" + std::to_string(analyzedLength) + "</ANALYZED_DATA_LENGTH>",
                     "<ERROR_CODE>200</ERROR_CODE>", "<ERROR_DESCRIPTION>OK</ERROR_DESCRIPTION>",
                     "</DECODER_STATISTICS>", "</TESSALY_INFORMATION>", "</ASN1_BER_DECODER>"});
  return text;
}

std::string ExampleDocument() {
  return DecoderDocument(
      {R"(<UNIVERSAL_CONSTRUCTED_SEQUENCE pos="0.0" datlen="3" lenpos="1" datpos="2">)",
       R"(<UNIVERSAL_PRIMITIVE_INTEGER pos="2.0" datlen="1" lenpos="3" datpos="4" dr="&#32;&#40;5&#41;">05</UNIVERSAL_PRIMITIVE_INTEGER>)",
       "</UNIVERSAL_CONSTRUCTED_SEQUENCE>"},
      5, 5);
}

// Level i gets pos 2i.0, lenpos 2i+1 and datpos 2i+2, so two levels give 0.0/1/2 and then 2.0/3/4.
// All closing tags follow all opening ones.
std::string NestedSequences(int levels) {
  std::string xml = "<ASN1_BER_DECODER>\r\n";
  for (int i = 0; i < levels; ++i) {
    xml += "<UNIVERSAL_CONSTRUCTED_SEQUENCE pos=\"" + std::to_string(2 * i) + ".0\" datlen=\"0\" lenpos=\"" +
           std::to_string(2 * i + 1) + "\" datpos=\"" + std::to_string(2 * i + 2) + "\">\r\n";
  }
  for (int i = 0; i < levels; ++i) xml += "</UNIVERSAL_CONSTRUCTED_SEQUENCE>\r\n";
  return xml + "</ASN1_BER_DECODER>\r\n";
}

LoadStatus DocumentTest::Load(std::string_view xml, LoaderSettings settings) {
  // Each call replaces the previous document and rewrites the same doc.xml, so Doc() shows only
  // the last load.
  m_document.emplace(settings);
  return m_document->LoadResult(m_folder.Write("doc.xml", xml));
}

}  // namespace result::test
