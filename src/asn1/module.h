#pragma once

#include "asn1/type.h"

#include <string>
#include <vector>

namespace asn1 {

// The tag default of a module header.
enum class TagDefault { Explicit, Implicit, Automatic };

// One IMPORTS ... FROM clause.
struct Import {
  std::string module;
  // The module's OID as written after its name, in dotted form; empty when not given
  // or not all arcs are numbers.
  std::string oid;
  std::vector<std::string> names;
  SourcePosition position;
};

// The header of one module of the set and what it defines.
struct Module {
  std::string name;
  // The module's OID in dotted form, empty when the header gives none.
  std::string oid;
  // The OID as written ("{ iso(1) member-body(2) ... }"), for messages.
  std::string oidText;
  TagDefault tagDefault = TagDefault::Explicit;
  bool extensibilityImplied = false;
  // EXPORTS ALL (or no EXPORTS): every assignment is exported.
  bool exportsAll = true;
  std::vector<std::string> exports;
  std::vector<Import> imports;
  // The module's assigned types in the order of the text.
  std::vector<const Type*> types;
  SourcePosition position;
};

}  // namespace asn1
