#pragma once

#include "names/oid_names.h"

#include <cstddef>
#include <optional>
#include <string>

#include <pugixml.hpp>

// Names and texts of a result document's element, for where the user reads a
// value; the document and the column texts stay as they are.
namespace names {

// The dotted form of a universal primitive OBJECT_ID element: from its
// Description's arcs, or from its content octets when the Description does not
// hold plain arcs. None for other elements and malformed identifiers.
std::optional<std::string> ElementDottedOid(pugi::xml_node element);

// The registered names of ElementDottedOid.
std::optional<OidName> ElementOidName(pugi::xml_node element);

// The content octets of a universal primitive character string as UTF-8 text.
// An element named RESERVED may be a UTF8String or one of five other tags the
// name does not tell apart; it reads as text only when that text is printable.
std::optional<std::string> ElementReadableText(pugi::xml_node element);

// A tooltip longer than this is cut at a character boundary and ends in "…".
inline constexpr std::size_t kMaxTipBytes = 1000;

// "2.5.4.3: commonName (CN)" for a known identifier, the readable text of a
// string; empty when there is nothing to add to what the cells show.
std::string ElementNameTip(pugi::xml_node element);

// The name line of a known identifier, as berview --names prints it; empty otherwise.
std::string ElementNameCell(pugi::xml_node element);

}  // namespace names
