#pragma once

#include "ber/document_writer.h"
#include "ber/tlv_scanner.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace ber {

// How a streaming decode divides its work; the defaults suit berdecode.
struct StreamOptions {
  // Threads that decode pieces of the input side by side; 1 decodes the
  // input in one pass as it arrives.
  unsigned jobs = 1;
  // Bytes of input a thread takes at a time; a piece ends where a record ends.
  std::size_t pieceBytes = std::size_t{128} << 10;
  // Inputs shorter than this are decoded in one pass whatever `jobs` says:
  // the threads would not pay for themselves.
  std::size_t parallelFromBytes = std::size_t{4} << 20;
  // Longest input accepted; more is refused (positions are 32-bit).
  std::uint64_t maxInputBytes = kMaxInputBytes;
};

// Decodes an input handed over in blocks of any size into the decoder
// document, writing each run of items to the sink once nothing that follows
// can change it. Memory grows with the largest such run (in a record stream,
// the largest record), not with the input. The document is the one DecodeBer
// gives for the whole input.
class StreamDecoder {
 public:
  virtual ~StreamDecoder() = default;

  // The next cleaned hex digits. Blocks may hold an odd number of digits;
  // all of them together must be even, as CleanHex with makeEven leaves them.
  // False when the decode cannot go on: the sink refused the document, memory
  // ran out, or the input grew past the longest accepted (see Oversized).
  virtual bool FeedHex(std::string_view hex) = 0;
  // The next raw bytes, decoded as their upper-case hex digits. A decoder of
  // more than one job takes blocks of one kind only: bytes or hex digits.
  virtual bool FeedBytes(std::string_view bytes) = 0;
  // End of input: writes what is left and the statistics. False when no
  // complete document was written.
  virtual bool Finish() = 0;
  // True once more bytes were fed than the options accept.
  virtual bool Oversized() const = 0;
};

std::unique_ptr<StreamDecoder> MakeStreamDecoder(DocumentSink& sink, const StreamOptions& options = {});

}  // namespace ber
