#pragma once
// The receiver of the hex grid's notifications (GoTo, BytesPerRow, Split and BitRange),
// called synchronously.
#include <cstdint>

#include "viewlogic/hexgrid/owner_messages.h"

namespace ui {

class HexGridOwner {
 public:
  virtual ~HexGridOwner() = default;
  virtual void HexGridNotify(viewlogic::HexGridCode code, int64_t value) = 0;
};

}  // namespace ui
