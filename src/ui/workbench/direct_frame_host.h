#pragma once
// What the direct-mode input frame needs from the window that embeds it.
#include <string>

namespace ui {

class ShellContext;

class DirectFrameHost {
 public:
  virtual ~DirectFrameHost() = default;
  // The services of the main window that embeds the frame.
  virtual ShellContext& Shell() = 0;
  // The temporary folder, with a trailing "/"; the paste file goes there.
  virtual std::string TempDir() const = 0;
};

}  // namespace ui
