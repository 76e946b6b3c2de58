/*
 * Loads one decoder document through the shared fixture and checks which statistics block
 * ReadStatistics picks for each message, and what it fills in. It then checks how
 * StatisticsDisplay turns those strings into dialog rows. The same DecoderStatistics object is
 * reused across calls, so a field that a later block lacks shows whether the earlier value is
 * kept.
 */
#include "result/statistics.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace result::test {
namespace {

using StatisticsTest = DocumentTest;

// M1 to M4 and tessaly_information_x are the top messages. The blocks between them are a full one,
// one with no DECODER_STATISTICS, and a lowercase one without ERROR_DESCRIPTION, and no block
// follows M4.
const char* const kBlocks =
    "<ASN1_BER_DECODER>"
    "<M1 pos=\"0.0\" lenpos=\"1\"><Deep pos=\"2.0\">00</Deep></M1>"
    "<TESSALY_INFORMATION><DECODER_STATISTICS><INPUT_DATA_LENGTH>100</INPUT_DATA_LENGTH>"
    "<ANALYZED_DATA_LENGTH>99</ANALYZED_DATA_LENGTH><ERROR_CODE>200</ERROR_CODE><ERROR_DESCRIPTION>OK</"
    "ERROR_DESCRIPTION>"
    "</DECODER_STATISTICS></TESSALY_INFORMATION>"
    "<M2 pos=\"3.0\"/>"
    "<tessaly_information_x/>"
    "<TESSALY_INFORMATION><other/></TESSALY_INFORMATION>"
    "<Wrap><M3 pos=\"4.0\"/></Wrap>"
    "<TESSALY_INFORMATION><decoder_statistics><input_data_length>7</input_data_length>"
    "<analyzed_data_length>9</analyzed_data_length><error_code>601</error_code></decoder_statistics></"
    "TESSALY_INFORMATION>"
    "<M4 pos=\"5.0\"/>"
    "</ASN1_BER_DECODER>";

TEST_F(StatisticsTest, UsesTheFirstBlockAfterTheMessageAndKeepsWhatItLacks) {
  ASSERT_EQ(Load(kBlocks, LoaderSettings{false, true, 500}), LoadStatus::Ok);
  const NodeTree& tree = Doc().Tree();
  ASSERT_EQ(tree.MessageCount(), 5u);  // tessaly_information_x is a message

  DecoderStatistics statistics;
  // Child(0, 0) is Deep inside M1, so TopMessageOf has to climb back to M1 for the first full
  // block to be found.
  const NodeId deep = tree.Child(0, 0);
  ASSERT_TRUE(ReadStatistics(Doc().Node(tree.TopMessageOf(deep)).element, statistics));
  EXPECT_EQ(statistics.inputLength, "100");
  EXPECT_EQ(statistics.analyzedLength, "99");
  EXPECT_EQ(statistics.errorCode, "200");
  EXPECT_EQ(statistics.errorDescription, "OK");

  // M2: the block without DECODER_STATISTICS is passed over; the description is kept.
  ASSERT_TRUE(ReadStatistics(Doc().Node(1).element, statistics));
  // The lowercase block is still taken, so lowercase tag names are matched as well.
  EXPECT_EQ(statistics.inputLength, "7");
  EXPECT_EQ(statistics.analyzedLength, "9");
  EXPECT_EQ(statistics.errorCode, "601");
  EXPECT_EQ(statistics.errorDescription, "OK");

  // M3 was unwrapped: the lookup starts from its wrapper.
  DecoderStatistics fresh;
  ASSERT_TRUE(ReadStatistics(Doc().Node(3).element, fresh));
  EXPECT_EQ(fresh.inputLength, "7");
  // The lowercase block has no ERROR_DESCRIPTION, so an object that starts empty keeps that field
  // empty.
  EXPECT_EQ(fresh.errorDescription, "");

  DecoderStatistics none;
  // No block follows M4, so the call fails and leaves the object as it was.
  EXPECT_FALSE(ReadStatistics(Doc().Node(4).element, none));
  EXPECT_EQ(none.inputLength, "");
}

TEST(StatisticsDisplayTest, FormatsTheDialogRows) {
  DecoderStatistics statistics{"100", "99", "200", "OK"};
  StatisticsRows rows = StatisticsDisplay(statistics, 7);
  EXPECT_EQ(rows.inputLength, "100 Bytes");
  EXPECT_EQ(rows.analyzedLength, "99 Bytes");
  EXPECT_EQ(rows.errorCode, "200");
  EXPECT_EQ(rows.errorDescription, "OK");
  // Under ten milliseconds the time reads "< 10 msec"; at 10 the number itself is shown.
  EXPECT_EQ(rows.decodingTime, "< 10 msec");
  EXPECT_EQ(StatisticsDisplay(statistics, 10).decodingTime, "10 msec");

  // An analysed length of 120 against 100 input bytes is capped at 100, and the cap is also
  // written back into the statistics that were passed in.
  statistics.analyzedLength = "120";
  rows = StatisticsDisplay(statistics, 0);
  EXPECT_EQ(rows.analyzedLength, "100 Bytes");
  EXPECT_EQ(statistics.analyzedLength, "100");

  statistics.analyzedLength = "many";
  // A value that is not a number passes through with only the unit added.
  EXPECT_EQ(StatisticsDisplay(statistics, 0).analyzedLength, "many Bytes");
}

}  // namespace
}  // namespace result::test
