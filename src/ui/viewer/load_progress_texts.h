#pragma once
// Shows the loader's progress in the open progress window: parser states, message
// numbers while the messages are created, and the gauge or "Initialize : " while
// subtrees are built. Does nothing while no progress window is open.
#include <cstdint>
#include <functional>
#include <string>

#include "result/load_progress.h"

namespace ui {

class ProgressBox;

// "XML Parser : ..." for each parser state; empty for a value outside the enumeration.
std::string ParserStateText(result::XmlParserState state);

// The number zero-padded to six digits, as the label shows it.
std::string SixDigits(uint32_t number);

class LoadProgressTexts final : public result::LoadProgress {
 public:
  explicit LoadProgressTexts(ProgressBox& progress) : m_progress(progress) {}

  void ParserState(result::XmlParserState state) override;
  void MessageCreated(uint32_t messageNo) override;
  void BuildStarted(uint32_t gaugeMax) override;
  void MessageBuilding(uint32_t messageNo, bool gauge) override;
  bool CancelRequested() const override;

  // Asked after each message; the window answers whether it is closing.
  void SetCancelQuery(std::function<bool()> query) { m_cancelRequested = std::move(query); }

  // Shortest time between two message numbers on the label, or two moves of the bar.
  static constexpr uint32_t kNumberIntervalMs = 40;

 private:
  ProgressBox& m_progress;
  bool m_shownOnce = false;
  uint32_t m_lastShown = 0;
  bool m_gaugeShownOnce = false;
  uint32_t m_gaugeShown = 0;
  bool m_buildShownOnce = false;
  uint32_t m_buildShown = 0;
  std::function<bool()> m_cancelRequested;
};

}  // namespace ui
