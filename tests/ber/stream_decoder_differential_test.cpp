// The streaming decode, in one pass and in parallel pieces, against the
// whole-input decode: the same document, byte for byte, however the input is
// cut into blocks and pieces.

#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "ber/stream_decoder.h"
#include "ber_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bertest::BerGenerator;

class StringSink : public ber::DocumentSink {
 public:
  bool Write(std::string_view chunk) override {
    text.append(chunk);
    ++writes;
    return true;
  }
  std::string text;
  int writes = 0;
};

// Refuses every chunk after the first `accepted`.
class RefusingSink : public ber::DocumentSink {
 public:
  explicit RefusingSink(int accepted) : m_accepted(accepted) {}
  bool Write(std::string_view) override { return m_accepted-- > 0; }

 private:
  int m_accepted;
};

// How a streaming decode is run: threads, piece size, and the blocks the input comes in.
struct StreamPlan {
  const char* note;
  unsigned jobs;
  std::size_t pieceBytes;
  std::size_t block;  // bytes, or hex digits (an odd count splits a byte's two digits)
  bool asHex;         // fed as lower-case hex digits instead of raw bytes
};

void PrintTo(const StreamPlan& plan, std::ostream* out) {
  *out << plan.note;
}

const StreamPlan kPlans[] = {
    {"one job, byte by byte", 1, 0, 1, false},
    {"one job, blocks of 7", 1, 0, 7, false},
    {"one job, blocks of 63 hex digits", 1, 0, 63, true},
    {"two jobs, pieces of 1, blocks of 5", 2, 1, 5, false},
    {"two jobs, pieces of 16, blocks of 3 hex digits", 2, 16, 3, true},
    {"three jobs, pieces of 48, blocks of 1000", 3, 48, 1000, false},
};

// Today's whole-input decode of the bytes' hex digits.
std::string WholeDocument(const std::string& bytes) {
  const std::optional<std::string> document = ber::DecodeBer(ber::BytesToHex(bytes));
  return document.value_or("(no document)");
}

std::string StreamDocument(const std::string& bytes, const StreamPlan& plan) {
  StringSink sink;
  ber::StreamOptions options;
  options.jobs = plan.jobs;
  options.pieceBytes = plan.pieceBytes;
  options.parallelFromBytes = 0;  // share out even the shortest input
  const auto decoder = ber::MakeStreamDecoder(sink, options);
  std::string hex = ber::BytesToHex(bytes);
  std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  const std::string_view input = plan.asHex ? std::string_view(hex) : std::string_view(bytes);
  for (std::size_t at = 0; at < input.size(); at += plan.block) {
    const std::string_view block = input.substr(at, plan.block);
    if (!(plan.asHex ? decoder->FeedHex(block) : decoder->FeedBytes(block))) return "(feed refused)";
  }
  if (!decoder->Finish()) return "(no document)";
  return sink.text;
}

// The whole-input document of lower-case hex is the one of upper case with the data in lower case.
std::string Expected(const std::string& bytes, bool asHex) {
  if (!asHex) return WholeDocument(bytes);
  std::string hex = ber::BytesToHex(bytes);
  std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  return ber::DecodeBer(hex).value_or("(no document)");
}

std::string Hex(std::string_view text) {
  const std::string hex = ber::CleanHex(text, true);
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(ber::HexDigitValue(hex[i]) << 4 | ber::HexDigitValue(hex[i + 1])));
  return bytes;
}

class StreamDecoderDifferentialTest : public testing::TestWithParam<StreamPlan> {};

TEST_P(StreamDecoderDifferentialTest, SeededInputsAndMutations) {
  const StreamPlan& plan = GetParam();
  BerGenerator generator(20261213);
  for (int round = 0; round < 400; ++round) {
    const std::string encoding = generator.Encoding(5);
    for (const std::string& bytes : {encoding, generator.Mutate(encoding), generator.RandomBytes()}) {
      ASSERT_EQ(StreamDocument(bytes, plan), Expected(bytes, plan.asHex)) << ber::BytesToHex(bytes);
    }
  }
}

TEST_P(StreamDecoderDifferentialTest, RecordStreamsWithBrokenRecords) {
  const StreamPlan& plan = GetParam();
  BerGenerator generator(7);
  for (int round = 0; round < 40; ++round) {
    // Records of up to a few hundred bytes, larger than most blocks and
    // pieces, some of them broken: the pieces after a broken one are decoded
    // in one pass until a piece ends where a record does.
    std::string stream;
    for (int record = 0; record < 30; ++record) {
      const std::string encoding = generator.WholeRecord(3);
      stream += record % 11 == 10 && round % 2 == 1 ? generator.Mutate(encoding) : encoding;
    }
    ASSERT_EQ(StreamDocument(stream, plan), Expected(stream, plan.asHex)) << ber::BytesToHex(stream);
  }
}

