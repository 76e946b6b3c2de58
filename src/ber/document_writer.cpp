#include "ber/document_writer.h"

#include "ber/hex_text.h"
#include "ber/tag_names.h"
#include "ber/value_render.h"

#include <charconv>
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

void AppendStartTag(std::string& out, const OutputList& item) {
  out.push_back('<');
  AppendElementName(out, item.tagClass, item.type, item.number);
  out += " pos=\"";
  AppendNumber(out, item.pclass);
  out += ".0\" datlen=\"";
  AppendNumber(out, item.length);
  out += "\" lenpos=\"";
  AppendNumber(out, item.plength);
  out += "\" datpos=\"";
  AppendNumber(out, item.pdata);
  out.push_back('"');
  if (item.tagClass == 0 && item.type == 0) {
    const std::string_view typeName = UniversalTypeName(item.number);
    if (!typeName.empty()) {
      if (const std::optional<std::string> value = RenderValue(typeName, item.data)) {
        out += " dr=\"";
        AppendEscapedChars(out, *value);
        out.push_back('"');
      }
    }
  }
  out.push_back('>');
}

void AppendEndTag(std::string& out, const OutputList& item) {
  out += "</";
  AppendElementName(out, item.tagClass, item.type, item.number);
  out.push_back('>');
  out += kCrLf;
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
  for (const OutputList& item : items) {
    if (item.IsEndOfContents()) continue;
    while (open.size() > static_cast<std::size_t>(std::max(item.level, 0))) {
      AppendEndTag(out, items[open.back()]);
      open.pop_back();
    }
    AppendStartTag(out, item);
    if (item.type == 0) {
      out += item.data;
      AppendEndTag(out, item);
    } else {
      out += kCrLf;
      open.push_back(static_cast<std::size_t>(&item - items.data()));
    }
    if (!Flush(out, sink, false)) return false;
  }
  while (!open.empty()) {
    AppendEndTag(out, items[open.back()]);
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
