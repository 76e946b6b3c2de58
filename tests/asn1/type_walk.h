// Finding a type inside a loaded set by a path, and the texts tests compare.
#pragma once

#include "asn1/module_set.h"

#include <string>
#include <vector>

namespace asn1test {

// "Type.component.component"; "*" steps into a SEQUENCE OF / SET OF element. Null when
// a step does not exist.
const asn1::Type* Walk(const asn1::ModuleSet& set, const std::string& path);

// "[0] [UNIVERSAL 2]": the tags, outermost first, blank-separated.
std::string TagsText(const asn1::Type& type);

// Every type reachable from `root` (components, elements, references, open-type entries).
std::vector<const asn1::Type*> Reachable(const asn1::Type& root);

// The module text "M DEFINITIONS <tagDefault> ::= BEGIN <body> END".
std::string ModuleText(const std::string& tagDefault, const std::string& body);

}  // namespace asn1test
