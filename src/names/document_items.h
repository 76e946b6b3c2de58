#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "asn1/item_tree.h"
#include "result/result_document.h"

// The decoder document's nodes as the items a type matcher reads.
namespace names {

// The items of one message's subtree in pre-order; nodes[i] is the node of item i.
// Field elements (no lenpos) carry no tag and are left out.
void BuildMessageItems(const result::ResultDocument& document, result::NodeId message, asn1::ItemTree& items,
                       std::vector<result::NodeId>& nodes);

// The tag an element name stands for ("CONTEXT_CONSTRUCTED_3", "UNIVERSAL_PRIMITIVE_OBJECT_ID");
// false for names the decoder does not write.
bool ParseElementTag(std::string_view name, asn1::Item& item);

// The OID names of OpenSSL's object database, as the matcher's fallback: "commonName (CN)".
std::string DatabaseOidName(std::string_view dotted);

}  // namespace names