TEST_P(StreamDecoderDifferentialTest, HandPickedShapes) {
  const StreamPlan& plan = GetParam();
  const char* const shapes[] = {
      "",                                          // nothing at all
      "3080 3080 3080",                            // unterminated indefinite forms
      "020101 3080 020102 0000 0000 0000 020103",  // stray end-of-contents pairs between records
      "3005 3080 020105 0000 020106",              // definite parent ends inside an indefinite child
      "30 02 020105 020106 3003 020107",           // overrun: the next record is read as its tail
      "3003 020101 3003 0201",                     // truncated tail
      "3003 020101 3082 0100 AA",                  // content past the end
      "3003 020101 1F 81 80 80 80 80 00 01 00",    // high tag of six octets: the scan stops
      "3003 020101 1F 81 00 01 00 3000",           // high tag number 128
      "0480 010203 0000 0480 0102",                // indefinite primitive, closed, then not
      // Lone 00 octets inside indefinite primitive content, on either side of
      // every block edge: the search for the pair goes on where it stopped.
      "0480 00 01 00 02 0300 04 00 00 020101",
      "0480 0000 0480 00 0000 0480 0100 0000",  // empty, a lone 00, then 01 00 as content
      "3080 0480 AA 00 BB 00 0000 0000 3000",   // inside an indefinite construction
      "0480 01 00",                             // a pair never completed
      "3083 010000 020101",                     // three length octets
      "3081 00 020105",                         // long-form length 0
      "0000 0000 3080 0000",                    // 00 00 at top level is an item
      "3080 3003 020105 020106 0000 3000",      // a definite child overruns inside an indefinite parent
  };
  for (const char* shape : shapes) {
    const std::string bytes = Hex(shape);
    ASSERT_EQ(StreamDocument(bytes, plan), Expected(bytes, plan.asHex)) << shape;
  }
}

TEST_P(StreamDecoderDifferentialTest, RecordLargerThanBlocksAndPieces) {
  const StreamPlan& plan = GetParam();
  // 65,535 content bytes of INTEGERs between two small records.
  std::string record = Hex("30 82 FF FF");
  for (int k = 0; k < 0xFFFF / 3; ++k) record += Hex("02 01") + static_cast<char>(k & 0x7F);
  const std::string stream = Hex("020101") + record + Hex("3003 020102");
  ASSERT_EQ(StreamDocument(stream, plan), Expected(stream, plan.asHex));
}

TEST_P(StreamDecoderDifferentialTest, IndefiniteRecordsMuchLongerThanPieces) {
  const StreamPlan& plan = GetParam();
  // One that closes after 6,000 bytes between small records, then one that never
  // closes: the text the splitter reads into them goes to the one-pass decode
  // before their ends are known.
  std::string integers;
  for (int k = 0; k < 2000; ++k) integers += Hex("02 01") + static_cast<char>(k & 0x7F);
  const std::string stream = Hex("020101 3080") + integers + Hex("0000 3003 020102 020103 3080") + integers;
  ASSERT_EQ(StreamDocument(stream, plan), Expected(stream, plan.asHex));
}

