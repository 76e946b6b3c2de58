#pragma once
// A node's own bytes taken from the input: the range of its whole item (identifier,
// length and contents octets); ber/input_reader.h writes them as base64 and PEM.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "result/byte_range.h"
#include "result/result_document.h"

namespace result {

// The label of a copied node's PEM block. A node may be any part of any structure,
// so a label that names a type ("CERTIFICATE") would tell readers something false;
// this one only says what the block holds, and readers that accept any label (openssl
// asn1parse, the workbench's own input reader) take it.
inline constexpr std::string_view kNodePemLabel = "BER DATA";

// The bytes of a TLV node's item, end-of-contents octets of an indefinite length
// included (input as for ItemLength); none for a field element, a node without a byte
// position, or an empty item.
std::optional<ByteRange> NodeItemRange(const ResultDocument& document, NodeId id, std::string_view input = {});

// The bytes of range from hex text holding two digits a byte with nothing between
// them; none when the range does not lie wholly inside its complete bytes.
std::optional<std::string> BytesOfHexRange(std::string_view hexDigits, ByteRange range);

}  // namespace result
