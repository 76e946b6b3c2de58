#pragma once

#include "ber/output_list.h"

#include <cstdint>
#include <optional>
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

}  // namespace ber
