#pragma once

#include <cstddef>
#include <vector>

#include "asn1/item_tree.h"
#include "ber/output_list.h"

namespace asn1 {

// The items of the PDU that starts at `first` of the scanner's list (in pre-order, with
// their levels), as the matcher reads them; end-of-contents items are left out. Returns
// the index after the PDU's last item. The items' contents view the scanned text.
std::size_t BuildScannedItems(const std::vector<ber::OutputList>& scanned, std::size_t first, ItemTree& items);

}  // namespace asn1
