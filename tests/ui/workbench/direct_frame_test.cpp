// The direct-mode frame on the offscreen platform: its groups and toolbar, the message
// list's resize rule, and paste, grid and clear driven through the buttons and the
// real clipboard.
#include "ui/workbench/direct_frame.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "recording_services.h"
#include "support/temp_folder.h"
#include "ui/hexview/hex_grid_frame.h"
#include "ui/workbench/button_frame.h"

namespace {

// Host with a test shell and a plain temp-folder string. Tests change tempDir after the frame is
// built, and the next paste writes its tmp.txt under the new value.
class TempDirHost : public ui::DirectFrameHost {
 public:
  ui::ShellContext& Shell() override { return shell; }
  std::string TempDir() const override { return tempDir; }
  std::string tempDir;
  uitest::TestShell shell;
};

// 70,000 digits in both cases, spaced every 64 digits as a hex dump would be.
QString LargeClipboardText(std::string* digits) {
  QString text;
  for (int i = 0; i < 70000; ++i) {
    const char c = "0123456789abcdefABCDEF"[i % 22];
    digits->push_back(c);
    text.append(QChar(c));
    if (i % 64 == 63) text.append(' ');
  }
  return text;
}

class DirectFrameTest : public ::testing::Test {
 protected:
  // temp is declared before host and frame, so its folder exists when the constructor body hands
  // it to the host.
  DirectFrameTest() : frame(host) {
    host.tempDir = temp.Dir();
    frame.resize(600, 560);
    frame.show();
  }

  void Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    frame.Paste_TB->click();
  }
  QPushButton& Decode() { return *frame.ButtonFrame()->Decode_BitBtn(); }
  // The grid frame's own toolbar counts as shown only if it exists and is visible.
  bool GridToolbarShown() {
    const auto* toolbar = frame.HexGrid_Frame()->findChild<QToolBar*>();
    return toolbar != nullptr && toolbar->isVisible();
  }

  testsupport::TempFolder temp{"direct_frame"};
  TempDirHost host;
  uitest::RecordingMessages& messages = host.shell.messages;
  ui::TDirect_Frame frame;
};

