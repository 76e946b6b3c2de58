#include "result/result_saver.h"

#include "result/xml_text.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace result {

namespace {

struct Line {
  std::string_view text;  // without its end
  std::string_view end;   // "\r\n", "\n", "\r" or empty for a last line without one
};

// Splits at CR LF, LF and lone CR, keeping each line's own end.
std::vector<Line> SplitLines(std::string_view document) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < document.size()) {
    const std::size_t stop = document.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) {
      lines.push_back({document.substr(start), {}});
      break;
    }
    const std::size_t endLength =
        (document[stop] == '\r' && stop + 1 < document.size() && document[stop + 1] == '\n') ? 2 : 1;
    lines.push_back({document.substr(start, stop - start), document.substr(stop, endLength)});
    start = stop + endLength;
  }
  return lines;
}

bool IsWholeLineSection(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  const std::size_t last = line.find_last_not_of(" \t");
  if (first == std::string_view::npos) return false;
  line = line.substr(first, last - first + 1);
  constexpr std::string_view kOpen = "<TESSALYREQUESTINPUTDATA";
  constexpr std::string_view kClose = "</TESSALYREQUESTINPUTDATA>";
  return line.size() >= kOpen.size() + kClose.size() && EqualsIgnoreCase(line.substr(0, kOpen.size()), kOpen) &&
         (line[kOpen.size()] == '>' || line[kOpen.size()] == ' ') &&
         EqualsIgnoreCase(line.substr(line.size() - kClose.size()), kClose);
}

}  // namespace

std::string InputDataLine(std::string_view inputHex) {
  std::string line =
      "<TessalyRequestInputData><TESSALY_ORDER><PDU><PID>0</PID><SID>0</SID><OFFSET>0</OFFSET><MESSAGEBODY>";
  line += inputHex;
  line += "</MESSAGEBODY></PDU></TESSALY_ORDER></TessalyRequestInputData>";
  return line;
}

std::string SavedDocumentText(std::string_view document, bool saveInput, std::string_view inputHex) {
  if (!saveInput) return std::string(document);
  const std::vector<Line> lines = SplitLines(document);
  std::size_t closing = lines.size();
  bool hasSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (closing == lines.size() && EqualsIgnoreCase(lines[i].text, "</ASN1_BER_DECODER>")) closing = i;
    if (ContainsIgnoreCase(lines[i].text, "<TESSALYREQUESTINPUTDATA")) hasSection = true;
  }
  if (closing == lines.size() || (inputHex.empty() && hasSection)) return std::string(document);

  std::string saved;
  saved.reserve(document.size() + inputHex.size() + 160);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == closing) {
      saved += InputDataLine(inputHex);
      saved += lines[i].end.empty() ? std::string_view("\r\n") : lines[i].end;
    }
    if (IsWholeLineSection(lines[i].text)) continue;
    saved += lines[i].text;
    saved += lines[i].end;
  }
  return saved;
}

SaveStatus SaveResultFile(const std::filesystem::path& source, const std::filesystem::path& target, bool saveInput,
                          std::string_view inputHex) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return SaveStatus::ReadFailed;
  const std::string document{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return SaveStatus::ReadFailed;

  const std::string saved = SavedDocumentText(document, saveInput, inputHex);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) return SaveStatus::WriteFailed;
  out.write(saved.data(), static_cast<std::streamsize>(saved.size()));
  out.close();
  return out ? SaveStatus::Ok : SaveStatus::WriteFailed;
}

std::string SuggestedSaveName(const std::filesystem::path& resultFile) {
  const std::string name = resultFile.filename().string();
  return name.substr(0, name.find('.')) + ".xml";
}

}  // namespace result
