#pragma once

#include "ber/document_writer.h"

#include <optional>
#include <string>
#include <string_view>

namespace ber {

// Decodes hex text as typed into the decoder document. No value only when no
// document could be produced (an internal failure, or more than 4 GiB of
// input); malformed BER is reported inside the document.
std::optional<std::string> DecodeBer(std::string_view hexText);

// Decodes hex text, which it takes over and cleans in place, streaming the
// document into the sink as the scan goes: the items are held a run at a
// time, not all at once. False when no complete document was written.
bool DecodeBer(std::string hexText, DocumentSink& sink);

}  // namespace ber
