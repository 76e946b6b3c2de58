/*
 * Finds and extracts the raw bytes of one node. NodeItemRange forms a ByteRange from a TLV
 * element's byte position and ItemLength. BytesOfHexRange cuts that range out of input held as hex
 * digits, two per byte.
 */
#include "result/node_bytes.h"

#include "ber/hex_text.h"
#include "result/input_link.h"
#include "result/node_accessors.h"

namespace result {

std::optional<ByteRange> NodeItemRange(const ResultDocument& document, NodeId id, std::string_view input) {
  const pugi::xml_node element = document.Node(id).element;
  if (NodeKind(element) != ElementKind::Tlv) return std::nullopt;
  const std::optional<std::int32_t> start = BytePos(element);
  if (!start || *start < 0) return std::nullopt;
  const std::int64_t length = ItemLength(document, id, input);
  if (length <= 0) return std::nullopt;
  return ByteRange{*start, length};
}

std::optional<std::string> BytesOfHexRange(std::string_view hexDigits, ByteRange range) {
  const auto completeBytes = static_cast<std::int64_t>(hexDigits.size() / 2);
  // Comparing length with completeBytes - offset keeps offset + length from overflowing. With 7
  // digits there are 3 complete bytes, so {1, 2} fits and {2, 2} does not.
  if (range.offset < 0 || range.length < 0 || range.length > completeBytes - range.offset) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(range.length), '\0');
  const char* digits = hexDigits.data() + 2 * range.offset;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char high = digits[2 * i];
    const char low = digits[2 * i + 1];
    // Any character in the range that is not a hex digit gives none rather than a wrong byte.
    if (!ber::IsHexDigit(high) || !ber::IsHexDigit(low)) return std::nullopt;
    bytes[i] = static_cast<char>(ber::HexDigitValue(high) << 4 | ber::HexDigitValue(low));
  }
  return bytes;
}

}  // namespace result
