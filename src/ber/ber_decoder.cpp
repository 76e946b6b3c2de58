#include "ber/ber_decoder.h"

#include "ber/tlv_scanner.h"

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
    const ScanResult scan = ScanBer(std::move(hexText));
    if (scan.oversized) return false;
    return WriteDecoderDocument(scan.items, scan.inputLength, scan.analysedLength, scan.status, sink);
  } catch (...) {
    return false;
  }
}

}  // namespace ber
