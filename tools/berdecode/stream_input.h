#pragma once

#include "ber/stream_decoder.h"

#include <cstdint>
#include <cstdio>
#include <string>

// berdecode's input, handed to a streaming decoder block by block.
class StreamInput {
 public:
  enum class Result {
    Fed,          // all of it; the decoder is ready to finish
    ReadFailed,   // the error text says why
    TooLong,      // more bytes than the decoder accepts: nothing was written
    DecodeEnded,  // the decoder stopped taking input (see its Oversized)
  };

  StreamInput() = default;
  ~StreamInput();
  StreamInput(const StreamInput&) = delete;
  StreamInput& operator=(const StreamInput&) = delete;

  // Opens FILE, or standard input for "-"; false with an error text.
  bool Open(const std::string& path, std::string& error);

  // Raw bytes.
  Result FeedBytes(ber::StreamDecoder& decoder, std::uint64_t maxBytes, std::string& error);

  // Hex text as typed: only hex digits count, and an odd number of them gets
  // a leading '0'. That needs the count before the first digit is decoded:
  // a regular file is read twice, anything else is first kept, cleaned, in a
  // temporary file.
  Result FeedHexText(ber::StreamDecoder& decoder, std::uint64_t maxBytes, std::string& error);

  // The whole input, for forms that need all of it at once. More than maxBytes is
  // TooLong: refused before reading when the size is known (a regular file), else
  // once that much has been read, so that memory stays bounded (/dev/zero).
  Result ReadAll(std::string& content, std::uint64_t maxBytes, std::string& error);

  // "standard input" or the quoted file name, for messages.
  const std::string& Name() const { return m_name; }

 private:
  bool IsRegularFile(std::uint64_t& size) const;
  // Reads up to a block; false at the end of the input or on an error (then with a text).
  bool ReadBlock(std::FILE* file, std::string& block, std::string& error);

  std::FILE* m_file = nullptr;
  bool m_fromStdin = false;
  std::string m_name;
};
