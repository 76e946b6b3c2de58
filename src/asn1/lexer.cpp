/*
 * Turns ASN.1 module text into tokens in one forward pass. Run alternates two steps:
 * SkipBlanksAndComments moves past white space, bytes above 0x7F and comments, then Scan picks a
 * token kind from the first byte and moves m_pos past the token, whose text is the slice between
 * the two positions. Line and column are taken before each scan, so they mark the token's first
 * byte. Only Advance counts lines; every other step moves m_pos by hand only across bytes that
 * cannot be '\n'.
 */
#include "asn1/lexer.h"

namespace asn1 {
namespace {

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsNameChar(char c) {
  return IsLetter(c) || IsDigit(c) || c == '-' || c == '_';
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : m_text(text) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    // Reserves room for about one token per six bytes; this only sizes the first allocation, and
    // the vector still grows past it.
    tokens.reserve(m_text.size() / 6 + 1);
    for (;;) {
      SkipBlanksAndComments();
      Token token;
      token.line = m_line;
      token.column = Column();
      // The EndOfText token takes the position just after the last blank or comment, so an error
      // found at the end of the file still points at a real line.
      if (m_pos >= m_text.size()) {
        token.kind = TokenKind::EndOfText;
        tokens.push_back(token);
        return tokens;
      }
      const std::size_t start = m_pos;
      token.kind = Scan();
      token.text = m_text.substr(start, m_pos - start);
      tokens.push_back(token);
    }
  }

 private:
  // Returns '\0' past the end, which matches none of the characters tested, so lookaheads such as
  // At(m_pos + 1) need no bounds check.
  char At(std::size_t pos) const { return pos < m_text.size() ? m_text[pos] : '\0'; }
  // Columns are 1-based byte offsets within the line, so a multi-byte UTF-8 character counts as
  // several columns.
  int Column() const { return static_cast<int>(m_pos - m_lineStart) + 1; }

  void Advance() {
    if (m_text[m_pos] == '\n') {
      ++m_line;
      m_lineStart = m_pos + 1;
    }
    ++m_pos;
  }

  void SkipBlanksAndComments() {
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos];
      const auto byte = static_cast<unsigned char>(c);
      // Bytes above ASCII are taken as blanks: module texts extracted from documents
      // carry non-breaking spaces and typographic marks outside their comments.
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || byte >= 0x80) {
        Advance();
      } else if (c == '-' && At(m_pos + 1) == '-') {
        SkipLineComment();
      } else if (c == '/' && At(m_pos + 1) == '*') {
        SkipBlockComment();
      } else {
        return;
      }
    }
  }

  // An ASN.1 line comment ends at the line end or at the next "--", whichever comes first: "-- a
  // -- INTEGER" leaves INTEGER as a token.
  void SkipLineComment() {
    m_pos += 2;
    while (m_pos < m_text.size()) {
      const char c = m_text[m_pos];
      // The line end is left unread so that the blank loop passes it through Advance and the line
      // count stays right.
      if (c == '\n' || c == '\r') return;
      if (c == '-' && At(m_pos + 1) == '-') {
        m_pos += 2;
        return;
      }
      ++m_pos;
    }
  }

  void SkipBlockComment() {
    int depth = 0;
    while (m_pos < m_text.size()) {
      if (m_text[m_pos] == '/' && At(m_pos + 1) == '*') {
        ++depth;
        m_pos += 2;
      } else if (m_text[m_pos] == '*' && At(m_pos + 1) == '/') {
        m_pos += 2;
        if (--depth == 0) return;
      } else {
        Advance();
      }
    }
  }

  TokenKind Scan() {
    const char c = m_text[m_pos];
    if (IsLetter(c)) {
      ScanName();
      return TokenKind::Name;
    }
    if (c == '&' && IsLetter(At(m_pos + 1))) {
      ++m_pos;
      ScanName();
      return TokenKind::Field;
    }
    if (IsDigit(c)) {
      while (IsDigit(At(m_pos))) ++m_pos;
      return TokenKind::Number;
    }
    if (c == '"') return ScanCString();
    if (c == '\'') return ScanQuoted();
    return ScanSymbol();
  }

  // A name may hold single hyphens but not end in one nor hold "--" (a comment).
  void ScanName() {
    while (IsNameChar(At(m_pos))) {
      // "id-ce" is read whole; in "x--" the name stops at x, and in "x- " the trailing hyphen is
      // left to become a '-' symbol.
      if (At(m_pos) == '-' && (At(m_pos + 1) == '-' || !IsNameChar(At(m_pos + 1)))) break;
      ++m_pos;
    }
  }

  // Inside a string a doubled quote stands for one quote and does not end it; line ends are
  // allowed and counted. A string left open yields one Invalid token running to the end of the
  // text.
  TokenKind ScanCString() {
    Advance();
    while (m_pos < m_text.size()) {
      if (m_text[m_pos] == '"') {
        if (At(m_pos + 1) != '"') {
          ++m_pos;
          return TokenKind::CString;
        }
        m_pos += 2;
        continue;
      }
      Advance();
    }
    return TokenKind::Invalid;
  }

  TokenKind ScanQuoted() {
    std::size_t end = m_pos + 1;
    while (end < m_text.size() && m_text[end] != '\'') ++end;
    // Only an upper-case B or H right after the closing quote makes a bit or hex string; otherwise
    // just the opening quote is consumed, as a one-byte Invalid token.
    if (end >= m_text.size() || (At(end + 1) != 'B' && At(end + 1) != 'H')) {
      ++m_pos;
      return TokenKind::Invalid;
    }
    const TokenKind kind = At(end + 1) == 'B' ? TokenKind::BString : TokenKind::HString;
    while (m_pos < end + 2) Advance();
    return kind;
  }

  TokenKind ScanSymbol() {
    const std::string_view rest = m_text.substr(m_pos);
    // Longer symbols are tried first, so "..." is never split into ".." and ".", and "::=" is
    // never read as ':' followed by ':='.
    for (std::string_view symbol : {"::=", "...", "..", "[[", "]]"}) {
      if (rest.starts_with(symbol)) {
        m_pos += symbol.size();
        return TokenKind::Symbol;
      }
    }
    const std::string_view singles = "{}()[],;.|^@!<>:-*&=+/";
    // An unknown byte is still consumed, as a one-byte Invalid token, so the Run loop always makes
    // progress.
    ++m_pos;
    return singles.find(rest[0]) == std::string_view::npos ? TokenKind::Invalid : TokenKind::Symbol;
  }

  std::string_view m_text;
  std::size_t m_pos = 0;
  std::size_t m_lineStart = 0;
  int m_line = 1;
};

}  // namespace

std::vector<Token> Tokenize(std::string_view text) {
  return Lexer(text).Run();
}

}  // namespace asn1
