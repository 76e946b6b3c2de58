// The module text of a set read as plain text, to check the matcher's names against
// what the modules literally say, without the module reader.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace asn1test {

class ModuleText {
 public:
  // Reads every .asn and .asn1 file below a folder.
  explicit ModuleText(const std::string& folder);

  // The text of each assignment "name ::= ..." (up to the next assignment or END),
  // with comments removed; empty when the set assigns no such name.
  const std::vector<std::string>& Definitions(std::string_view name) const;

  // True when some definition of `typeName` holds `identifier` as a whole word.
  bool Defines(std::string_view typeName, std::string_view identifier) const;

 private:
  std::map<std::string, std::vector<std::string>, std::less<>> m_definitions;
};

// True when `word` occurs in `text` with no letter, digit or hyphen on either side.
bool HasWord(std::string_view text, std::string_view word);

}  // namespace asn1test
