#pragma once

#include <cstdint>

namespace result {

// A run of input bytes: offset of the first byte and the number of bytes.
struct ByteRange {
  std::int64_t offset = 0;
  std::int64_t length = 0;

  // One past the last byte.
  std::int64_t End() const { return offset + length; }

  bool operator==(const ByteRange&) const = default;
};

}  // namespace result
