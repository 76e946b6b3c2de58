#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace asn1 {

enum class TokenKind {
  // A type, value, module or keyword name ("SEQUENCE", "id-ce", "GPRSRecord").
  Name,
  // A class field name with its ampersand ("&id", "&ArgumentType").
  Field,
  Number,
  // "text", 'bits'B, 'hex'H as written.
  CString,
  BString,
  HString,
  // Punctuation: "::=", "...", "..", "[[", "]]" and single characters.
  Symbol,
  // Bytes the notation has no use for (a stray '$', a '"' left open).
  Invalid,
  EndOfText,
};

struct Token {
  TokenKind kind = TokenKind::EndOfText;
  std::string_view text;
  int line = 1;
  int column = 1;
};

// Splits module text into tokens, dropping white space and comments ("--" to the end
// of the line or the next "--", "/* */" nested). The token texts point into `text`,
// which must outlive them. The list always ends with an EndOfText token.
std::vector<Token> Tokenize(std::string_view text);

}  // namespace asn1
