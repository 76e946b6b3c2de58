#pragma once
// The Save command's rules: which messages the options dialog offers, and the
// names and folders of the save.
#include <cstdint>
#include <string>

namespace viewlogic {

// The "Messages" choice of the save-options dialog.
enum class SaveScope : uint8_t { All, Visible, Current, Marked };

struct SaveScopeChoice {
  bool visibleEnabled = false;
  bool currentEnabled = false;
  bool markedEnabled = false;
  SaveScope selected = SaveScope::All;

  bool operator==(const SaveScopeChoice&) const = default;
};

// With fewer than two messages only "all" is offered. "visible" needs a message
// that a filter hides, "marked" a marked node; a choice that gets disabled falls
// back to "all".
SaveScopeChoice SaveScopeFor(SaveScope selected, int32_t messageCount, int32_t visibleCount, int32_t markCount);

// Where a save starts and goes through.
struct SavePaths {
  std::string suggestedName;  // base name + ".xml"
  std::string tempFile;       // in the temporary folder
  std::string startFolder;
};
// The base name is the result file's name cut before its first point.
SavePaths SavePathsFor(const std::string& resultFile, const std::string& tempDir, const std::string& resultDir);

// The file dialog's filter list, first entry chosen.
inline constexpr const char* kSaveFileFilter = "XML File (*.xml);;HTML File (*.html);;Text File (*.txt);;All (*)";

// A chosen name without an extension gets ".xml", as the dialog's file type says.
std::string WithXmlSuffix(const std::string& chosen);

}  // namespace viewlogic
