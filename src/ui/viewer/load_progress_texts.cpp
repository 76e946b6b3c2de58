#include "ui/viewer/load_progress_texts.h"

#include <QLabel>
#include <QProgressBar>
#include <array>

#include "ber/hex_text.h"
#include "platform/tick_count.h"
#include "ui/services/event_pump.h"
#include "ui/viewer/progress_window.h"

namespace ui {
namespace {

constexpr std::array<const char*, 5> kParserStates{
    "XML Parser : not initialized", "XML Parser : load document", "XML Parser : analyzing document",
    "XML Parser : interactive - read node values", "XML Parser : ready - initialize tree"};

// The label is redrawn at once: the loader does not return to the event loop.
void ShowStatus(QLabel* label, const std::string& text) {
  label->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  label->show();
  label->repaint();
}

}  // namespace

std::string ParserStateText(result::XmlParserState state) {
  const auto index = static_cast<std::size_t>(state);
  if (index >= kParserStates.size()) return {};
  return kParserStates[index];
}

std::string SixDigits(uint32_t number) {
  return ber::PadZeros(std::to_string(number), 6);
}

void LoadProgressTexts::ParserState(result::XmlParserState state) {
  QLabel* label = m_progress.StatusLabel();
  if (!label) return;
  const std::string text = ParserStateText(state);
  if (text.empty()) {
    label->repaint();
    return;
  }
  ShowStatus(label, text);
}

void LoadProgressTexts::MessageCreated(uint32_t messageNo) {
  ProgressWindow* box = m_progress.Current();
  if (!box || !box->isVisible()) return;
  // A label repaint costs more than creating a message node: show the running
  // number a few times a second, not for every message.
  const uint32_t now = platform::TickCount();
  if (m_shownOnce && now - m_lastShown < kNumberIntervalMs) return;
  m_shownOnce = true;
  m_lastShown = now;
  ShowStatus(box->StatusLabel(), SixDigits(messageNo));
}

void LoadProgressTexts::BuildStarted(uint32_t gaugeMax) {
  ProgressWindow* box = m_progress.Current();
  if (!box) return;
  // The bar takes the status label's place: the parser state must not show through it.
  box->StatusLabel()->hide();
  QProgressBar* gauge = box->StepGauge();
  gauge->setRange(0, static_cast<int>(gaugeMax));
  gauge->setValue(0);
  gauge->show();
  gauge->repaint();
  m_gaugeShownOnce = false;
}

void LoadProgressTexts::MessageBuilding(uint32_t messageNo, bool gauge) {
  ProgressWindow* box = m_progress.Current();
  if (!box) return;
  if (!gauge) {
    // Messages built one by one, for a selection or by a search or filter walking into
    // them: the number shows and the window gets its events a few times a second. Doing
    // both for every message cost a hundred times the build of a small message.
    const uint32_t now = platform::TickCount();
    if (m_buildShownOnce && now - m_buildShown < kNumberIntervalMs) return;
    m_buildShownOnce = true;
    m_buildShown = now;
    box->StepGauge()->hide();
    ShowStatus(box->StatusLabel(), "Initialize : " + SixDigits(messageNo));
    m_progress.Pump().Pump();
    return;
  }
  box->StepGauge()->setValue(static_cast<int>(messageNo));
  // Drawing the bar and processing events for every message cost far more than
  // building small messages: the bar moves, and events run, a few times a second.
  const uint32_t now = platform::TickCount();
  if (m_gaugeShownOnce && now - m_gaugeShown < kNumberIntervalMs) return;
  m_gaugeShownOnce = true;
  m_gaugeShown = now;
  box->StepGauge()->repaint();
  m_progress.Pump().Pump();
}

bool LoadProgressTexts::CancelRequested() const {
  return m_cancelRequested && m_cancelRequested();
}

}  // namespace ui