TEST_F(DirectFrameTest, GroupsCaptionsAndToolbarInOrder) {
  EXPECT_EQ(frame.MainDataGroup()->title(), "Main Data");
  EXPECT_EQ(frame.MessageGroup()->title(), "Message");
  EXPECT_EQ(frame.DataGroup()->title(), "Data");
  EXPECT_LT(frame.MainDataGroup()->y(), frame.MessageGroup()->y());
  EXPECT_LT(frame.MessageGroup()->y(), frame.DataGroup()->y());
  EXPECT_LT(frame.DataGroup()->y(), frame.ButtonFrame()->y());

  const auto* form = qobject_cast<QFormLayout*>(frame.MainDataGroup()->layout());
  ASSERT_NE(form, nullptr);
  // Each main-data value label must sit in the group's form layout beside a caption label with the
  // same text, and start out empty.
  for (const char* caption : {"Family", "Sub-Family", "Name", "Version", "Info"}) {
    QLabel* value = frame.MainDataValue(caption);
    ASSERT_NE(value, nullptr) << caption;
    const auto* label = qobject_cast<QLabel*>(form->labelForField(value));
    ASSERT_NE(label, nullptr) << caption;
    EXPECT_EQ(label->text(), caption);
    EXPECT_TRUE(value->text().isEmpty()) << caption;
  }

  EXPECT_FALSE(frame.Message_CB()->isEditable());
  EXPECT_EQ(frame.Message_CB()->count(), 0);
  EXPECT_EQ(frame.minimumWidth(), 420);
  EXPECT_EQ(frame.Data_Memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  const struct {
    QToolButton* button;
    const char* hint;
    bool twoState;
  } tools[] = {
      {frame.Text_TB, "Text Mode", true},
      {frame.Format_TB, "Create/Format Hex String", false},
      {frame.Grid_TB, "Grid Mode", true},
      {frame.Dec_TB, "Decimal Rows", true},
      {frame.Hex_TB, "Hexadecimal Rows", true},
      {frame.Ascii_TB, "ASCII Column", true},
      {frame.Paste_TB, "Paste from Clipboard", false},
      {frame.Clear_TB, "Clear", false},
  };
  int previousX = -1;
  // The tools must appear left to right in table order, with strictly increasing x. Only the mode
  // and row toggles are checkable, and every tool has an icon.
  for (const auto& tool : tools) {
    EXPECT_EQ(tool.button->toolTip(), tool.hint);
    EXPECT_EQ(tool.button->isCheckable(), tool.twoState) << tool.hint;
    EXPECT_FALSE(tool.button->icon().isNull()) << tool.hint;
    EXPECT_GT(tool.button->x(), previousX) << tool.hint;
    previousX = tool.button->x();
  }

  // Text Mode down, Grid Mode disabled, Decode disabled at start.
  EXPECT_TRUE(frame.Text_TB->isChecked());
  EXPECT_FALSE(frame.Grid_TB->isEnabled());
  EXPECT_FALSE(frame.Dec_TB->isEnabled());
  EXPECT_FALSE(Decode().isEnabled());
  EXPECT_TRUE(frame.Data_Memo()->isVisible());
  EXPECT_FALSE(frame.HexGrid_Frame()->isVisible());
}

TEST_F(DirectFrameTest, MessageListEndsTenPixelsFromItsGroupsRightEdge) {
  // At each width, processEvents lets the layout settle. The combo box must then end 10 px inside
  // the Message group's right edge and stay within the group vertically.
  for (const int width : {420, 600, 913}) {
    frame.resize(width, 560);
    QCoreApplication::processEvents();
    const QRect list = frame.Message_CB()->geometry();
    EXPECT_EQ(list.right() + 1, frame.MessageGroup()->width() - 10) << width;
    EXPECT_GE(list.top(), frame.MessageGroup()->contentsRect().top()) << width;
    EXPECT_LE(list.bottom(), frame.MessageGroup()->height()) << width;
  }
}

// A large paste: the editor shows a preview, the grid and Format get every digit, and
// Clear gives the editor back.
TEST_F(DirectFrameTest, LargePasteGridAndClear) {
  std::string digits;
  Paste(LargeClipboardText(&digits));
  // A large paste disables the memo and shows only the first 500 digits plus "...", 503 characters
  // in all. The full digit string, without blanks, goes to tmp.txt and to DataText with a CRLF.
  EXPECT_FALSE(frame.Data_Memo()->isEnabled());
  const QString preview = frame.Data_Memo()->toPlainText();
  EXPECT_EQ(preview.size(), 503);
  EXPECT_TRUE(preview.endsWith("..."));
  EXPECT_EQ(preview.left(500).toStdString(), digits.substr(0, 500));
  EXPECT_EQ(testsupport::ReadFile(temp.Path("tmp.txt")), digits + "\r\n");
  EXPECT_EQ(frame.DataText(), digits + "\r\n");
  EXPECT_TRUE(frame.Grid_TB->isEnabled());

  frame.Grid_TB->click();
  EXPECT_TRUE(frame.Grid_TB->isChecked());
  EXPECT_FALSE(frame.Text_TB->isChecked());
  EXPECT_TRUE(frame.HexGrid_Frame()->isVisible());
  EXPECT_FALSE(frame.Data_Memo()->isVisible());
  // The grid gets all 70,000 digits, 10 bytes per row in decimal, with the ASCII column on and its
  // own toolbar hidden. Format is disabled while the grid is shown.
  EXPECT_EQ(frame.HexGrid_Frame()->Data(), digits);
  EXPECT_EQ(frame.HexGrid_Frame()->BytesPerRow(), 10);
  EXPECT_TRUE(frame.HexGrid_Frame()->ShowCharacters());
  EXPECT_FALSE(GridToolbarShown());
  EXPECT_FALSE(frame.Format_TB->isEnabled());
  EXPECT_TRUE(frame.Dec_TB->isChecked());
  EXPECT_TRUE(frame.Ascii_TB->isChecked());

  frame.Hex_TB->click();
  EXPECT_EQ(frame.HexGrid_Frame()->BytesPerRow(), 16);
  EXPECT_TRUE(frame.Hex_TB->isChecked());
  EXPECT_FALSE(frame.Dec_TB->isChecked());
  frame.Hex_TB->click();  // down already: stays down
  EXPECT_TRUE(frame.Hex_TB->isChecked());
  EXPECT_EQ(frame.HexGrid_Frame()->BytesPerRow(), 16);
  frame.Ascii_TB->click();
  EXPECT_FALSE(frame.HexGrid_Frame()->ShowCharacters());
  frame.Grid_TB->click();  // down already: stays down
  EXPECT_TRUE(frame.Grid_TB->isChecked());
  EXPECT_TRUE(frame.HexGrid_Frame()->isVisible());

  frame.Text_TB->click();
  EXPECT_TRUE(frame.Data_Memo()->isVisible());
  // Format works on the full data even while the memo only holds the preview. The grid then shows
  // every a-f upper-cased, which the transform reproduces by subtracting 32.
  frame.Format_TB->click();
  EXPECT_FALSE(frame.Data_Memo()->isEnabled());
  frame.Grid_TB->click();
  std::string upper = digits;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'f' ? c - 32 : c; });
  EXPECT_EQ(frame.HexGrid_Frame()->Data(), upper);

  // Clear returns to an empty, enabled text memo and disables Grid and ASCII, and the whole
  // sequence raises no message.
  frame.Clear_TB->click();
  EXPECT_TRUE(frame.Data_Memo()->isEnabled());
  EXPECT_TRUE(frame.Data_Memo()->isVisible());
  EXPECT_TRUE(frame.Data_Memo()->toPlainText().isEmpty());
  EXPECT_TRUE(frame.DataText().empty());
  EXPECT_TRUE(frame.Text_TB->isChecked());
  EXPECT_FALSE(frame.Grid_TB->isEnabled());
  EXPECT_FALSE(frame.Ascii_TB->isEnabled());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DirectFrameTest, SmallPasteFormatAndTyping) {
  // The paste keeps only hex digits, dropping the blank and the dash, and writes them to tmp.txt
  // with a CRLF.
  Paste("0a 1B-2c");
  EXPECT_TRUE(frame.Data_Memo()->isEnabled());
  EXPECT_EQ(frame.Data_Memo()->toPlainText(), "0a1B2c");
  EXPECT_EQ(testsupport::ReadFile(temp.Path("tmp.txt")), "0a1B2c\r\n");
  frame.Format_TB->click();
  EXPECT_EQ(frame.Data_Memo()->toPlainText(), "0A1B2C");

  frame.Text_TB->click();  // down already: nothing changes
  EXPECT_TRUE(frame.Text_TB->isChecked());
  EXPECT_EQ(frame.Data_Memo()->toPlainText(), "0A1B2C");

  frame.Data_Memo()->setFocus();
  frame.Data_Memo()->moveCursor(QTextCursor::End);
  // Typed text goes into DataText as typed, blank included. The grid drops the blank, and its nine
  // digits get a leading zero. The typed lower-case digits are not upper-cased there.
  QTest::keyClicks(frame.Data_Memo(), " 3d4");
  EXPECT_EQ(frame.DataText(), "0A1B2C 3d4");
  frame.Grid_TB->click();
  EXPECT_EQ(frame.HexGrid_Frame()->Data(), "00A1B2C3d4");  // the grid makes the count even

  frame.Clear_TB->click();
  // After Clear, "xyz" has no hex digit so Grid stays disabled, and "e" enables it. Decode stays
  // disabled throughout.
  QTest::keyClicks(frame.Data_Memo(), "xyz");
  EXPECT_FALSE(frame.Grid_TB->isEnabled());
  QTest::keyClicks(frame.Data_Memo(), "e");
  EXPECT_TRUE(frame.Grid_TB->isEnabled());
  EXPECT_FALSE(Decode().isEnabled());
}

TEST_F(DirectFrameTest, UnwritablePasteFileWarnsOnceAndKeepsThePaste) {
  // The temp folder does not exist. The paste shows one warning naming the tmp.txt path it could
  // not write, yet the memo and the grid still get the pasted digits.
  host.tempDir = temp.Dir() + "missing/";
  Paste("30 03 02 01 05");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Warning);
  EXPECT_TRUE(messages.shown[0].text.contains(QString::fromStdString(host.tempDir + "tmp.txt")));
  EXPECT_EQ(frame.Data_Memo()->toPlainText(), "3003020105");
  frame.Grid_TB->click();
  EXPECT_EQ(frame.HexGrid_Frame()->Data(), "3003020105");
}

}  // namespace
