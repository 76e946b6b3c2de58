#include "ui/viewer/statistics_command.h"

#include "result/result_document.h"
#include "ui/app/process_flags.h"
#include "ui/services/services.h"
#include "ui/viewer/statistic_form.h"

namespace ui {
namespace {

// Clears `DialogActive` however the command ends.
class DialogActiveScope {
 public:
  DialogActiveScope() { AppFlags().dialogActive = true; }
  ~DialogActiveScope() { AppFlags().dialogActive = false; }
  DialogActiveScope(const DialogActiveScope&) = delete;
  DialogActiveScope& operator=(const DialogActiveScope&) = delete;
};

}  // namespace

pugi::xml_node FocusedMessageElement(const result::ResultDocument& document, result::NodeId focused) {
  if (focused == result::kNoNode || focused >= document.Tree().Size()) return {};
  return document.Node(document.Tree().TopMessageOf(focused)).element;
}

StatisticsOutcome RunStatisticsCommand(const StatisticsCommandInput& input, result::DecoderStatistics& statistics,
                                       const StatisticsDialogRunner& runDialog) {
  const DialogActiveScope dialogActive;
  if (!input.loaded) return StatisticsOutcome::NotLoaded;
  if (!input.message) {
    ShowError(input.window, QStringLiteral("Select a message to show corresponding statistic data!"),
              QStringLiteral("Error"));
    return StatisticsOutcome::NoMessage;
  }
  if (!result::ReadStatistics(input.message, statistics)) {
    ShowError(input.window, QStringLiteral("Statistics not available !"), QStringLiteral("Error"));
    return StatisticsOutcome::NotAvailable;
  }
  if (!input.dialog) return StatisticsOutcome::NoDialog;

  input.dialog->SetRows(result::StatisticsDisplay(statistics, input.decodingTimeMs));
  if (runDialog) {
    runDialog(*input.dialog);
  } else {
    input.dialog->Execute();
  }
  return StatisticsOutcome::Shown;
}

}  // namespace ui