INSTANTIATE_TEST_SUITE_P(Plans, StreamDecoderDifferentialTest, testing::ValuesIn(kPlans),
                         [](const testing::TestParamInfo<StreamPlan>& info) {
                           std::string name = info.param.note;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(StreamDecoderTest, OneCutAtEveryPosition) {
  BerGenerator generator(99);
  for (int round = 0; round < 20; ++round) {
    const std::string bytes = generator.Mutate(generator.Encoding(4) + generator.Encoding(4));
    const std::string expected = WholeDocument(bytes);
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      StringSink sink;
      const auto decoder = ber::MakeStreamDecoder(sink);
      ASSERT_TRUE(decoder->FeedBytes(std::string_view(bytes).substr(0, cut)));
      ASSERT_TRUE(decoder->FeedBytes(std::string_view(bytes).substr(cut)));
      ASSERT_TRUE(decoder->Finish());
      ASSERT_EQ(sink.text, expected) << "cut at " << cut << " of " << ber::BytesToHex(bytes);
    }
  }
}

TEST(StreamDecoderTest, HexTextThroughTheSinkIsTheWholeDocument) {
  // As typed: separators, lower case and an odd digit count, which gets a leading 0.
  const char* const texts[] = {"30 0d 02 01 05 30 80 01 01 ff 00 00 80 01 07", "300d0", "xyz", "3080\n0000\n3",
                               "0482 0100 AA"};
  for (const char* text : texts) {
    StringSink sink;
    ASSERT_TRUE(ber::DecodeBer(std::string(text), sink)) << text;
    EXPECT_EQ(sink.text, ber::DecodeBer(text).value()) << text;
  }
}

TEST(StreamDecoderTest, WritesEachRecordBeforeTheInputEnds) {
  std::string stream;
  while (stream.size() < 50000) stream += Hex("3006 020101 020102");
  StringSink sink;
  const auto decoder = ber::MakeStreamDecoder(sink);
  ASSERT_TRUE(decoder->FeedBytes(stream));
  // Everything but the closing block is out before the end of the input is known.
  EXPECT_NE(sink.text.find("</UNIVERSAL_CONSTRUCTED_SEQUENCE>\r\n", sink.text.size() - 64), std::string::npos);
  EXPECT_EQ(sink.text.find("<TESSALY_INFORMATION>"), std::string::npos);
  ASSERT_TRUE(decoder->Finish());
  EXPECT_EQ(sink.text, WholeDocument(stream));
  EXPECT_GT(sink.writes, 2);
}

TEST(StreamDecoderTest, RefusesInputLongerThanTheLimit) {
  for (const unsigned jobs : {1u, 2u}) {
    StringSink sink;
    ber::StreamOptions options;
    options.jobs = jobs;
    options.maxInputBytes = 6;
    const auto decoder = ber::MakeStreamDecoder(sink, options);
    EXPECT_TRUE(decoder->FeedHex("020101"));
    EXPECT_TRUE(decoder->FeedHex("020102"));
    EXPECT_FALSE(decoder->Oversized());
    EXPECT_FALSE(decoder->FeedHex("00")) << jobs;
    EXPECT_TRUE(decoder->Oversized());
    EXPECT_FALSE(decoder->Finish());
  }
  // Exactly the limit is accepted.
  StringSink sink;
  ber::StreamOptions options;
  options.maxInputBytes = 3;
  const auto decoder = ber::MakeStreamDecoder(sink, options);
  EXPECT_TRUE(decoder->FeedBytes(Hex("020101")));
  EXPECT_TRUE(decoder->Finish());
  EXPECT_EQ(sink.text, WholeDocument(Hex("020101")));
}

TEST(StreamDecoderTest, StopsWhenTheSinkRefuses) {
  BerGenerator generator(5);
  std::string stream;
  while (stream.size() < 100000) stream += generator.WholeRecord(3);
  for (const unsigned jobs : {1u, 2u}) {
    for (const int accepted : {0, 1, 3}) {
      RefusingSink sink(accepted);
      ber::StreamOptions options;
      options.jobs = jobs;
      options.pieceBytes = 1000;
      options.parallelFromBytes = 0;
      const auto decoder = ber::MakeStreamDecoder(sink, options);
      bool fed = true;
      for (std::size_t at = 0; at < stream.size() && fed; at += 4096)
        fed = decoder->FeedBytes(std::string_view(stream).substr(at, 4096));
      EXPECT_FALSE(fed && decoder->Finish()) << jobs << " jobs, " << accepted << " chunks accepted";
    }
  }
}

TEST(StreamDecoderTest, ParallelDecodeOfALongStream) {
  BerGenerator generator(11);
  std::string stream;
  int record = 0;
  while (stream.size() < (std::size_t{1} << 19)) {
    const std::string encoding = generator.WholeRecord(3);
    // Now and then a broken record, which the one-pass decode takes over.
    stream += ++record % 1000 == 0 ? generator.Mutate(encoding) : encoding;
  }
  const std::string expected = WholeDocument(stream);
  for (const unsigned jobs : {2u, 4u}) {
    StringSink sink;
    ber::StreamOptions options;
    options.jobs = jobs;
    options.pieceBytes = std::size_t{16} << 10;
    options.parallelFromBytes = 0;
    const auto decoder = ber::MakeStreamDecoder(sink, options);
    for (std::size_t at = 0; at < stream.size(); at += std::size_t{100} << 10)
      ASSERT_TRUE(decoder->FeedBytes(std::string_view(stream).substr(at, std::size_t{100} << 10)));
    ASSERT_TRUE(decoder->Finish());
    EXPECT_TRUE(sink.text == expected) << jobs << " jobs";
  }
}

// Every seed and regression of the decoder's fuzz target, as bytes and as typed text.
TEST(StreamDecoderTest, FuzzCorpus) {
  std::vector<fs::path> files;
  for (const char* folder : {"corpus/decode_ber", "regressions"}) {
    const fs::path root = fs::path(FUZZ_DIR) / folder;
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) files.push_back(entry.path());
    }
  }
  ASSERT_GT(files.size(), 20u);
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const StreamPlan& plan : kPlans) {
      ASSERT_EQ(StreamDocument(bytes, plan), Expected(bytes, plan.asHex)) << file << ", " << plan.note;
    }
    StringSink sink;
    ASSERT_TRUE(ber::DecodeBer(bytes, sink)) << file;
    ASSERT_EQ(sink.text, ber::DecodeBer(bytes).value()) << file << " as typed text";
  }
}

}  // namespace
