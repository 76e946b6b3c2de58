/*
 * Exercises the main form's handling of decoder result windows from start to finish. Each test
 * builds a main form over app folders in a fresh temporary directory, with a RecordingMessages
 * sink that collects each message the shell would show. Windows are then opened by decoding memo
 * text, by dropping or naming files, or by loading saved result documents. The form keeps its
 * windows in numbered slots, and closing one result window leaves its slot empty instead of
 * removing it. Tests read a slot's presenter (Setup, Display, load state) after WaitLoaded,
 * because a window loads only once it is on screen.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <functional>

#include "ber/ber_decoder.h"
#include "recording_services.h"
#include "support/temp_folder.h"
#include "ui/app/file_drop_filter.h"
#include "ui/app/main_form.h"
#include "ui/viewer/result_window.h"
#include "ui/workbench/asn1_frame.h"
#include "ui/workbench/asn1_value_page.h"
#include "ui/workbench/button_frame.h"
#include "viewlogic/result/result_commands.h"

namespace {

// Result windows load once they are on screen; this lets the event loop get there.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 3000) {
  // Polls the condition every 10 ms while the event loop runs, for at most `milliseconds`.
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < milliseconds) QTest::qWait(10);
  // Asked once more after the loop, so a condition that became true during the last wait still
  // counts.
  return done();
}

// A null window fails at once. Closing also ends the wait and returns true, so a window that
// rejects its input does not hold the test for the full three seconds.
bool WaitLoaded(ui::TDecoderResult_Form* window) {
  return window && WaitFor([&] { return window->Presenter().Loaded() || window->Presenter().Closing(); });
}

// Member order matters: root is declared before folders, so the temporary directory exists when
// folders is built from its path. messages is declared before form, so the sink outlives the form
// that holds a pointer to it.
class ResultWindowsTest : public ::testing::Test {
 protected:
  // The trailing slash is added here, so the folder paths come out as children of the temporary
  // directory.
  ResultWindowsTest() : folders(platform::MakeAppFolders(root.path().toStdString() + "/")) {
    platform::CreateAppFolders(folders);
    form = std::make_unique<ui::TKAV_MainForm>(folders, ui::ShellServices{&messages});
    form->show();
  }
  // The form goes first, and then the queued deferred deletions are run, so its result windows are
  // destroyed before the temporary directory and the message sink.
  ~ResultWindowsTest() override {
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Takes the same route a user does: text into the input memo, then a click on the Decode button.
  void Decode(const QString& text) {
    form->Asn1Frame()->Data_Memo()->setPlainText(text);
    form->Asn1Frame()->ButtonFrame()->Decode_BitBtn()->click();
  }
  // A failed write is recorded but does not stop the test; the path is returned either way.
  std::string WriteDocument(const char* name, const std::string& text) {
    const std::string path = root.path().toStdString() + "/" + name;
    EXPECT_TRUE(testsupport::WriteFile(path, text));
    return path;
  }
  // OpenResultWindow takes no path, so the file is handed over in the settings before the window
  // is opened.
  void OpenFile(const std::string& path) {
    form->Settings().resultFilePath = path;
    form->OpenResultWindow(ui::ResultWindowKind::ResultFile);
  }
  // Counts only the occupied slots. ResultSlotCount also includes slots that were emptied when
  // their windows closed.
  int OpenWindows() const {
    int count = 0;
    for (int i = 0; i < form->ResultSlotCount(); ++i) count += form->ResultWindow(i) != nullptr;
    return count;
  }

  QTemporaryDir root;
  platform::AppFolders folders;
  uitest::RecordingMessages messages;
  std::unique_ptr<ui::TKAV_MainForm> form;
};

// Three kinds of input: raw BER bytes, the same bytes in PEM, and a result document produced by
// the decoder.
TEST_F(ResultWindowsTest, DroppedAndNamedFilesOpenWithTheirInputBytes) {
  const std::string der = WriteDocument("cert.der", std::string("\x30\x03\x02\x01\x05", 5));
  const std::string pem =
      WriteDocument("cert.pem", "-----BEGIN CERTIFICATE-----\nMAMCAQU=\n-----END CERTIFICATE-----\n");
  const std::string saved = WriteDocument("saved.xml", *ber::DecodeBer("3003020105"));

  // A drop onto the input page opens the file once the drop is over.
  EXPECT_TRUE(
      ui::FileDropFilter::AcceptDroppedFiles(messages, form->Asn1Frame()->Data_Memo(), {QString::fromStdString(der)}));
  // The drop opens its window only after the drop handling returns, so the slot is waited for
  // rather than checked at once.
  ASSERT_TRUE(WaitFor([&] { return form->ResultSlotCount() == 1; }));
  ASSERT_TRUE(WaitLoaded(form->ResultWindow(0)));
  // The file's five bytes reach the window as hex text: 0x30 0x03 0x02 0x01 0x05 becomes
  // "3003020105".
  EXPECT_EQ(form->ResultWindow(0)->Presenter().Setup().inputText, "3003020105");
  EXPECT_EQ(form->ResultWindow(0)->Presenter().Setup().mode, platform::InputMode::Asn1);

  // Named on the command line: BER data and a result document.
  form->OpenFiles({QString::fromStdString(pem), QString::fromStdString(saved)});
  // Unlike the drop, OpenFiles fills both slots before it returns, so slots 1 and 2 exist at once.
  ASSERT_EQ(form->ResultSlotCount(), 3);
  ASSERT_TRUE(WaitLoaded(form->ResultWindow(1)));
  EXPECT_EQ(form->ResultWindow(1)->Presenter().Setup().inputText, "3003020105");
  ASSERT_TRUE(WaitLoaded(form->ResultWindow(2)));
  // A result document is handed over as a file path with no input text.
  EXPECT_EQ(form->ResultWindow(2)->Presenter().Setup().resultFile, saved);
  EXPECT_TRUE(form->ResultWindow(2)->Presenter().Setup().inputText.empty());
  EXPECT_TRUE(messages.shown.empty());
}

// A drop as the window system delivers it: to the main window's top-level QWindow, which
// passes it on to the widget under the pointer.
TEST_F(ResultWindowsTest, FilesDroppedOnTheMainWindowOpen) {
  const std::string der = WriteDocument("cert.der", std::string("\x30\x03\x02\x01\x05", 5));
  const std::string other = WriteDocument("other.der", std::string("\x05\x00", 2));
  // The window must be exposed first, so that windowHandle exists and can route the events to a
  // widget.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QWindow* window = form->windowHandle();
  ASSERT_NE(window, nullptr);
  struct Drop {
    const char* note;
    QPoint where;  // in window coordinates
  };
  // The form is the top-level widget, so coordinates mapped into it are the QWindow's coordinates.
  const QPoint onInput = form->Asn1Frame()->Data_Memo()->mapTo(form.get(), QPoint(5, 5));
  // Two pixels inside the bottom-right corner of the form.
  const QPoint onEdge(form->width() - 2, form->height() - 2);
  int expected = 0;
  for (const Drop& drop : {Drop{"on the input text", onInput}, Drop{"on the window's edge", onEdge}}) {
    SCOPED_TRACE(drop.note);
    // A fresh QMimeData for each drop, since the events only point to it.
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(QString::fromStdString(der)), QUrl::fromLocalFile(QString::fromStdString(other))});
    // The enter event has to be accepted, or the drop that follows would not be taken.
    QDragEnterEvent enter(drop.where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent dropped(drop.where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &dropped);
    EXPECT_TRUE(dropped.isAccepted());
    ++expected;
    // Each pass opens one more window, so after the second drop two slots are expected.
    ASSERT_TRUE(WaitFor([&] { return form->ResultSlotCount() == expected; }));
    ASSERT_TRUE(WaitLoaded(form->ResultWindow(expected - 1)));
    EXPECT_EQ(form->ResultWindow(expected - 1)->Presenter().Setup().inputText, "3003020105");
    // Two files: the first opens, with the warning that only one will.
    ASSERT_EQ(messages.shown.size(), static_cast<std::size_t>(expected));
    EXPECT_EQ(messages.shown.back().text, "Only one file will be opened");
  }
}

TEST_F(ResultWindowsTest, DecodeOpensAWindowWithEveryHandedOverValue) {
  // Both settings are set before decoding, so the checks below show they were passed into the new
  // window's Display.
  form->Settings().hexMode = true;
  form->Settings().iniThreshold = 77;
  Decode("30 03 02 01 05\n");
  ASSERT_EQ(form->ResultSlotCount(), 1);
  ui::TDecoderResult_Form* window = form->ResultWindow(0);
  ASSERT_TRUE(WaitLoaded(window));
  // The decode writes its result to resultFilePath; the title uses only the file name part of that
  // path.
  const QString fileName = QFileInfo(QString::fromStdString(form->Settings().resultFilePath)).fileName();
  // The number in the title is the slot index plus one: slot 0 shows "(1)", and slot 2 later shows
  // "(3)".
  EXPECT_EQ(window->windowTitle(), "Decoder Result (1) - " + fileName);
  EXPECT_EQ(window->Presenter().Setup().slotIndex, 0);
  EXPECT_EQ(window->Presenter().Setup().mode, platform::InputMode::Asn1);
  EXPECT_TRUE(window->Presenter().Display().hexMode);
  EXPECT_EQ(window->Presenter().Display().iniThreshold, 77);
  EXPECT_TRUE(window->Presenter().Accepted());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ResultWindowsTest, WindowsComeInTheCascadeOfTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The test keeps its own cascade state and advances it alongside the form's.
  viewlogic::CascadeState expected;
  for (int i = 0; i < 3; ++i) {
    Decode("3000");
    // NextCascadePosition advances `expected` on each call, so the i-th call gives the position of
    // the i-th window, computed from the screen size.
    const viewlogic::WindowPosition p = viewlogic::NextCascadePosition(expected, screen.width(), screen.height());
    ui::TDecoderResult_Form* window = form->ResultWindow(i);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->pos(), QPoint(p.left, p.top)) << i;
  }
  // After three windows, the form's cascade count matches the count the test reached on its own.
  EXPECT_EQ(form->Cascade().count, expected.count);
}

TEST_F(ResultWindowsTest, CloseBoxGoesThroughTheMainWindowAndEmptiesTheSlot) {
  Decode("3000");
  Decode("3000");
  // A QPointer turns null when the window is deleted, which lets the test see the deferred
  // deletion.
  QPointer<ui::TDecoderResult_Form> first = form->ResultWindow(0);
  ASSERT_TRUE(WaitLoaded(first));
  // The slot is emptied at once, but the window object stays alive until the deferred deletions
  // run.
  first->close();
  EXPECT_EQ(form->ResultWindow(0), nullptr);
  EXPECT_NE(form->ResultWindow(1), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());
  // The emptied slot stays; the next window gets the next index.
  Decode("3000");
  EXPECT_EQ(form->ResultSlotCount(), 3);
  // The slot index goes into the window's Setup before loading, so it can be checked ahead of
  // WaitLoaded.
  EXPECT_EQ(form->ResultWindow(2)->Presenter().Setup().slotIndex, 2);
  ASSERT_TRUE(WaitLoaded(form->ResultWindow(2)));
  EXPECT_TRUE(form->ResultWindow(2)->windowTitle().startsWith("Decoder Result (3) - "));
}

TEST_F(ResultWindowsTest, ExitClosesOnlyThatWindow) {
  Decode("3000");
  Decode("3000");
  // Exit on window 1 empties only slot 1; slot 0 and the main form stay.
  form->ResultWindow(1)->RunCommand(ui::ResultCommand::Exit);
  EXPECT_EQ(form->ResultWindow(1), nullptr);
  EXPECT_NE(form->ResultWindow(0), nullptr);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(ResultWindowsTest, WithoutNewResultWindowTheNextResultReplacesTheFirst) {
  // With this setting off, a new result closes the window that is open, and the new window still
  // takes a new slot: slot 0 empties and slot 1 fills.
  form->Settings().newResultWnd = false;
  Decode("3000");
  Decode("3000");
  EXPECT_EQ(form->ResultWindow(0), nullptr);
  EXPECT_NE(form->ResultWindow(1), nullptr);
  EXPECT_EQ(OpenWindows(), 1);

  // A path that does not exist: the old window stays, and only the error message is shown.
  OpenFile(root.path().toStdString() + "/missing.XML");
  EXPECT_NE(form->ResultWindow(1), nullptr);  // nothing closed
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Decoder Result could not be loaded !");
}

TEST_F(ResultWindowsTest, OpenResultHandsNoInputAndReturnsToTheAsn1Mode) {
  const std::string path = WriteDocument("saved.xml", *ber::DecodeBer("3003020105"));
  // The mode is set to OpenResult before opening, to check that both the window and the setting
  // come back to Asn1.
  form->Settings().currentMode = platform::InputMode::OpenResult;
  OpenFile(path);
  ui::TDecoderResult_Form* window = form->ResultWindow(0);
  ASSERT_TRUE(WaitLoaded(window));
  EXPECT_EQ(window->Presenter().Setup().mode, platform::InputMode::Asn1);
  EXPECT_EQ(form->Settings().currentMode, platform::InputMode::Asn1);
  EXPECT_EQ(window->windowTitle(), "Decoder Result (1) - saved.xml");
}

// A well-formed XML file whose root is not a decoder result. The window opens, rejects it and
// closes itself, so the slot empties later rather than at once.
TEST_F(ResultWindowsTest, RejectedDocumentClosesItsWindowAndSlot) {
  OpenFile(WriteDocument("other.xml", "<TESSALYREQUEST/>"));
  EXPECT_TRUE(WaitFor([&] { return form->ResultWindow(0) == nullptr; }));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The selected input file does not contain an ASN.1 Decoder result !");
}

TEST_F(ResultWindowsTest, ClosingTheMainWindowClosesEveryResultWindow) {
  Decode("3000");
  Decode("3000");
  QPointer<ui::TDecoderResult_Form> second = form->ResultWindow(1);
  // Closing the main form drops all slots, not just their windows, so the count goes to 0.
  form->close();
  EXPECT_EQ(form->ResultSlotCount(), 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(second.isNull());
}

// true switches to the value page and fills its input; false keeps whatever page is current and
// clears the input.
TEST_F(ResultWindowsTest, ShowAsn1DecoderFillsTheValuePage) {
  form->ShowAsn1Value(true, "0A1B");
  EXPECT_EQ(form->Asn1Frame()->PageControl()->currentIndex(), ui::TASN1_Frame::ValuePage);
  EXPECT_EQ(form->Asn1Frame()->ValuePageWidget()->Input_Edit()->toPlainText(), "0A1B");
  form->Asn1Frame()->PageControl()->setCurrentIndex(ui::TASN1_Frame::DataStreamPage);
  form->ShowAsn1Value(false, "");
  EXPECT_EQ(form->Asn1Frame()->PageControl()->currentIndex(), ui::TASN1_Frame::DataStreamPage);
  EXPECT_TRUE(form->Asn1Frame()->ValuePageWidget()->Input_Edit()->toPlainText().isEmpty());
}

TEST_F(ResultWindowsTest, OtherShellMessagesAreIgnored) {
  Decode("3000");
  // Each of these three calls differs from the closing call below in one argument only, and none
  // of them closes the window.
  form->HandleShellMessage(ui::ShellMessageId::Ignored, ui::kCloseRequestCode, 0);
  form->HandleShellMessage(ui::ShellMessageId::CloseRequest, 178, 0);
  form->HandleShellMessage(ui::ShellMessageId::CloseRequest, ui::kCloseRequestCode, 5);
  EXPECT_NE(form->ResultWindow(0), nullptr);
  form->HandleShellMessage(ui::ShellMessageId::CloseRequest, ui::kCloseRequestCode, 0);
  EXPECT_EQ(form->ResultWindow(0), nullptr);
}

}  // namespace
