#pragma once
// What the direct-mode input frame needs from the window that embeds it.
#include <string>

namespace ui {

class DirectFrameHost {
 public:
  virtual ~DirectFrameHost() = default;
  // The temporary folder, with a trailing "/"; the paste file goes there.
  virtual std::string TempDir() const = 0;
};

}  // namespace ui
