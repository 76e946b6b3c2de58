#include "ber/document_writer.h"

#include "ber/escaped_value.h"
#include "ber/tag_names.h"

#include <array>
#include <charconv>
#include <cstring>
#include <new>

namespace ber {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::size_t kChunkSize = std::size_t{1} << 20;

void AppendNumber(std::string& out, std::uint32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// The tags are put together in a local buffer and appended in one piece: a
// start tag without its value is at most a name of 37 characters, four
// numbers of 10 and 45 characters around them.
constexpr std::size_t kTagRoom = 160;

char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

constexpr std::array<char, 200> MakeDigitPairs() {
  std::array<char, 200> pairs{};
  for (unsigned k = 0; k < 100; ++k) {
    pairs[2 * k] = static_cast<char>('0' + k / 10);
    pairs[2 * k + 1] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}
constexpr std::array<char, 200> kDigitPairs = MakeDigitPairs();

// Positions and lengths are written four times an element: inline, two digits a step.
inline char* PutNumber(char* at, std::uint32_t value) {
  unsigned length = 1;
  for (std::uint32_t bound = 10; length < 10 && value >= bound; bound *= 10) ++length;
  char* next = at + length;
  while (value >= 100) {
    const std::uint32_t pair = value % 100;
    value /= 100;
    next -= 2;
    std::memcpy(next, &kDigitPairs[2 * pair], 2);
  }
  if (value >= 10) {
    std::memcpy(next - 2, &kDigitPairs[2 * value], 2);
  } else {
    next[-1] = static_cast<char>('0' + value);
  }
  return at + length;
}

void AppendStartTag(std::string& out, const OutputList& item, std::string& scratch) {
  char tag[kTagRoom];
  char* at = tag;
  *at++ = '<';
  at = Put(at, ElementName(item.tagClass, item.type, item.number, scratch));
  at = Put(at, " pos=\"");
  at = PutNumber(at, item.pclass);
  at = Put(at, ".0\" datlen=\"");
  at = PutNumber(at, item.length);
  at = Put(at, "\" lenpos=\"");
  at = PutNumber(at, item.plength);
  at = Put(at, "\" datpos=\"");
  at = PutNumber(at, item.pdata);
  *at++ = '"';
  if (item.tagClass == 0 && item.type == 0) {
    constexpr std::string_view kValue = " dr=\"";
    at = Put(at, kValue);
    out.append(tag, static_cast<std::size_t>(at - tag));
    if (AppendEscapedValue(out, item.number, item.data)) {
      out.append("\">");
    } else {
      out.resize(out.size() - kValue.size());
      out.push_back('>');
    }
    return;
  }
  *at++ = '>';
  out.append(tag, static_cast<std::size_t>(at - tag));
}

void AppendEndTag(std::string& out, const OutputList& item, std::string& scratch) {
  char tag[kTagRoom];
  char* at = Put(tag, "</");
  at = Put(at, ElementName(item.tagClass, item.type, item.number, scratch));
  at = Put(at, ">\r\n");
  out.append(tag, static_cast<std::size_t>(at - tag));
}

void AppendClosingBlock(std::string& out, std::uint32_t inputLength, std::uint32_t analysedLength,
                        const DecodeStatus& status) {
  out += "<TESSALY_INFORMATION>\r\n<DECODER_STATISTICS>\r\n<INPUT_DATA_LENGTH>";
  AppendNumber(out, inputLength);
  out += "</INPUT_DATA_LENGTH>\r\n<ANALYZED_DATA_LENGTH>";
  AppendNumber(out, analysedLength);
  out += "</ANALYZED_DATA_LENGTH>\r\n<ERROR_CODE>";
  out += status.code;
  out += "</ERROR_CODE>\r\n<ERROR_DESCRIPTION>";
  out += status.description;
  out += "</ERROR_DESCRIPTION>\r\n</DECODER_STATISTICS>\r\n</TESSALY_INFORMATION>\r\n";
}

// Hands `out` to the sink once it has grown past a chunk, or always with `force`.
bool Flush(std::string& out, DocumentSink* sink, bool force) {
  if (sink == nullptr || (!force && out.size() < kChunkSize)) return true;
  const bool taken = sink->Write(out);
  out.clear();
  return taken;
}

// Writes into `out`; with a sink, hands `out` over whenever it grows past a chunk.
bool WriteDocument(std::span<const OutputList> items, std::uint32_t inputLength, std::uint32_t analysedLength,
                   const DecodeStatus& status, std::string& out, DocumentSink* sink) {
  AppendDocumentStart(out);
  if (!AppendElements(out, items, sink)) return false;
  AppendDocumentEnd(out, inputLength, analysedLength, status);
  return Flush(out, sink, true);
}

}  // namespace

void AppendDocumentStart(std::string& out) {
  out += "<ASN1_BER_DECODER>\r\n";
}

bool AppendElements(std::string& out, std::span<const OutputList> items, DocumentSink* sink) {
  // Indices of the constructed items whose end tags are still to be written.
  std::vector<std::size_t> open;
  std::string scratch;  // names beyond the table of low tag numbers
  for (const OutputList& item : items) {
    if (item.IsEndOfContents()) continue;
    while (open.size() > static_cast<std::size_t>(std::max(item.level, 0))) {
      AppendEndTag(out, items[open.back()], scratch);
      open.pop_back();
    }
    AppendStartTag(out, item, scratch);
    if (item.type == 0) {
      out += item.data;
      AppendEndTag(out, item, scratch);
    } else {
      out += kCrLf;
      open.push_back(static_cast<std::size_t>(&item - items.data()));
    }
    if (!Flush(out, sink, false)) return false;
  }
  while (!open.empty()) {
    AppendEndTag(out, items[open.back()], scratch);
    open.pop_back();
    if (!Flush(out, sink, false)) return false;
  }
  return true;
}

void AppendDocumentEnd(std::string& out, std::uint32_t inputLength, std::uint32_t analysedLength,
                       const DecodeStatus& status) {
  AppendClosingBlock(out, inputLength, analysedLength, status);
  out += "</ASN1_BER_DECODER>\r\n";
}

std::optional<std::string> WriteDecoderDocument(const std::vector<OutputList>& items, std::uint32_t inputLength,
                                                std::uint32_t analysedLength, const DecodeStatus& status) {
  try {
    // An upper bound, so the text is never moved while it grows; pages
    // reserved but not written cost no memory.
    std::size_t estimate = 512;
    for (const OutputList& item : items) {
      estimate += 2 * 40 + 96 + item.data.size();
      if (item.tagClass == 0 && item.type == 0) estimate += 64 + 20 * item.data.size();
    }
    std::string out;
    try {
      out.reserve(estimate);
    } catch (const std::bad_alloc&) {
      // The bound is generous; without it the text simply grows as it goes.
    }
    WriteDocument(items, inputLength, analysedLength, status, out, nullptr);
    return out;
  } catch (...) {
    return std::nullopt;
  }
}

bool WriteDecoderDocument(const std::vector<OutputList>& items, std::uint32_t inputLength, std::uint32_t analysedLength,
                          const DecodeStatus& status, DocumentSink& sink) {
  try {
    std::string out;
    out.reserve(kChunkSize + 4096);
    return WriteDocument(items, inputLength, analysedLength, status, out, &sink);
  } catch (...) {
    return false;
  }
}

}  // namespace ber
