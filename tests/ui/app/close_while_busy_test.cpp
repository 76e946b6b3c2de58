// A user closes a result window, or the main window, or replaces the result, while a
// load or Expand All is still processing events. Each case first counts the event
// pumps of the work, then repeats it once per sampled pump with the interruption
// made right there. Nothing may crash or touch freed memory (the suite also runs
// under AddressSanitizer), and the closed window must be freed with its slot emptied.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ber/ber_decoder.h"
#include "recording_services.h"
#include "support/temp_folder.h"
#include "ui/app/main_form.h"
#include "ui/services/event_pump.h"
#include "ui/viewer/result_window.h"
#include "ui/workbench/asn1_frame.h"
#include "ui/workbench/button_frame.h"
#include "viewlogic/result/result_commands.h"

namespace {

enum class Work { OpenResult, ExpandAll };
enum class Interruption { CloseBox, Exit, CloseMainWindow, ReplaceByNextDecode };

struct Case {
  const char* note;
  Work work;
  Interruption interruption;
};

void PrintTo(const Case& row, std::ostream* out) {
  *out << row.note;
}

// Messages enough for the load to report progress several times.
constexpr int kMessages = 400;
// At most this many pumps of one run are tried, spread over all of them.
constexpr int kSampledPumps = 8;

bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < milliseconds) QTest::qWait(5);
  return done();
}

std::string ManyMessages() {
  std::string hex;
  for (int i = 0; i < kMessages; ++i) hex += "300602010502010A";
  return ber::DecodeBer(hex).value_or(std::string());
}

class CloseWhileBusyTest : public ::testing::TestWithParam<Case> {
 protected:
  CloseWhileBusyTest() {
    m_document = m_root.path().toStdString() + "/many.XML";
    testsupport::WriteFile(m_document, ManyMessages());
  }

  // One run of the work; the interruption comes at pump `at` (never when negative).
  // Returns the number of pumps the work made.
  int Run(int at) {
    const Case& row = GetParam();
    const QString folder = m_root.path() + QStringLiteral("/run%1/").arg(m_runs++);
    platform::AppFolders folders = platform::MakeAppFolders(folder.toStdString());
    platform::CreateAppFolders(folders);
    auto form = std::make_unique<ui::TKAV_MainForm>(folders, ui::ShellServices{&m_messages});
    form->Settings().newResultWnd = row.interruption != Interruption::ReplaceByNextDecode;
    form->Settings().iniTree = row.work == Work::OpenResult;
    form->show();
    form->Settings().resultFilePath = m_document;
    form->OpenResultWindow(ui::ResultWindowKind::ResultFile);
    QPointer<ui::TDecoderResult_Form> window = form->ResultWindow(0);
    EXPECT_TRUE(window);
    if (row.work == Work::ExpandAll) {
      EXPECT_TRUE(PumpUntil([&] { return window && window->Presenter().Loaded(); }));
    }

    int pumps = 0;
    bool interrupted = false;
    form->Shell().Pump().SetHook([&] {
      if (pumps++ != at) return;
      interrupted = true;
      Interrupt(row.interruption, *form, window);
    });
    if (row.work == Work::ExpandAll) {
      if (window) window->RunCommand(ui::ResultCommand::ExpandAll);
    } else {
      PumpUntil([&] { return !window || window->Presenter().Loaded() || window->Presenter().Closing(); });
    }
    // The work's handlers have returned by now; timers they started get their turn.
    QTest::qWait(20);
    form->Shell().Pump().SetHook({});

    if (interrupted) ExpectClosed(row.interruption, *form, window);
    form->close();
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "pump " << at;
    return pumps;
  }

  void Interrupt(Interruption interruption, ui::TKAV_MainForm& form, QPointer<ui::TDecoderResult_Form> window) {
    switch (interruption) {
      case Interruption::CloseBox:
        if (window) window->close();
        break;
      case Interruption::Exit:
        if (window) window->RunCommand(ui::ResultCommand::Exit);
        break;
      case Interruption::CloseMainWindow:
        form.close();
        break;
      case Interruption::ReplaceByNextDecode:
        form.Asn1Frame()->Data_Memo()->setPlainText(QStringLiteral("3003020105"));
        form.Asn1Frame()->ButtonFrame()->Decode_BitBtn()->click();
        break;
    }
  }

  void ExpectClosed(Interruption interruption, ui::TKAV_MainForm& form, QPointer<ui::TDecoderResult_Form>& window) {
    EXPECT_TRUE(PumpUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return window.isNull();
    })) << "the interrupted window is not freed";
    if (interruption == Interruption::CloseMainWindow) {
      EXPECT_EQ(form.ResultSlotCount(), 0);
      return;
    }
    EXPECT_EQ(form.ResultWindow(0), nullptr);
    if (interruption != Interruption::ReplaceByNextDecode) return;
    // The decode that replaced the window got a working window of its own.
    QPointer<ui::TDecoderResult_Form> next = form.ResultWindow(1);
    ASSERT_TRUE(next);
    EXPECT_TRUE(PumpUntil([&] { return next && next->Presenter().Loaded(); }));
    EXPECT_FALSE(next->Presenter().Closing());
  }

  QTemporaryDir m_root;
  std::string m_document;
  int m_runs = 0;
  uitest::RecordingMessages m_messages;
};

TEST_P(CloseWhileBusyTest, AtEveryPumpNothingCrashesAndTheWindowIsFreed) {
  const int pumps = Run(-1);
  ASSERT_GT(pumps, 2) << "the work should process events several times";
  const int step = std::max(1, pumps / kSampledPumps);
  for (int at = 0; at < pumps; at += step) {
    SCOPED_TRACE(at);
    Run(at);
    if (HasFatalFailure()) return;
  }
  // The last pump too: the busy bracket's closing pause.
  Run(pumps - 1);
  EXPECT_TRUE(m_messages.shown.empty()) << m_messages.shown.front().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, CloseWhileBusyTest,
    ::testing::Values(Case{"LoadThenCloseBox", Work::OpenResult, Interruption::CloseBox},
                      Case{"LoadThenExit", Work::OpenResult, Interruption::Exit},
                      Case{"LoadThenCloseMainWindow", Work::OpenResult, Interruption::CloseMainWindow},
                      Case{"LoadThenNextDecodeReplacesIt", Work::OpenResult, Interruption::ReplaceByNextDecode},
                      Case{"ExpandAllThenCloseBox", Work::ExpandAll, Interruption::CloseBox},
                      Case{"ExpandAllThenCloseMainWindow", Work::ExpandAll, Interruption::CloseMainWindow},
                      Case{"ExpandAllThenNextDecodeReplacesIt", Work::ExpandAll, Interruption::ReplaceByNextDecode}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.note); });

}  // namespace
