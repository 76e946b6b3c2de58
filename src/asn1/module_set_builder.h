#pragma once

#include "asn1/module_set.h"
#include "asn1/reader_limits.h"
#include "asn1/syntax.h"

#include <vector>

namespace asn1 {

// Resolves parsed files into a module set: imports across the set, type references,
// parameterised types, tagging, value assignments and the object sets open types
// are taken from. What real modules get wrong becomes a warning in the set's findings.
class ModuleSetBuilder {
 public:
  // `findings` holds what reading and parsing reported so far; they come first.
  static ModuleSet Build(std::vector<syntax::ParsedFile> files, std::vector<Finding> findings,
                         const ReaderLimits& limits);
};

}  // namespace asn1
