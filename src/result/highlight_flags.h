#pragma once
// Flag bits of a highlight's header word. The result document sets them and the hex
// grid chooses the highlight colour by them; the low 12 bits carry the identifier length.
#include <cstdint>

namespace result {

// The highlight is the header of a constructed item.
inline constexpr std::uint16_t kHasChildrenFlag = 0x8000;
// The highlight is the byte after the last item.
inline constexpr std::uint16_t kBeyondLastNodeFlag = 0x4000;
// The highlight is a gap between items.
inline constexpr std::uint16_t kGapFlag = 0x2000;
inline constexpr std::uint16_t kIdentifierLengthMask = 0x0FFF;

}  // namespace result
