/*
 * Turns a free-text row note into a gtest name: every character that is not an ASCII letter or
 * digit is dropped, and the first lowercase letter of each word is capitalised.
 */
#include "support/param_names.h"

namespace testsupport {

namespace {

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string NoteToName(std::string_view note) {
  std::string name;
  bool wordStart = true;
  for (char c : note) {
    if (!IsLetterOrDigit(c)) {
      wordStart = true;
      continue;
    }
    name += (wordStart && c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    wordStart = false;
  }
  return name;
}

}  // namespace testsupport
