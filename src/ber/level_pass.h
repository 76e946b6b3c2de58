#pragma once

#include "ber/output_list.h"

#include <span>
#include <vector>

namespace ber {

// Gives every item its nesting level: the number of constructed items whose
// extent covers it. A definite-length item covers the following items until
// their consumed bytes reach its length (the item that reaches or passes it
// included); an indefinite-length item covers the following items up to its
// matching end-of-contents item (excluded) or to the end of the list.
// Runs in O(n log L) for n items and lengths up to L.
void AssignLevels(std::vector<OutputList>& items);

// The same for a part of a list that nothing before it encloses.
void AssignLevels(std::span<OutputList> items);

}  // namespace ber
