// Module text into tokens: comments and blanks dropped, names with single hyphens,
// strings and the multi-character symbols kept whole, positions counted from 1.
#include "asn1/lexer.h"
#include "support/param_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One lexer case, named by `note` in gtest output.
struct LexRow {
  const char* note;
  std::string text;
  // Token texts joined by '|' (the end of the text left out).
  const char* tokens;
  // Line and column of the last token before the end.
  int line;
  int column;
};

// Lets gtest print a row as its note in place of its raw bytes.
std::ostream& operator<<(std::ostream& out, const LexRow& row) {
  return out << row.note;
}

class LexerTest : public testing::TestWithParam<LexRow> {};

// The last token must be EndOfText. All tokens before it are joined with '|' and compared with the
// row, and the position of the last real token is checked. Columns count bytes: in "A -- note --
// B", B lands at column 14, and in "A\xc2\xa0B" B is at 4 because each of the two bytes is a
// column.
TEST_P(LexerTest, SplitsTheText) {
  const LexRow& row = GetParam();
  const std::vector<asn1::Token> tokens = asn1::Tokenize(row.text);
  ASSERT_FALSE(tokens.empty());
  EXPECT_EQ(tokens.back().kind, asn1::TokenKind::EndOfText);
  std::string joined;
  // i + 1 < size leaves out the EndOfText token.
  for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (i > 0) joined += '|';
    joined += tokens[i].text;
  }
  EXPECT_EQ(joined, row.tokens);
  // At least one real token is needed so that tokens.size() - 2 names one.
  ASSERT_GE(tokens.size(), 2u);
  EXPECT_EQ(tokens[tokens.size() - 2].line, row.line);
  EXPECT_EQ(tokens[tokens.size() - 2].column, row.column);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LexerTest,
    testing::Values(LexRow{"line comment to the end of the line", "A -- note ::= x\nB", "A|B", 2, 1},
                    LexRow{"line comment closed by two hyphens", "A -- note -- B", "A|B", 1, 14},
                    LexRow{"nested block comment", "A /* x /* y */ z */ B", "A|B", 1, 21},
                    LexRow{"name with hyphens stops before a comment", "id-ce--x\nB", "id-ce|B", 2, 1},
                    LexRow{"name does not end in a hyphen", "a- 1", "a|-|1", 1, 4},
                    LexRow{"multi character symbols", "::= ... .. [[ ]] .&Type", "::=|...|..|[[|]]|.|&Type", 1, 19},
                    LexRow{"strings", "\"a\"\"b\" '0101'B 'FF'H", "\"a\"\"b\"|'0101'B|'FF'H", 1, 16},
                    LexRow{"crlf lines", "A\r\n  B\r\n", "A|B", 2, 3},
                    LexRow{"bytes above ascii are blanks",
                           "A\xc2\xa0"
                           "B",
                           "A|B", 1, 4},
                    LexRow{"range between numbers", "(0..255)", "(|0|..|255|)", 1, 8}),
    testsupport::NoteName());

// The unclosed string becomes one Invalid token starting at its quote, column 3. With A before it
// and EndOfText after it, that makes three tokens.
TEST(LexerTest, UnclosedStringIsInvalid) {
  const std::vector<asn1::Token> tokens = asn1::Tokenize("A \"open");
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[1].kind, asn1::TokenKind::Invalid);
  EXPECT_EQ(tokens[1].column, 3);
}

}  // namespace
