/*
 * Decides the Save command's options: which message scopes the dialog enables and selects, the
 * suggested, temporary and start paths, and the ".xml" completion of a chosen name.
 */
#include "viewlogic/result/save_rules.h"

#include <filesystem>

#include "result/result_saver.h"

namespace viewlogic {

SaveScopeChoice SaveScopeFor(SaveScope selected, int32_t messageCount, int32_t visibleCount, int32_t markCount) {
  SaveScopeChoice choice;
  // With fewer than two messages every flag stays false and All is selected, whatever was asked.
  if (messageCount < 2) return choice;
  choice.visibleEnabled = visibleCount < messageCount;
  choice.currentEnabled = true;
  choice.markedEnabled = markCount > 0;
  choice.selected = selected;
  if ((selected == SaveScope::Visible && !choice.visibleEnabled) ||
      (selected == SaveScope::Marked && !choice.markedEnabled))
    choice.selected = SaveScope::All;
  return choice;
}

SavePaths SavePathsFor(const std::string& resultFile, const std::string& tempDir, const std::string& resultDir) {
  SavePaths paths;
  paths.suggestedName = result::SuggestedSaveName(resultFile);
  paths.tempFile = tempDir + paths.suggestedName;
  // The folder part of the setting: a folder path ends in '/'.
  paths.startFolder = resultDir.substr(0, resultDir.rfind('/') == std::string::npos ? 0 : resultDir.rfind('/') + 1);
  return paths;
}

std::string WithXmlSuffix(const std::string& chosen) {
  const std::filesystem::path path(chosen);
  // A name ending in a separator or having an extension is kept; "report" becomes "report.xml".
  if (path.filename().empty() || path.has_extension()) return chosen;
  return chosen + ".xml";
}

}  // namespace viewlogic
