#pragma once

#include "result/byte_range.h"
#include "result/highlight_flags.h"
#include "result/result_document.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The link between tree nodes and input bytes: which range a node covers,
// which node a clicked byte belongs to, and the input hex of a message.
namespace result {

// What the input grid is told to highlight.
struct Highlight {
  // First byte and number of bytes.
  ByteRange range;
  // Length-field size in bytes.
  std::int64_t lengthFieldSize = 0;
  // Header length plus the flags of highlight_flags.h.
  std::uint32_t headerWord = 0;
  // The grid selects its cursor cell (a tree click) or only moves it (a grid click).
  bool select = false;

  bool operator==(const Highlight&) const = default;
};

// The bytes of a node's item: TotalLength, except for a TLV node with children
// and datlen 0 (indefinite length), which runs to the end of its last child's
// item, by the same rule, plus the two end-of-contents octets. Without children,
// the input (hex digits, two a byte, as the grid holds them) tells an indefinite
// length by its length octet 0x80: the item ends after the end-of-contents octets.
// Without a byte position of the node or of that child the end is not known: TotalLength.
std::int64_t ItemLength(const ResultDocument& document, NodeId id, std::string_view input = {});

// The highlight for a node that became current in the tree; none, which
// clears the highlight, when its pos has no decimal integer part.
std::optional<Highlight> NodeHighlight(const ResultDocument& document, NodeId id, std::string_view input = {});

// The input hex of message k from the input-data section; empty without one.
// When PDU k is missing the last PDU is used: a saved decode holds the whole
// input in one PDU, and every message's positions point into it.
std::string MessageInputHex(const ResultDocument& document, std::int64_t messageNo);

// What to do after a click on an input byte.
struct PositionLookup {
  // A fatal error while building the first message.
  LoadStatus status = LoadStatus::Ok;
  // False when nothing is selected or highlighted.
  bool found = false;
  // The node to select, focus, scroll to and show details of.
  NodeId node = kNoNode;
  // The pre-order predecessor of node; expand it when it is collapsed.
  NodeId expand = kNoNode;
  // The click lay outside every node: after selecting, deselect and unfocus.
  bool deselect = false;
  // The range to highlight.
  Highlight highlight;
  // The message number of the node selected; when nothing is, the first
  // message's number, or the number passed in when there is no message to build.
  std::int32_t currentMessageNo = 0;
};

// The node that holds byte position of the input; may build the first message.
// The node comes from the walk PositionIndex describes. A click past its item
// goes to the nearest TLV ancestor whose item holds it (the end-of-contents
// octets of an indefinite length); else it is a gap up to the next node, or
// beyond the last node when no next node has a position.
PositionLookup NodeAtPosition(ResultDocument& document, std::int64_t position, std::int32_t currentMessageNo,
                              std::string_view input = {});

}  // namespace result
