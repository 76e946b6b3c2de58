/*
 * Runs the checks in a fixed order (document loaded, a message focused, statistics readable,
 * dialog present), and the first check that fails decides the outcome. Only the missing-message
 * and missing-statistics cases show an error box. The DialogActiveScope spans the whole call, and
 * runDialog can replace the modal Execute, for example in tests.
 */
#include "ui/viewer/statistics_command.h"

#include <QtGlobal>

#include "result/result_document.h"
#include "ui/services/message_service.h"
#include "ui/viewer/statistic_form.h"

namespace ui {
pugi::xml_node FocusedMessageElement(const result::ResultDocument& document, result::NodeId focused) {
  // No focus, or an id past the end of the tree, gives an empty xml_node instead of indexing out
  // of range.
  if (focused == result::kNoNode || focused >= document.Tree().Size()) return {};
  return document.Node(document.Tree().TopMessageOf(focused)).element;
}

StatisticsOutcome RunStatisticsCommand(const StatisticsCommandInput& input, result::DecoderStatistics& statistics,
                                       const StatisticsDialogRunner& runDialog) {
  Q_ASSERT(input.flags && input.messages);
  // Declared before the first return, so the scope covers every way out below.
  const platform::DialogActiveScope dialogActive(*input.flags);
  if (!input.loaded) return StatisticsOutcome::NotLoaded;
  if (!input.message) {
    ShowError(*input.messages, input.window, QStringLiteral("Select a message to show corresponding statistic data!"),
              QStringLiteral("Error"));
    return StatisticsOutcome::NoMessage;
  }
  if (!result::ReadStatistics(input.message, statistics)) {
    ShowError(*input.messages, input.window, QStringLiteral("Statistics not available !"), QStringLiteral("Error"));
    return StatisticsOutcome::NotAvailable;
  }
  // By this point the statistics have already been read into the caller's texts, even though
  // nothing is shown.
  if (!input.dialog) return StatisticsOutcome::NoDialog;

  // The rows must be filled before the dialog is shown, because the runner only displays it.
  input.dialog->SetRows(result::StatisticsDisplay(statistics, input.decodingTimeMs));
  if (runDialog) {
    runDialog(*input.dialog);
  } else {
    input.dialog->Execute();
  }
  return StatisticsOutcome::Shown;
}

}  // namespace ui
