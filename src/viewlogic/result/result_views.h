#pragma once
// The result window's three views of its document (the tree, the raw XML text and
// the web page) as plain rules: what each view shows, and when the web page has to
// be written again.
#include <cstdint>
#include <optional>

#include "platform/file_operations.h"
#include "viewlogic/result/result_commands.h"

namespace viewlogic {

enum class ResultView : uint8_t { Tree, XmlText, Web };

// The command whose button and menu entry stand for a view.
ResultCommand ViewCommand(ResultView view);

enum class FilterBarChange : uint8_t { Keep, Show, Hide };

// What the window shows in a view. The web view hides the filter bar only once the
// page is open.
struct ViewLayout {
  bool treeVisible = true;
  bool xmlTextVisible = false;
  // The bottom dock area with its splitter.
  bool dockVisible = true;
  bool statusBarVisible = true;
  FilterBarChange filterBar = FilterBarChange::Keep;
  // EnableCommands with this value, or not at all.
  std::optional<bool> enableCommands;

  bool operator==(const ViewLayout&) const = default;
};

ViewLayout LayoutFor(ResultView view, bool loaded, bool anyFilterDefined);

// The page file is shared by every window: a window writes it again when it has not
// written it for its current document, or when someone wrote it since.
class WebPageState {
 public:
  bool Outdated(const platform::FileStamp& now) const { return !m_written || now != m_stamp; }
  void Written(const platform::FileStamp& stamp) {
    m_written = true;
    m_stamp = stamp;
  }
  // A new document has no page yet.
  void Reset() { m_written = false; }
  bool WrittenForDocument() const { return m_written; }

 private:
  bool m_written = false;
  platform::FileStamp m_stamp;
};

}  // namespace viewlogic
