/*
 * Checks that the streaming decoder writes the same document as DecodeBer does on the input's hex
 * digits. Streamed feeds its input block by block to a decoder that writes into a string sink,
 * then calls Finish. The target compares four such runs against the whole decode: one pass and
 * parallel, raw bytes and hex.
 */
#include "fuzz/decode_stream_target.h"

#include "fuzz/fuzz_check.h"

#include "ber/ber_decoder.h"
#include "ber/hex_text.h"
#include "ber/stream_decoder.h"

#include <optional>
#include <string>

namespace fuzz {
namespace {

class DocumentText : public ber::DocumentSink {
 public:
  bool Write(std::string_view chunk) override {
    text.append(chunk);
    return true;
  }
  std::string text;
};

// The document streamed from `input` (bytes, or hex digits two to a byte) in blocks of `block` characters.
std::string Streamed(std::string_view input, bool hex, std::size_t block, const ber::StreamOptions& options) {
  DocumentText sink;
  const auto decoder = ber::MakeStreamDecoder(sink, options);
  for (std::size_t at = 0; at < input.size(); at += block) {
    const std::string_view part = input.substr(at, block);
    FUZZ_REQUIRE(hex ? decoder->FeedHex(part) : decoder->FeedBytes(part));
  }
  FUZZ_REQUIRE(decoder->Finish());
  return sink.text;
}

}  // namespace

void RunDecodeStreamTarget(std::string_view input) {
  const std::string hex = ber::BytesToHex(input);
  const std::optional<std::string> whole = ber::DecodeBer(hex);
  FUZZ_REQUIRE(whole.has_value());

  // The last byte sets every size. For 200: blocks of 1 + 200 % 13 = 6 bytes, 2 + (200 >> 7) = 3
  // jobs, and pieces of 1 + 12 % 8 * 5 = 21 bytes.
  const unsigned pick = input.empty() ? 0 : static_cast<unsigned char>(input.back());
  const std::size_t blockBytes = 1 + pick % 13;
  ber::StreamOptions parallel;
  parallel.jobs = 2 + (pick >> 7);
  parallel.pieceBytes = 1 + (pick >> 4) % 8 * 5;
  parallel.parallelFromBytes = 0;

  FUZZ_REQUIRE(Streamed(input, false, blockBytes, {}) == *whole);
  // Odd blocks of hex digits split bytes between blocks.
  FUZZ_REQUIRE(Streamed(hex, true, 2 * blockBytes + 1, {}) == *whole);
  FUZZ_REQUIRE(Streamed(input, false, blockBytes, parallel) == *whole);
  // Blocks of 2 * 6 + 63 = 75 digits are odd too, so parallel runs also see a byte split between
  // blocks.
  FUZZ_REQUIRE(Streamed(hex, true, 2 * blockBytes + 63, parallel) == *whole);
}

}  // namespace fuzz
