/*
 * Drives the ASN.1 workbench frame through its toolbar, data memo, hex grid, value page and Decode
 * button, using a fake host that records result-window requests, settings writes, help/about/exit
 * calls and message boxes. Each test gets a frame that is sized, shown and initialised. Small
 * helpers set the data text, switch to the value page and run a conversion through the shared
 * Decode button. The checks cover button enabling from hex digits, text and grid modes, Format,
 * paste and clear on the active page only, conversions, decoding into the host's temp folder,
 * length limits, error boxes and toolbar and panel geometry.
 */
#include "ui/workbench/asn1_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <regex>

#include "ber/ber_decoder.h"
#include "fake_frame_host.h"
#include "recording_services.h"
#include "ui/hexview/hex_grid_frame.h"
#include "ui/workbench/asn1_toolbar.h"
#include "ui/workbench/asn1_value_page.h"
#include "ui/workbench/button_frame.h"

namespace {

using viewlogic::ValueConverter;

// Members are constructed in declaration order. The host therefore exists before the frame is
// built on it, and messages refers to the host's recorder.
class Asn1FrameTest : public ::testing::Test {
 protected:
  Asn1FrameTest() : frame(host) {
    frame.resize(732, 480);
    frame.show();
    frame.Initialise();
  }

  void SetData(const QString& text) { frame.Data_Memo()->setPlainText(text); }
  ui::Asn1Toolbar& Bar() { return *frame.Toolbar(); }
  QPushButton& DecodeButton() { return *frame.ButtonFrame()->Decode_BitBtn(); }
  void ShowValuePage() { frame.PageControl()->setCurrentIndex(ui::TASN1_Frame::ValuePage); }
  QString Output() { return frame.ValuePageWidget()->Output_Memo()->toPlainText(); }
  // The value page converts through the same Decode button as the data page. DecodeValue picks the
  // converter, replaces the input text and clicks.
  void DecodeValue(ValueConverter converter, const QString& input) {
    frame.ValuePageWidget()->SelectConverter(converter);
    frame.ValuePageWidget()->Input_Edit()->setPlainText(input);
    DecodeButton().click();
  }

