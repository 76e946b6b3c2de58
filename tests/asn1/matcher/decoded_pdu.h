// A PDU as the matcher's tests hand it over: the engine's document of some bytes and
// the items of its first message.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "asn1/item_tree.h"
#include "result/result_document.h"

namespace asn1test {

class DecodedPdu {
 public:
  // Decodes raw bytes with the engine; Ok() tells whether a message came out.
  explicit DecodedPdu(std::string_view bytes);
  // The same for hex text ("30 03 02 01 05").
  static DecodedPdu FromHex(std::string_view hex);

  bool Ok() const { return m_items.Size() > 0; }
  const asn1::ItemTree& Items() const { return m_items; }
  // The depth of each item below item 0 and its parent (none for item 0).
  int Depth(std::uint32_t item) const { return m_depth[item]; }
  std::uint32_t Parent(std::uint32_t item) const { return m_parent[item]; }

 private:
  std::unique_ptr<result::ResultDocument> m_document;
  asn1::ItemTree m_items;
  std::vector<result::NodeId> m_nodes;
  std::vector<int> m_depth;
  std::vector<std::uint32_t> m_parent;
};

// Hex text of bytes, as the engine reads it.
std::string HexOf(std::string_view bytes);
// Bytes of hex text; blanks are skipped.
std::string BytesOf(std::string_view hex);

// The folder of the matcher's test data (tests/data/asn1).
std::string DataDir();
// The bytes of a sample below DataDir()/samples; empty when it cannot be read.
std::string ReadSample(const std::string& name);

}  // namespace asn1test
