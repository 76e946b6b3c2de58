#pragma once

#include <string_view>

namespace fuzz {

// One run of the ResultDocument target. The first byte holds the loader
// settings and options (see the .cpp); the rest is the document's bytes.
// Traps on a broken invariant.
void RunResultDocumentTarget(std::string_view input);

}  // namespace fuzz
