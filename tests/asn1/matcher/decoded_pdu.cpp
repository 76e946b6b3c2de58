/*
 * Helpers for the matcher's tests that move between bytes and hex text, and that turn bytes into
 * the engine's document. The first message of that document is laid out as an item tree, with the
 * depth and parent of each item kept alongside it.
 */
#include "asn1/matcher/decoded_pdu.h"

#include "ber/ber_decoder.h"
#include "names/document_items.h"
#include "support/temp_folder.h"

namespace asn1test {

// Writes two uppercase digits per byte, high nibble first. The cast to unsigned char keeps bytes
// above 0x7F from bringing sign bits into the shift.
std::string HexOf(std::string_view bytes) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    hex.push_back(kDigits[(static_cast<unsigned char>(c) >> 4) & 0xF]);
    hex.push_back(kDigits[static_cast<unsigned char>(c) & 0xF]);
  }
  return hex;
}

// Any character that is not hex is skipped, so blanks may fall anywhere, even inside a byte. A
// lone final digit is dropped. Example: "3 0a" gives 0x30, then leaves 'a' pending and drops it.
std::string BytesOf(std::string_view hex) {
  std::string bytes;
  int high = -1;
  for (char c : hex) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
      continue;
    }
    bytes.push_back(static_cast<char>(high * 16 + digit));
    high = -1;
  }
  return bytes;
}

// Each failing step returns early with no items, so Ok() is false. The document stays owned by
// m_document for the object's whole life.
DecodedPdu::DecodedPdu(std::string_view bytes)
    : m_document(std::make_unique<result::ResultDocument>(result::LoaderSettings{true, false, 0})) {
  const std::optional<std::string> xml = ber::DecodeBer(HexOf(bytes));
  if (!xml || m_document->LoadResultText(*xml) != result::LoadStatus::Ok ||
      m_document->InitialiseAllMessages() != result::LoadStatus::Ok || m_document->Tree().MessageCount() == 0)
    return;
  names::BuildMessageItems(*m_document, 0, m_items, m_nodes);
  m_depth.assign(m_items.Size(), 0);
  // UINT32_MAX marks "no parent"; item 0 keeps it.
  m_parent.assign(m_items.Size(), UINT32_MAX);
  // Items are visited in index order, and each child's depth is set from its parent's. This works
  // because children follow their parent: they start at FirstChild(i) and run up to End(i), so a
  // parent's depth is always set before its children are reached.
  for (std::uint32_t i = 0; i < m_items.Size(); ++i) {
    for (std::uint32_t child = asn1::ItemTree::FirstChild(i); child < m_items.End(i);
         child = m_items.NextSibling(child)) {
      m_depth[child] = m_depth[i] + 1;
      m_parent[child] = i;
    }
  }
}

std::string DataDir() {
  return ASN1_DATA_DIR;
}

std::string ReadSample(const std::string& name) {
  return testsupport::ReadFile(DataDir() + "/samples/" + name);
}

// Blanks in the hex are allowed, because BytesOf skips them.
DecodedPdu DecodedPdu::FromHex(std::string_view hex) {
  return DecodedPdu(BytesOf(hex));
}

}  // namespace asn1test
