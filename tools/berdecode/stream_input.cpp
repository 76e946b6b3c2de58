/*
 * Opens a file or standard input and hands its content to a ber::StreamDecoder in blocks of
 * kBlockBytes, either as raw bytes, as hex text cleaned of everything but digits, or gathered into
 * one string. Where fstat shows a regular file, its size is checked against the limit before
 * anything is read; otherwise the limit is checked as blocks arrive. ReadBlock is the one read
 * path for all three forms and sets the error text only on a stream error, so an empty error after
 * a read loop means the input simply ended. Open must succeed before any feed call, because those
 * calls use m_file without checking it.
 */
#include "stream_input.h"

#include "ber/hex_text.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// Large enough that reading costs little per byte, small enough to stay in cache.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Keeps only the hex digits of `text`, in place.
void KeepHexDigits(std::string& text) {
  // kept never passes the position being read, so each write lands on a character that has already
  // been looked at.
  std::size_t kept = 0;
  for (const char c : text) {
    if (ber::IsHexDigit(c)) text[kept++] = c;
  }
  text.resize(kept);
}

}  // namespace

StreamInput::~StreamInput() {
  // Standard input is left open because this object did not open it.
  if (m_file != nullptr && !m_fromStdin) std::fclose(m_file);
}

bool StreamInput::Open(const std::string& path, std::string& error) {
  m_fromStdin = path == "-";
  m_name = m_fromStdin ? std::string("standard input") : "'" + path + "'";
  m_file = m_fromStdin ? stdin : std::fopen(path.c_str(), "rb");
  if (m_file == nullptr) {
    error = "cannot open " + m_name + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool StreamInput::IsRegularFile(std::uint64_t& size) const {
  struct stat info {};
  if (::fstat(::fileno(m_file), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

bool StreamInput::ReadBlock(std::FILE* file, std::string& block, std::string& error) {
  // The string is grown to a full block so that fread has room, then shrunk to what arrived, so
  // the caller sees exactly the bytes read.
  block.resize(kBlockBytes);
  const std::size_t got = std::fread(block.data(), 1, block.size(), file);
  block.resize(got);
  if (got > 0) return true;
  // A zero count is either the end of input or a failure; only ferror tells them apart, and only a
  // failure leaves a text.
  if (std::ferror(file) != 0) error = "cannot read " + m_name + ": " + std::strerror(errno);
  return false;
}

StreamInput::Result StreamInput::FeedBytes(ber::StreamDecoder& decoder, std::uint64_t maxBytes, std::string& error) {
  std::uint64_t size = 0;
  // A regular file's length is known: refuse before anything is written.
  if (IsRegularFile(size) && size > maxBytes) return Result::TooLong;
  std::string block;
  while (ReadBlock(m_file, block, error)) {
    // Once the decoder refuses a block, reading stops and the rest of the input stays unread.
    if (!decoder.FeedBytes(block)) return Result::DecodeEnded;
  }
  return error.empty() ? Result::Fed : Result::ReadFailed;
}

StreamInput::Result StreamInput::FeedHexText(ber::StreamDecoder& decoder, std::uint64_t maxBytes, std::string& error) {
  std::uint64_t size = 0;
  std::unique_ptr<std::FILE, FileCloser> spool;
  std::FILE* source = m_file;
  off_t start = 0;
  if (IsRegularFile(size)) {
    start = ::ftello(m_file);  // standard input may have been read into already
  } else {
    spool.reset(std::tmpfile());
    if (!spool) {
      error = "cannot read " + m_name + ": no temporary file: " + std::strerror(errno);
      return Result::ReadFailed;
    }
    source = spool.get();
  }
  // First pass: count the digits (and keep them, when the input cannot be read again).
  std::uint64_t digits = 0;
  std::string block;
  while (ReadBlock(m_file, block, error)) {
    KeepHexDigits(block);
    digits += block.size();
    // The byte count rounds up because an odd count gets a leading '0': 5 digits make 3 bytes.
    // Checking during this first pass means the decoder receives nothing from an input that is too
    // long.
    if ((digits + 1) / 2 > maxBytes) return Result::TooLong;
    if (spool && std::fwrite(block.data(), 1, block.size(), spool.get()) != block.size()) {
      error = "cannot read " + m_name + ": temporary file: " + std::strerror(errno);
      return Result::ReadFailed;
    }
  }
  if (!error.empty()) return Result::ReadFailed;
  // The digits are read again from the start of the temporary file, or from where the regular file
  // stood before the first pass.
  if (::fseeko(source, spool ? 0 : start, SEEK_SET) != 0) {
    error = "cannot read " + m_name + ": " + std::strerror(errno);
    return Result::ReadFailed;
  }
  // A leading "0" evens the count: "abc" becomes "0abc", that is 0x0a 0xbc.
  if (digits % 2 != 0 && !decoder.FeedHex("0")) return Result::DecodeEnded;
  while (ReadBlock(source, block, error)) {
    // The temporary file already holds only digits, so only a re-read regular file needs cleaning
    // again.
    if (!spool) KeepHexDigits(block);
    if (!decoder.FeedHex(block)) return Result::DecodeEnded;
  }
  return error.empty() ? Result::Fed : Result::ReadFailed;
}

StreamInput::Result StreamInput::ReadAll(std::string& content, std::uint64_t maxBytes, std::string& error) {
  std::uint64_t size = 0;
  if (IsRegularFile(size)) {
    if (size > maxBytes) return Result::TooLong;
    content.reserve(static_cast<std::size_t>(size));  // one allocation
  }
  std::string block;
  while (ReadBlock(m_file, block, error)) {
    if (content.size() + block.size() > maxBytes) {
      // Swapping with an empty string releases the memory already gathered, not just the length.
      std::string().swap(content);
      return Result::TooLong;
    }
    content += block;
  }
  return error.empty() ? Result::Fed : Result::ReadFailed;
}
