#pragma once
// The receiver of the hex grid's notifications (the tool notification's codes 161,
// 163, 164 and 165), called synchronously.
#include <cstdint>

namespace ui {

class HexGridOwner {
 public:
  virtual ~HexGridOwner() = default;
  virtual void HexGridNotify(uint32_t code, int32_t value) = 0;
};

}  // namespace ui
