#pragma once

#include <optional>
#include <string>
#include <string_view>

// Names of object identifiers as OpenSSL's object database registers them.
namespace names {

struct OidName {
  // "CN", "RSA-SHA256".
  std::string shortName;
  // "commonName", "sha256WithRSAEncryption".
  std::string longName;

  bool operator==(const OidName&) const = default;
};

// The registered names of an object identifier in dotted form ("2.5.4.3"). None
// for an identifier the database does not know and for text that is not dotted
// decimal arcs (at least two, no leading zeros, first arc 0 to 2). Answers are
// kept, as tooltips ask for the same few identifiers again and again.
std::optional<OidName> OidNameOf(std::string_view dotted);

// The dotted form of an object identifier's content octets, given as hex text
// (blanks and line breaks allowed); none when they are not a well-formed identifier.
std::optional<std::string> DottedOidOfContents(std::string_view hex);

// The dotted form of the arcs the document's Description shows, " (2 5 4 3 )";
// none when that text is not a list of non-negative decimal arcs.
std::optional<std::string> DottedOidOfArcList(std::string_view description);

// "commonName (CN)"; the long name alone when the short name is the same.
std::string OidNameLine(const OidName& name);

}  // namespace names
