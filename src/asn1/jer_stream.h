#pragma once

#include <cstdint>
#include <memory>

#include "asn1/type.h"
#include "asn1/type_matcher.h"
#include "ber/stream_decoder.h"

namespace asn1 {

// A streaming decoder whose output is JER instead of the decoder document: each
// top-level record of the input, as a value of `type`, becomes one line of JSON
// written to the sink once the record is complete. Memory grows with the largest
// record, not with the input. Decodes in one thread. Malformed data ends the
// scan as it ends the document's; Complete() then says so.
class JerStreamDecoder : public ber::StreamDecoder {
 public:
  // True when the whole input was read as items; false when the scan stopped early.
  virtual bool Complete() const = 0;
  // The byte where the scan stopped (the input's length when complete).
  virtual std::uint64_t AnalysedEnd() const = 0;
};

std::unique_ptr<JerStreamDecoder> MakeJerStreamDecoder(ber::DocumentSink& sink, const TypeMatcher& matcher,
                                                       const Type& type,
                                                       std::uint64_t maxInputBytes = ber::kMaxInputBytes);

}  // namespace asn1