  uitest::FakeFrameHost host;
  uitest::RecordingMessages& messages = host.shell.messages;
  ui::TASN1_Frame frame;
};

// On start the data page is active in text mode. Decimal is pressed but disabled until grid mode.
// Decode is enabled even though the text is empty.
TEST_F(Asn1FrameTest, StartsOnTheDataPageInTextModeWithDecimalPressed) {
  EXPECT_EQ(frame.PageControl()->currentIndex(), ui::TASN1_Frame::DataStreamPage);
  EXPECT_EQ(frame.PageControl()->tabText(0), "ASN.1 Data Stream");
  EXPECT_EQ(frame.PageControl()->tabText(1), "ASN.1 Value");
  EXPECT_TRUE(Bar().Text_TB->isChecked());
  EXPECT_FALSE(Bar().Grid_TB->isChecked());
  EXPECT_FALSE(Bar().Grid_TB->isEnabled());  // no hex digit entered
  EXPECT_TRUE(Bar().Dec_TB->isChecked());
  EXPECT_FALSE(Bar().Dec_TB->isEnabled());
  EXPECT_FALSE(Bar().Ascii_TB->isEnabled());
  EXPECT_TRUE(DecodeButton().isEnabled());
  EXPECT_TRUE(frame.ValuePageWidget()->ConverterButton(ValueConverter::Boolean)->isChecked());
  EXPECT_TRUE(frame.Data_Memo()->isVisible());
  EXPECT_FALSE(frame.HexGrid_Frame()->isVisible());
  EXPECT_GE(frame.minimumHeight(), 280);
}

// The left buttons run from an 8 px margin in 23 px steps plus 4 px gaps, so Format starts at 8 +
// 23 + 4 = 35. The right buttons are placed from the right edge. QRect::right() is the last pixel,
// so right() + 1 is the first pixel after the button. Widening to 900 keeps Exit 8 px from the
// edge.
TEST_F(Asn1FrameTest, ToolbarHintsAndLayoutFromBothEdges) {
  EXPECT_EQ(Bar().Text_TB->toolTip(), "Text-Mode");
  EXPECT_EQ(Bar().pmiPaste->toolTip(), "paste from Clipboard");
  EXPECT_EQ(Bar().Hex_TB->toolTip(), "hexa-decimal");
  EXPECT_EQ(Bar().Text_TB->x(), 8);
  EXPECT_EQ(Bar().Format_TB->x(), 8 + 23 + 4);
  EXPECT_EQ(Bar().Dec_TB->x(), Bar().Grid_TB->x() + 23 + 4);
  EXPECT_LT(Bar().Format_TB->x() + 23 + 4, Bar().Grid_TB->x());  // a separator between
  EXPECT_EQ(Bar().Exit_TB->geometry().right() + 1, Bar().width() - 8);
  EXPECT_EQ(Bar().About_TB->geometry().right() + 1, Bar().Exit_TB->x() - 4);
  EXPECT_EQ(Bar().Setting_TB->geometry().right() + 1, Bar().Help_TB->x() - 4);
  frame.resize(900, 480);
  EXPECT_EQ(Bar().Exit_TB->geometry().right() + 1, Bar().width() - 8);
}

// Only hex digits enable Grid. In "xyz \n" none of x, y or z counts, while the 7 in "xyz 7" does.
TEST_F(Asn1FrameTest, GridButtonFollowsHexDigitsInTheText) {
  SetData("xyz \n");
  EXPECT_FALSE(Bar().Grid_TB->isEnabled());
  SetData("xyz 7");
  EXPECT_TRUE(Bar().Grid_TB->isEnabled());
}

// The button follows typing too: keys at the end of a text, then backspaces.
TEST_F(Asn1FrameTest, GridButtonFollowsTypingAndDeleting) {
  // Typed "q7" adds the digit 7, and "qz" adds none. Backspace removes the 7, but "30 7" still
  // keeps 3 and 0. A lone "b" after 20000 blanks still counts. The non-ASCII line, including its
  // full-width letters and digit, contains no ASCII hex digit.
  const struct {
    const char* note;
    QString text;
    QString typed;
    int backspaces;
    bool enabled;
  } cases[] = {
      {"typing a digit", "xyz ", "q7", 0, true},
      {"typing no digit", "xyz ", "qz", 0, false},
      {"deleting the only digit", "xyz 7", "", 1, false},
      {"deleting a digit of several", "30 7", "", 1, true},
      {"the only digit far behind blanks", QString(20000, ' ') + "b", "", 0, true},
      {"... and deleted", QString(20000, ' ') + "b", "", 1, false},
      {"letters beyond ASCII", QString::fromUtf8("Zügig ß データ ＡＢ０"), "", 0, false},
  };
  for (const auto& c : cases) {
    SetData(c.text);
    frame.Data_Memo()->setFocus();
    frame.Data_Memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(frame.Data_Memo(), c.typed);
    for (int i = 0; i < c.backspaces; ++i) QTest::keyClick(frame.Data_Memo(), Qt::Key_Backspace);
    EXPECT_EQ(Bar().Grid_TB->isEnabled(), c.enabled) << c.note;
  }
}

// Hex from other tools often comes as one line of thousands of digits. Qt's word wrap
// looks for the end of such a run again on every line it makes (a 200,000-digit paste
// took over a second, 4,000,000 digits minutes); the memos break lines at any character.
TEST_F(Asn1FrameTest, MemosBreakALongRunAtAnyCharacter) {
  // The text is "30 " followed by 5000 F's. The page is switched so each memo is visible, and
  // processEvents lets it lay out before its first block is inspected.
  const QString text = "30 " + QString(5000, 'F');
  const struct {
    QPlainTextEdit* memo;
    int page;
  } memos[] = {{frame.Data_Memo(), ui::TASN1_Frame::DataStreamPage},
               {frame.ValuePageWidget()->Input_Edit(), ui::TASN1_Frame::ValuePage},
               {frame.ValuePageWidget()->Output_Memo(), ui::TASN1_Frame::ValuePage}};
  for (const auto& m : memos) {
    const std::string name = m.memo->objectName().toStdString();
    frame.PageControl()->setCurrentIndex(m.page);
    m.memo->setPlainText(text);
    QCoreApplication::processEvents();
    const QTextLayout* layout = m.memo->document()->firstBlock().layout();
    ASSERT_GT(layout->lineCount(), 2) << name;
    // The short word shares its line with the run, and that line is as full as the next.
    EXPECT_GT(layout->lineAt(0).textLength(), 3) << name;
    EXPECT_EQ(layout->lineAt(0).textLength(), layout->lineAt(1).textLength()) << name;
    EXPECT_EQ(m.memo->toPlainText(), text) << name;
  }
}

// Format removes the blanks and upper-cases, giving "300A020105" plus a newline. With 33 b's, the
// first line holds 32 characters and the one left over goes on a second line, each ending in a
// newline.
TEST_F(Asn1FrameTest, FormatCleansUpperCasesAndCutsLines) {
  SetData("30 0a 02 01 05");
  Bar().Format_TB->click();
  EXPECT_EQ(frame.Data_Memo()->toPlainText(), "300A020105\n");
  SetData(QString(33, 'b'));
  Bar().Format_TB->click();
  EXPECT_EQ(frame.Data_Memo()->toPlainText(), QString(32, 'B') + "\nB\n");
}

// "ab c" has three digits, so the grid pads a leading zero to "0abc". Hex sets 16 bytes per row
// and releases Decimal. Clicking the pressed Hex button leaves it down, and back in text mode Hex
// is disabled.
TEST_F(Asn1FrameTest, GridModeShowsOddDigitCountWithALeadingZero) {
  SetData("ab c");
  Bar().Grid_TB->click();
  EXPECT_TRUE(frame.IsGridMode());
  EXPECT_FALSE(Bar().Text_TB->isChecked());
  EXPECT_TRUE(frame.HexGrid_Frame()->isVisible());
  EXPECT_FALSE(frame.Data_Memo()->isVisible());
  EXPECT_TRUE(Bar().Dec_TB->isEnabled());
  EXPECT_EQ(frame.HexGrid_Frame()->Data(), "0abc");
  Bar().Hex_TB->click();
  EXPECT_EQ(frame.HexGrid_Frame()->BytesPerRow(), 16);
  EXPECT_FALSE(Bar().Dec_TB->isChecked());
  Bar().Hex_TB->click();  // the pressed button stays down
  EXPECT_TRUE(Bar().Hex_TB->isChecked());
  Bar().Text_TB->click();
  EXPECT_FALSE(frame.IsGridMode());
  EXPECT_FALSE(Bar().Hex_TB->isEnabled());
}

// Pasting in grid mode returns to text mode and replaces the memo text. On the value page, the
// paste replaces only the input edit and leaves the data text as it was.
TEST_F(Asn1FrameTest, PasteReplacesTheTextOfTheActivePageOnly) {
  SetData("3000");
  Bar().Grid_TB->click();
  QApplication::clipboard()->setText("02 01 05");
  Bar().pmiPaste->click();
  EXPECT_FALSE(frame.IsGridMode());
  EXPECT_EQ(frame.Data_Memo()->toPlainText(), "02 01 05");

  ShowValuePage();
  QApplication::clipboard()->setText("FF");
  Bar().pmiPaste->click();
  EXPECT_EQ(frame.ValuePageWidget()->Input_Edit()->toPlainText(), "FF");
  EXPECT_EQ(frame.Data_Memo()->toPlainText(), "02 01 05");
}

// On the value page, Clear empties the input but keeps the last output, "-1" for the byte FF read
// as an integer. On the data page it also leaves grid mode and disables Grid and ASCII, while
// Decode stays enabled.
TEST_F(Asn1FrameTest, ClearEmptiesTheActivePageOnly) {
  ShowValuePage();
  DecodeValue(ValueConverter::Integer, "FF");
  Bar().Clear_TB->click();
  EXPECT_TRUE(frame.ValuePageWidget()->Input_Edit()->toPlainText().isEmpty());
  EXPECT_EQ(Output(), "-1");

  frame.PageControl()->setCurrentIndex(ui::TASN1_Frame::DataStreamPage);
  SetData("3000");
  Bar().Grid_TB->click();
  Bar().Clear_TB->click();
  EXPECT_TRUE(frame.Data_Memo()->toPlainText().isEmpty());
  EXPECT_FALSE(frame.IsGridMode());
  EXPECT_FALSE(Bar().Grid_TB->isEnabled());
  EXPECT_FALSE(Bar().Ascii_TB->isEnabled());
  EXPECT_TRUE(DecodeButton().isEnabled());
}

// The value page disables all six data-stream buttons. Grid mode survives the page switch, so
// Decimal is enabled again on return.
TEST_F(Asn1FrameTest, ValuePageDisablesTheDataButtons) {
  SetData("3000");
  Bar().Grid_TB->click();
  ShowValuePage();
  for (QToolButton* button :
       {Bar().Text_TB, Bar().Grid_TB, Bar().Format_TB, Bar().Dec_TB, Bar().Hex_TB, Bar().Ascii_TB})
    EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
  frame.PageControl()->setCurrentIndex(ui::TASN1_Frame::DataStreamPage);
  EXPECT_TRUE(Bar().Dec_TB->isEnabled());  // grid mode is still on
}

// A leading zero byte makes "00 FF" read as 255, where "FF" alone gave -1. Text that is not hex
// and empty input both produce "Error" in the output.
TEST_F(Asn1FrameTest, ValuePageConvertsAndKeepsOutputOnEmptyInput) {
  ShowValuePage();
  DecodeValue(ValueConverter::Boolean, "0001");
  EXPECT_EQ(Output(), "false");
  DecodeValue(ValueConverter::Integer, "00 FF");
  EXPECT_EQ(Output(), "255");
  DecodeValue(ValueConverter::UtcTime, "393130353036323334355A");
  EXPECT_EQ(Output(), "91/05/06 23:45 Z");
  DecodeValue(ValueConverter::Boolean, "xyz");
  EXPECT_EQ(Output(), "Error");
  DecodeValue(ValueConverter::Integer, "");
  EXPECT_EQ(Output(), "Error");
}

// Setting lastDecodeTime to -1 shows that the decode stored a new time. The regex escapes every
// metacharacter in the temp folder, so the path must be that folder followed by digits and ".XML".
// The file must match ber::DecodeBer for the same text.
TEST_F(Asn1FrameTest, DecodeWritesTheDocumentAndAsksForAResultWindow) {
  const QString text = "30 06 02 01 05 01 01 FF";
  SetData(text);
  host.settings.lastDecodeTime = -1;
  DecodeButton().click();
  ASSERT_EQ(host.openCalls.size(), 1u);
  EXPECT_EQ(host.openCalls[0].kind, ui::ResultWindowKind::ResultFile);
  const std::string path = host.openCalls[0].resultFilePath;
  EXPECT_TRUE(std::regex_match(
      path,
      std::regex(std::regex_replace(host.TempDir(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + R"(\d+\.XML)")))
      << path;
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), *ber::DecodeBer(text.toStdString()));
  EXPECT_GE(host.settings.lastDecodeTime, 0);  // the decode time replaced the -1
  EXPECT_TRUE(messages.shown.empty());
}

// With maxPDULength 2000, "3000" plus 3996 line breaks (4000 characters) still decodes. "3000"
// plus 3997 blanks (4001 characters) is refused with an error and opens no second window, so
// blanks and line breaks count too.
TEST_F(Asn1FrameTest, LengthLimitCountsEveryCharacter) {
  host.settings.maxPDULength = 2000;
  SetData("3000" + QString(3996, '\n'));
  DecodeButton().click();
  EXPECT_EQ(host.openCalls.size(), 1u);
  EXPECT_TRUE(messages.shown.empty());

  SetData("3000" + QString(3997, ' '));
  DecodeButton().click();
  EXPECT_EQ(host.openCalls.size(), 1u);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "ASN.1 PDU too long !");
  EXPECT_EQ(messages.shown[0].caption, "Error");
  EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Error);
}

