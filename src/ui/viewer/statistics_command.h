#pragma once
// The Statistics command of a result window: looks up the statistics that follow the
// focused node's message and shows them in the window's statistics dialog.
#include <cstdint>
#include <functional>

#include <pugixml.hpp>

#include "platform/shell_settings.h"
#include "result/node_tree.h"
#include "result/statistics.h"

class QWidget;

namespace result {
class ResultDocument;
}

namespace ui {

class MessageService;
class TStatistic_Form;

// How the command ended.
enum class StatisticsOutcome { NotLoaded, NoMessage, NotAvailable, NoDialog, Shown };

// What the command works on; everything but the texts is read only.
struct StatisticsCommandInput {
  QWidget* window = nullptr;                // parent of the error boxes
  MessageService* messages = nullptr;       // the shell's, for the error boxes
  platform::ProcessFlags* flags = nullptr;  // the shell's; `DialogActive` is set meanwhile
  bool loaded = false;                      // a document is loaded
  pugi::xml_node message;                   // the focused node's message element; none without focus
  std::int64_t decodingTimeMs = 0;          // the window's decoding time
  TStatistic_Form* dialog = nullptr;        // the window's statistics dialog, if it exists
};

// Shows the filled dialog modally; the default runs its Execute().
using StatisticsDialogRunner = std::function<void(TStatistic_Form&)>;

// The element of the focused node's message; none for no node.
pugi::xml_node FocusedMessageElement(const result::ResultDocument& document, result::NodeId focused);

// Runs the command. statistics are the window's four texts: a lookup overwrites what it
// finds, and an analysed length above the input length is cut down in them too.
// `DialogActive` is set for the whole command and cleared on every way out.
StatisticsOutcome RunStatisticsCommand(const StatisticsCommandInput& input, result::DecoderStatistics& statistics,
                                       const StatisticsDialogRunner& runDialog = {});

}  // namespace ui
