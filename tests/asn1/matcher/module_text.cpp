/*
 * Reads ASN.1 module files as plain text, with "--" comments stripped, and cuts each file into
 * chunks, one per line that starts an assignment, kept under the assigned name. Definitions
 * returns those chunks. Defines looks for an identifier as a whole word after a chunk's "::=",
 * following bodies that only name another type. HasWord supplies the word-boundary test.
 */
#include "asn1/matcher/module_text.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace asn1test {
namespace {

// Hyphen and underscore count as word characters, so a search for "id" does not match inside
// "id-rules".
bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Drops "--" comments (to the end of the line or the next "--").
std::string WithoutComments(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inComment = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      inComment = false;
      out.push_back('\n');
      continue;
    }
    // The same "--" both opens and closes a comment, and ++i skips its second hyphen, so "a -- x
    // -- b" becomes "a  b". Newlines are always kept, so line starts survive for the assignment
    // regex.
    if (text.compare(i, 2, "--") == 0) {
      inComment = !inComment;
      ++i;
      continue;
    }
    if (!inComment) out.push_back(text[i]);
  }
  return out;
}

}  // namespace

bool HasWord(std::string_view text, std::string_view word) {
  // The search restarts one character after each hit, so every occurrence is tried until one has a
  // non-word character, or the text edge, on both sides.
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool before = at == 0 || !IsWordChar(text[at - 1]);
    const bool after = at + word.size() >= text.size() || !IsWordChar(text[at + word.size()]);
    if (before && after) return true;
  }
  return false;
}

ModuleText::ModuleText(const std::string& folder) {
  // An assignment starts a line: a name, maybe parameters, then "::=".
  const std::regex assignment(R"((^|\n)[ \t]*([A-Za-z][A-Za-z0-9-]*)[ \t]*(\{[^}\n]*\})?[ \t\n]*::=)");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".asn" && extension != ".asn1")) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream buffer;
    buffer << file.rdbuf();
    const std::string text = WithoutComments(buffer.str());
    std::vector<std::pair<std::string, std::size_t>> starts;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), assignment); it != std::sregex_iterator(); ++it)
      starts.emplace_back((*it)[2].str(), static_cast<std::size_t>(it->position(0)));
    for (std::size_t i = 0; i < starts.size(); ++i) {
      // A chunk runs from its match, leading newline included, to the next match or the end of the
      // file; the same name found in several files collects several chunks.
      const std::size_t end = i + 1 < starts.size() ? starts[i + 1].second : text.size();
      m_definitions[starts[i].first].push_back(text.substr(starts[i].second, end - starts[i].second));
    }
  }
}

const std::vector<std::string>& ModuleText::Definitions(std::string_view name) const {
  // The static empty vector lets an unknown name still return a reference, and the std::less<> map
  // lets find take a string_view.
  static const std::vector<std::string> kNone;
  auto found = m_definitions.find(name);
  return found == m_definitions.end() ? kNone : found->second;
}

bool ModuleText::Defines(std::string_view typeName, std::string_view identifier) const {
  // "GetRequest-PDU ::= [0] IMPLICIT PDU": the components are those of the type it names.
  static const std::regex reference(R"(^\s*(\[[^\]]*\]\s*)?((IMPLICIT|EXPLICIT)\s+)?([A-Z][A-Za-z0-9-]*)\s*$)");
  std::string name(typeName);
  // Each step checks every definition of the current name and follows the one whose whole body is
  // an optional tag, an optional IMPLICIT/EXPLICIT and a single type reference. The limit of 8
  // steps ends cycles such as A ::= B, B ::= A.
  for (int step = 0; step < 8; ++step) {
    std::string next;
    for (const std::string& definition : Definitions(name)) {
      // The identifier must stand after the "::=" of the assignment, not in its name.
      const std::size_t body = definition.find("::=");
      if (body == std::string::npos) continue;
      const std::string text = definition.substr(body + 3);
      if (HasWord(text, identifier)) return true;
      std::smatch match;
      if (std::regex_match(text, match, reference)) next = match[4].str();
    }
    if (next.empty()) return false;
    name = next;
  }
  return false;
}

}  // namespace asn1test