// Empty text makes Decode do nothing. Blanks and a line break alone are not empty, so they are
// decoded and request a result window.
TEST_F(Asn1FrameTest, BlankTextDecodesButEmptyTextDoesNothing) {
  DecodeButton().click();
  EXPECT_TRUE(host.openCalls.empty());
  SetData(" \n ");
  DecodeButton().click();
  EXPECT_EQ(host.openCalls.size(), 1u);
}

// A temp folder that does not exist stops the decode before any window is requested and raises the
// general error box, with its detail in parentheses.
TEST_F(Asn1FrameTest, UnwritableTempFolderReachesTheGeneralErrorBox) {
  host.SetTempDir("/nonexistent-folder/Temp/");
  SetData("3000");
  DecodeButton().click();
  EXPECT_TRUE(host.openCalls.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.startsWith("Error occured (")) << messages.shown[0].text.toStdString();
  EXPECT_TRUE(messages.shown[0].text.endsWith(")"));
  EXPECT_EQ(messages.shown[0].caption, "General Error");
}

TEST_F(Asn1FrameTest, OpenResultOpensTheChosenFileInOpenResultMode) {
  uitest::ScriptedFileDialogs& dialogs = host.shell.fileDialogs;
  // The first scripted answer is empty, which cancels the dialog. The second names the file to
  // open.
  dialogs.answers = {"", "/results/123.XML"};
  Bar().OpenResult_TB->click();  // cancelled
  EXPECT_TRUE(host.openCalls.empty());
  Bar().OpenResult_TB->click();
  ASSERT_EQ(host.openCalls.size(), 1u);
  // The file opens in OpenResult mode, but the stored current mode stays Asn1. This dialog's
  // filter is empty.
  EXPECT_EQ(host.openCalls[0].resultFilePath, "/results/123.XML");
  EXPECT_EQ(host.openCalls[0].mode, platform::InputMode::OpenResult);
  EXPECT_EQ(host.settings.currentMode, platform::InputMode::Asn1);
  EXPECT_EQ(dialogs.requests[1].start, "/results/");
  EXPECT_TRUE(dialogs.requests[1].filter.isEmpty());
}

