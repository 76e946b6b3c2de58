/*
 * Two ways to turn hex text into the decoder document. The first scans the whole input and writes
 * the document as one string. The second cleans the text in place and feeds it in blocks to a
 * stream decoder that writes into a sink. Both turn any exception into a missing result.
 */
#include "ber/ber_decoder.h"

#include "ber/hex_text.h"
#include "ber/stream_decoder.h"
#include "ber/tlv_scanner.h"

#include <algorithm>

namespace ber {

std::optional<std::string> DecodeBer(std::string_view hexText) {
  try {
    const ScanResult scan = ScanBer(std::string(hexText));
    if (scan.oversized) return std::nullopt;
    return WriteDecoderDocument(scan.items, scan.inputLength, scan.analysedLength, scan.status);
  } catch (...) {
    return std::nullopt;
  }
}

bool DecodeBer(std::string hexText, DocumentSink& sink) {
  try {
    CleanHexInPlace(hexText, true);
    if (hexText.size() / 2 > kMaxInputBytes) return false;
    // Handed over in blocks, so that only a block's items are held at a time.
    constexpr std::size_t kBlockChars = std::size_t{2} << 20;
    const std::unique_ptr<StreamDecoder> decoder = MakeStreamDecoder(sink);
    const std::string_view text = hexText;
    for (std::size_t at = 0; at < text.size(); at += kBlockChars) {
      if (!decoder->FeedHex(text.substr(at, kBlockChars))) return false;
    }
    return decoder->Finish();
  } catch (...) {
    return false;
  }
}

}  // namespace ber
