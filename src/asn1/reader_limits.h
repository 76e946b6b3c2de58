#pragma once

#include <cstdint>

namespace asn1 {

// Limits the reader applies to hostile or huge input.
struct ReaderLimits {
  // Parentheses, braces and brackets (and types within types) nested deeper than this
  // are an error: the parser recurses once per level.
  int maxNesting = 200;
  // A file larger than this is not read (an error names it).
  std::uintmax_t maxFileBytes = std::uintmax_t{256} << 20;
};

}  // namespace asn1