// Paths are UTF-8 bytes; a folder name beyond Latin-1 shows where they are read as Latin-1.
TEST_F(Asn1FrameTest, PathsBeyondAsciiReachTheDialogAndTheErrorTextIntact) {
  QTemporaryDir root;
  const QString folder = root.filePath(QString::fromUtf8("Prüfung データ"));
  ASSERT_TRUE(QDir().mkpath(folder));

  uitest::ScriptedFileDialogs& dialogs = host.shell.fileDialogs;
  host.decoderResultDir = folder.toStdString() + "/";
  Bar().OpenResult_TB->click();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].start, folder + "/");
  EXPECT_TRUE(QDir(dialogs.requests[0].start).exists());

  host.SetTempDir(folder.toStdString() + "/missing/");
  SetData("3000");
  DecodeButton().click();
  EXPECT_TRUE(host.openCalls.empty());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(folder + "/missing/")) << messages.shown[0].text.toStdString();
}

// Unconfirmed settings write nothing. Confirmed settings write once, and a failed write shows
// "Ini-File could not be written !".
TEST_F(Asn1FrameTest, SettingsWritesTheFileOnlyWhenConfirmed) {
  host.settingsConfirmed = false;
  Bar().Setting_TB->click();
  EXPECT_EQ(host.writes, 0);
  host.settingsConfirmed = true;
  host.writeSucceeds = false;
  Bar().Setting_TB->click();
  EXPECT_EQ(host.writes, 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Ini-File could not be written !");
  EXPECT_EQ(messages.shown[0].caption, "Error");
}

// Each of the three buttons reaches the host exactly once.
TEST_F(Asn1FrameTest, HelpAboutAndExitGoToTheMainWindow) {
  Bar().Help_TB->click();
  Bar().About_TB->click();
  Bar().Exit_TB->click();
  EXPECT_EQ(host.helps, 1);
  EXPECT_EQ(host.abouts, 1);
  EXPECT_EQ(host.exits, 1);
}

// At a frame width of 800, the panels holding the input and output memos are each 775 px wide.
TEST_F(Asn1FrameTest, ValuePanelsAre25PixelsNarrowerThanTheFrame) {
  ShowValuePage();
  frame.resize(800, 480);
  EXPECT_EQ(frame.ValuePageWidget()->Input_Edit()->parentWidget()->width(), 775);
  EXPECT_EQ(frame.ValuePageWidget()->Output_Memo()->parentWidget()->width(), 775);
}

}  // namespace
