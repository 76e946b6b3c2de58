#pragma once

#include "ber/output_list.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ber {

// Receives the decoder document in consecutive chunks.
class DocumentSink {
 public:
  virtual ~DocumentSink() = default;
  // Returns false when the chunk could not be taken; writing then stops.
  virtual bool Write(std::string_view chunk) = 0;
};

// The decoder document for the scanned items: nested elements with their
// positions and rendered values, then the statistics block. CR LF line ends,
// no declaration. Returns no value only on an internal failure.
std::optional<std::string> WriteDecoderDocument(const std::vector<OutputList>& items, std::uint32_t inputLength,
                                                std::uint32_t analysedLength, const DecodeStatus& status);

// The same document streamed into a sink in chunks, so that a large document
// never has to be held whole. Returns false on an internal failure or when
// the sink refuses a chunk.
bool WriteDecoderDocument(const std::vector<OutputList>& items, std::uint32_t inputLength, std::uint32_t analysedLength,
                          const DecodeStatus& status, DocumentSink& sink);

// The document in parts, for callers that have its items a run at a time.
// A run starts with an item that nothing before it encloses; the elements
// still open at its end are closed there, as the next run's first item would.
void AppendDocumentStart(std::string& out);
// With a sink, `out` is handed over whenever it grows past a chunk; false when
// the sink refuses it.
bool AppendElements(std::string& out, std::span<const OutputList> items, DocumentSink* sink);
void AppendDocumentEnd(std::string& out, std::uint32_t inputLength, std::uint32_t analysedLength,
                       const DecodeStatus& status);

}  // namespace ber
