// The main window's list of result windows: opening, placing and closing them.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>

#include <QFutureWatcher>
#include <QPromise>
#include <exception>
#include <new>
#include <thread>

#include "ber/hex_text.h"
#include "platform/file_operations.h"
#include "platform/tick_count.h"
#include "ui/app/main_form.h"
#include "ui/services/event_pump.h"
#include "ui/viewer/progress_window.h"
#include "ui/viewer/result_window.h"
#include "ui/workbench/asn1_frame.h"
#include "ui/workbench/asn1_value_page.h"
#include "ui/workbench/direct_frame.h"

namespace ui {

// Instead of deleting the window, the deleter asks it to dispose of itself when idle, so a reset
// made inside one of its own handlers does not destroy it under that handler. A null pointer is
// skipped.
void DeferredDelete::operator()(TDecoderResult_Form* window) const {
  if (window) window->DisposeWhenIdle();
}

TDecoderResult_Form* TKAV_MainForm::ResultWindow(int slotIndex) const {
  // A slot that is negative or past the end gives null, just as an emptied slot does.
  if (slotIndex < 0 || slotIndex >= static_cast<int>(m_resultWindows.size())) return nullptr;
  return m_resultWindows[static_cast<size_t>(slotIndex)].get();
}

int TKAV_MainForm::ResultSlotCount() const {
  return static_cast<int>(m_resultWindows.size());
}

// A pending input from OpenDecodedResult wins and is used only once. Otherwise the source that
// TakeInputSource hands out decides the input.
std::string TKAV_MainForm::InputTextForMode(TDecoderResult_Form& window) {
  if (m_pendingInput) {
    std::string input = std::move(*m_pendingInput);
    m_pendingInput.reset();
    return input;
  }
  switch (m_presenter.TakeInputSource()) {
    case viewlogic::ResultInput::Asn1Text:
      return ber::HexOnly(m_asn1Frame->Data_Memo()->toPlainText().toLatin1().toStdString());
    case viewlogic::ResultInput::BatchFile: {
      // The file-mode frame hands over a copy of the service host's batch input.
      const std::string temp = m_settings.serviceHostDir + "Temp/";
      // Each copy is named after the tick count, for example tick 123456 gives Temp/123456.inp, so
      // every window keeps its own file after batchin.inp is removed. The window reads that file,
      // so the text returned here is empty.
      const std::string copy = temp + std::to_string(platform::TickCount()) + ".inp";
      platform::CopyFileTo(temp + "batchin.inp", copy);
      QFile::remove(QString::fromStdString(temp + "batchin.inp"));
      window.Presenter().Setup().inputFile = copy;
      return {};
    }
    case viewlogic::ResultInput::DirectText:
      return ber::HexOnly(m_directFrame->DataText());
    case viewlogic::ResultInput::None:
      break;
  }
  return {};
}

// Each new window is appended, so an emptied slot is never filled again and the slot indexes stay
// stable.
void TKAV_MainForm::OpenResultWindow(ResultWindowKind kind) {
  // firstWindow becomes the lowest slot that still holds a window, or stays -1 when every slot is
  // empty.
  int firstWindow = -1;
  for (int i = 0; i < ResultSlotCount() && firstWindow < 0; ++i)
    if (ResultWindow(i)) firstWindow = i;

  const viewlogic::OpenStep step =
      m_presenter.PlanOpen(kind != ResultWindowKind::Other,
                           QFileInfo(QString::fromStdString(m_settings.resultFilePath)).isFile(), firstWindow >= 0);
  if (step == viewlogic::OpenStep::Refuse) {
    Shell().ShowError(this, "Decoder Result could not be loaded !");
    return;
  }
  // The old window is closed first and events are pumped so its close handlers run. Its slot is
  // emptied only if it still exists after that. Each pump gives false once the main window is
  // gone, and then no member may be touched.
  if (step == viewlogic::OpenStep::ReplaceFirst) {
    if (TDecoderResult_Form* old = ResultWindow(firstWindow)) old->close();
    if (!PumpEvents(Life())) return;
    if (TDecoderResult_Form* old = ResultWindow(firstWindow)) {
      old->CloseResultForm();
      m_resultWindows[static_cast<size_t>(firstWindow)].reset();
    }
    if (!PumpEvents(Life())) return;
  }

  // Only bad_alloc is caught here, so any other exception from the window's constructor goes on to
  // the caller.
  ResultWindowPtr created;
  try {
    created.reset(new TDecoderResult_Form(*this, m_settings));
  } catch (const std::bad_alloc&) {
    Shell().ShowError(this, "Result File could not be opened !");
    return;
  }
  TDecoderResult_Form& window = *created;
  m_resultWindows.push_back(std::move(created));
  const int slotIndex = ResultSlotCount() - 1;

  window.Presenter().Setup().resultFile = m_settings.resultFilePath;
  window.Presenter().Setup().slotIndex = slotIndex;
  const bool root = window.Presenter().Display().root;  // read at creation, not handed over
  // Assigning the settings' display values replaces the whole struct, which is why root is saved
  // first and put back after.
  window.Presenter().Display() = platform::DisplaySettingsFrom(m_settings);
  window.Presenter().Display().root = root;
  window.SetSmallFont(m_settings.smallFont);
  window.Presenter().Setup().decodeTime = m_settings.lastDecodeTime;
  // In the batch case this also sets the window's inputFile, so it has to run after the window's
  // slot and settings are set up.
  const std::string input = InputTextForMode(window);
  window.Presenter().Setup().mode = m_settings.currentMode;
  window.Presenter().Setup().inputText = input;

  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen, the position is worked out for a 1280 by 1024 desktop.
  const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
  const viewlogic::WindowPosition position =
      viewlogic::NextCascadePosition(m_cascade, desktop.width(), desktop.height());
  window.move(position.left, position.top);
  window.show();
}

void TKAV_MainForm::OpenFiles(const QStringList& files) {
  const QPointer<TKAV_MainForm> self(this);
  for (const QString& file : files) {
    // Opening a file can run events, so the window's existence and the closing flag are checked
    // again before every file.
    if (!self || m_closing) return;
    m_asn1Frame->OpenFile(file);
  }
}

void TKAV_MainForm::OpenDecodedResult(const std::string& resultFile, const std::string& inputHex) {
  m_settings.resultFilePath = resultFile;
  m_pendingInput = inputHex;
  OpenResultWindow(ResultWindowKind::ResultFile);
  // The pending input is cleared even when it was not used, for example when the open was refused.
  m_pendingInput.reset();
}

// The work runs on a worker thread while this thread pumps events, with the main window disabled
// and the progress box shown.
bool TKAV_MainForm::RunWithProgress(const std::function<void()>& work) {
  const QPointer<TKAV_MainForm> self(this);
  ProgressBox& progress = Shell().Progress();
  progress.Show(viewlogic::ProgressMode::Plain, this, x(), y(), height(), width());
  setEnabled(false);
  QPromise<void> promise;
  QFutureWatcher<void> watcher;
  bool done = false;
  // The pump delivers the watcher's finished signal on this thread, and setting done ends
  // PumpUntil.
  connect(&watcher, &QFutureWatcherBase::finished, &watcher, [&done] { done = true; });
  watcher.setFuture(promise.future());
  std::exception_ptr thrown;
  // The thread captures locals by reference; the join below keeps them alive until it ends.
  std::thread worker([&] {
    promise.start();
    try {
      work();
    } catch (...) {
      thrown = std::current_exception();
    }
    // finish is reached even after an exception, so the pump always stops.
    promise.finish();
  });
  // The windows keep painting; a close asked for meanwhile is seen afterwards.
  Shell().Pump().PumpUntil([&done] { return done; });
  worker.join();
  QString failure;
  try {
    if (thrown) std::rethrow_exception(thrown);
  } catch (const std::exception& error) {
    failure = QString::fromLocal8Bit(error.what());
  }
  // If the main window was destroyed during the pump, none of its members may be touched, the
  // progress box included.
  if (!self) return false;
  progress.Close();
  setEnabled(true);
  if (!failure.isEmpty()) {
    Shell().ShowError(this, QStringLiteral("The work could not be finished: %1").arg(failure));
    return false;
  }
  return !m_closing;
}

void TKAV_MainForm::HandleShellMessage(ShellMessageId message, uint32_t wParam, int32_t lParam) {
  // lParam carries the slot index, and only a CloseRequest with kCloseRequestCode closes anything.
  if (message == ShellMessageId::CloseRequest && wParam == kCloseRequestCode) CloseResultWindow(lParam);
}

void TKAV_MainForm::ReleaseResultSlot(int slotIndex, const QWidget* window) {
  // Only a slot that still holds this very window is emptied, so a late call for a slot that is
  // already empty does nothing.
  if (ResultWindow(slotIndex) != window) return;
  m_resultWindows[static_cast<size_t>(slotIndex)].reset();
}

void TKAV_MainForm::CloseResultWindow(int slotIndex) {
  TDecoderResult_Form* window = ResultWindow(slotIndex);
  if (!window) return;
  // The QPointer turns null if the window is destroyed, so the slot is released only while the
  // window still exists.
  const QPointer<TDecoderResult_Form> closing(window);
  window->CloseResultForm();
  if (!PumpEvents(Life())) return;
  if (closing) ReleaseResultSlot(slotIndex, closing);
  if (!PumpEvents(Life())) return;
}

void TKAV_MainForm::CloseAllResultWindows() {
  for (int i = 0; i < ResultSlotCount(); ++i) {
    if (TDecoderResult_Form* window = ResultWindow(i)) window->close();
    // The slot is looked up again because close() runs handlers that can empty it.
    if (TDecoderResult_Form* window = ResultWindow(i)) {
      window->CloseResultForm();
      ReleaseResultSlot(i, window);
    }
    if (!PumpEvents(Life())) return;
  }
  m_resultWindows.clear();
}

void TKAV_MainForm::ShowAsn1Value(bool hasNode, const std::string& valueText) {
  Asn1ValuePage* page = m_asn1Frame->ValuePageWidget();
  // With a node, the value page is brought to the front and shows the text as Latin-1. Without
  // one, the edit is cleared. Either way the main window is restored and activated.
  if (hasNode) {
    m_asn1Frame->PageControl()->setCurrentIndex(TASN1_Frame::ValuePage);
    page->Input_Edit()->setPlainText(QString::fromLatin1(valueText.data(), static_cast<qsizetype>(valueText.size())));
  } else {
    page->Input_Edit()->clear();
  }
  showNormal();
  raise();
  activateWindow();
}

}  // namespace ui
