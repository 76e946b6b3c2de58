/*
 * Checks the text helpers. FormatDataText keeps only hex digits, upper-cases them and ends every
 * line of 32 with a newline. The length check counts blanks and line breaks like any other
 * character.
 */
#include "viewlogic/workbench/data_text.h"

#include <gtest/gtest.h>

TEST(FormatDataTextTest, CleansUpperCasesAndCutsLinesOf32) {
  EXPECT_EQ(viewlogic::FormatDataText("30 0a 02 01 05"), "300A020105\n");
  const std::string digits33(33, 'a');
  EXPECT_EQ(viewlogic::FormatDataText(digits33), std::string(32, 'A') + "\nA\n");
  EXPECT_EQ(viewlogic::FormatDataText(" \r\n xyz"), "");
}

TEST(DataTextTest, GridNeedsAHexDigit) {
  EXPECT_FALSE(viewlogic::HasHexDigit("xyz \n"));
  EXPECT_TRUE(viewlogic::HasHexDigit("xyz 7"));
}

TEST(DataTextTest, LengthLimitCountsEveryCharacter) {
  // These cases put the cut at twice the limit: 4000 characters pass a limit of 2000, and 4001 do
  // not.
  EXPECT_FALSE(viewlogic::IsPduTooLong(std::string(4000, ' '), 2000));
  EXPECT_TRUE(viewlogic::IsPduTooLong(std::string(4001, '\n'), 2000));
  EXPECT_TRUE(viewlogic::IsPduTooLong("x", 0));
}
