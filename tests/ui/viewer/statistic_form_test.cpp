/*
 * Tests the statistics command and the dialog it fills. The fixture loads a result document and
 * builds a StatisticsCommandInput for one focused node. It runs RunStatisticsCommand with a
 * callback in place of the modal show, so a test can read the dialog's rows, the window's texts,
 * the recorded error boxes and the dialogActive flag afterwards. The flags are one static object
 * shared by every dialog and every test, so SetUp and single tests set dialogActive before they
 * rely on it. The last three tests build the dialog directly and check its captions, colours,
 * fixed height and how the flag follows activation and closing.
 */
#include "ui/viewer/statistic_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <optional>
#include <string>

#include "platform/shell_settings.h"
#include "recording_services.h"
#include "result/result_document.h"
#include "result_tree_fixture.h"
#include "ui/viewer/statistics_command.h"

namespace {

// The shell's flags as a main window would hand them to its windows.
platform::ProcessFlags& TestFlags() {
  // A function-local static, so the fixture, each dialog and the command all see one object, and a
  // value set by one test lasts into the next.
  static platform::ProcessFlags flags;
  return flags;
}

using Row = ui::TStatistic_Form::Row;
using ui::StatisticsOutcome;

// Blocks with different statistics after messages 1 and 3; the block after message 2
// has none, the one after message 3 no description, and message 4 has nothing after it.
const char* const kBlocks =
    "<ASN1_BER_DECODER>"
    "<M1 pos=\"0.0\" lenpos=\"1\"><A pos=\"2.0\">00</A></M1>"
    "<TESSALY_INFORMATION><DECODER_STATISTICS><INPUT_DATA_LENGTH>100</INPUT_DATA_LENGTH>"
    "<ANALYZED_DATA_LENGTH>99</ANALYZED_DATA_LENGTH><ERROR_CODE>200</ERROR_CODE>"
    "<ERROR_DESCRIPTION>OK</ERROR_DESCRIPTION></DECODER_STATISTICS></TESSALY_INFORMATION>"
    "<M2 pos=\"3.0\" lenpos=\"1\"/>"
    "<TESSALY_INFORMATION><OTHER_BLOCK/></TESSALY_INFORMATION>"
    "<M3 pos=\"4.0\" lenpos=\"1\"><B pos=\"5.0\" lenpos=\"1\"><C pos=\"6.0\">01</C></B></M3>"
    "<TESSALY_INFORMATION><DECODER_STATISTICS><INPUT_DATA_LENGTH>100</INPUT_DATA_LENGTH>"
    "<ANALYZED_DATA_LENGTH>120</ANALYZED_DATA_LENGTH><ERROR_CODE>601</ERROR_CODE>"
    "</DECODER_STATISTICS></TESSALY_INFORMATION>"
    "<M4 pos=\"7.0\" lenpos=\"1\"/>"
    "</ASN1_BER_DECODER>";

// Four records; the third is SEQUENCE { SEQUENCE { INTEGER 7, BOOLEAN TRUE } }.
const char* const kFourRecordsHex =
    "020105"
    "0403AABBCC"
    "30083006020107"
    "0101FF"
    "0500";

// The five texts the dialog's rows should show, in Row order: input length, analysed length, error
// code, description and decoding time.
struct Expected {
  const char* input;
  const char* analyzed;
  const char* code;
  const char* description;
  const char* time;
};

// A result document loaded through the real loader, and one window's statistics state.
class StatisticCommandTest : public uitest::ResultTreeTest {
 protected:
  // RefusalsAndErrorBoxes leaves dialogActive true on purpose, and the static flags outlive each
  // test, so every test starts from false.
  void SetUp() override { TestFlags().dialogActive = false; }

  // Runs the command for a focused node as a window would; the dialog is not shown
  // modally but its state at that moment is kept.
  StatisticsOutcome Run(result::NodeId focused, std::int64_t timeMs, bool loaded = true,
                        ui::TStatistic_Form* dialog = nullptr) {
    ui::StatisticsCommandInput input;
    input.window = &m_window;
    input.flags = &TestFlags();
    input.messages = &m_messages;
    input.loaded = loaded;
    input.message = ui::FocusedMessageElement(Doc(), focused);
    input.decodingTimeMs = timeMs;
    input.dialog = dialog;
    // Cleared before each run so that a refusal, where the callback never fires, leaves it empty.
    // The tests use has_value() to tell a shown dialog from a refused one.
    m_flagWhileShown.reset();
    // The callback stands in for the modal show and records dialogActive at that moment. The Shown
    // cases expect true there, and false again once the command returns.
    return ui::RunStatisticsCommand(input, m_texts,
                                    [this](ui::TStatistic_Form&) { m_flagWhileShown = TestFlags().dialogActive; });
  }

  void ExpectRows(const ui::TStatistic_Form& dialog, const Expected& expected) {
    EXPECT_EQ(dialog.ValueText(Row::InputLength).toStdString(), expected.input);
    EXPECT_EQ(dialog.ValueText(Row::AnalyzedLength).toStdString(), expected.analyzed);
    EXPECT_EQ(dialog.ValueText(Row::ErrorCode).toStdString(), expected.code);
    EXPECT_EQ(dialog.ValueText(Row::ErrorDescription).toStdString(), expected.description);
    EXPECT_EQ(dialog.ValueText(Row::DecodingTime).toStdString(), expected.time);
  }

  QWidget m_window;
  ui::TStatistic_Form m_dialog{TestFlags(), &m_window};
  // Kept across Run calls within a test, so a step that shows no dialog still sees the texts left
  // by the step before it.
  result::DecoderStatistics m_texts;  // the window's four texts
  // Empty means the dialog was never shown. Otherwise it holds the flag as the callback saw it.
  std::optional<bool> m_flagWhileShown;
  uitest::RecordingMessages m_messages;
};

// Walks one dialog and one set of texts through five focuses. "C" lies in message 3, whose block
// says input 100 and analysed 120, so the analysed row is cut to "100 Bytes". A time of 7 ms is
// shown as "< 10 msec". At M2 the expected rows take message 3's figures and keep the description
// "OK" from the step before. At M4 the rows stay exactly as "B" left them.
TEST_F(StatisticCommandTest, OneWindowAskingForSeveralMessages) {
  ASSERT_EQ(Load(kBlocks), result::LoadStatus::Ok);
  const struct {
    const char* focus;
    std::int64_t timeMs;
    Expected rows;
    const char* analyzedText;  // the window's text afterwards
    const char* error;         // nullptr: the dialog is shown
  } steps[] = {
      // Deep in message 3: the analysed length is cut to the input length; no description.
      {"C", 7, {"100 Bytes", "100 Bytes", "601", "", "< 10 msec"}, "100", nullptr},
      {"A", 10, {"100 Bytes", "99 Bytes", "200", "OK", "10 msec"}, "99", nullptr},
      // The block after message 2 has no statistics; message 3's block lacks a description.
      {"M2", 12345, {"100 Bytes", "100 Bytes", "601", "OK", "12345 msec"}, "100", nullptr},
      {"B", 9, {"100 Bytes", "100 Bytes", "601", "OK", "< 10 msec"}, "100", nullptr},
      // Nothing after message 4: the dialog keeps what it showed last.
      {"M4", 50, {"100 Bytes", "100 Bytes", "601", "OK", "< 10 msec"}, "100", "Statistics not available !"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(testing::Message() << step.focus << " " << step.timeMs);
    // Cleared per step so that the box count checked below belongs to this step alone.
    m_messages.shown.clear();
    const StatisticsOutcome outcome = Run(Find(step.focus), step.timeMs, true, &m_dialog);
    ExpectRows(m_dialog, step.rows);
    EXPECT_EQ(m_texts.analyzedLength, step.analyzedText);
    EXPECT_FALSE(TestFlags().dialogActive);
    // An error step must show one box and must never reach the show callback. A shown step must
    // raise no box at all.
    if (step.error) {
      EXPECT_EQ(outcome, StatisticsOutcome::NotAvailable);
      EXPECT_FALSE(m_flagWhileShown.has_value()) << "no dialog after an error";
      ASSERT_EQ(m_messages.shown.size(), 1u);
      EXPECT_EQ(m_messages.shown[0].text.toStdString(), step.error);
    } else {
      EXPECT_EQ(outcome, StatisticsOutcome::Shown);
      EXPECT_EQ(m_flagWhileShown, std::optional<bool>(true)) << "DialogActive while shown";
      EXPECT_TRUE(m_messages.shown.empty());
    }
  }
}

// kFourRecordsHex has 3+5+7+3+2 = 20 bytes. Child 0 of the third record is the inner SEQUENCE, and
// its child 1 is the BOOLEAN, two levels below the message. FocusedMessageElement must climb from
// that node back to the message's element.
TEST_F(StatisticCommandTest, DeepNodeOfADecodedDocument) {
  const std::string hex = kFourRecordsHex;
  ASSERT_EQ(Load(uitest::DecodedDocument(hex)), result::LoadStatus::Ok);
  const result::NodeTree& tree = Doc().Tree();
  ASSERT_EQ(tree.MessageCount(), 4u);
  const result::NodeId message3 = tree.MessageNode(3);
  const result::NodeId deep = tree.Child(tree.Child(message3, 0), 1);
  ASSERT_NE(deep, result::kNoNode);
  EXPECT_EQ(tree.Depth(deep), 2);
  EXPECT_EQ(ui::FocusedMessageElement(Doc(), deep), Doc().Node(message3).element);

  ASSERT_EQ(Run(deep, 3, true, &m_dialog), StatisticsOutcome::Shown);
  // Each byte takes two hex digits, so 40 digits give "20 Bytes". Both length rows expect that
  // same text.
  const std::string bytes = std::to_string(hex.size() / 2) + " Bytes";
  ExpectRows(m_dialog, {bytes.c_str(), bytes.c_str(), "200", "OK", "< 10 msec"});
  EXPECT_EQ(m_texts.inputLength, std::to_string(hex.size() / 2));
}

// Each row is a case where the command refuses. When the document is not loaded it returns
// NotLoaded with no box, whatever the focus. With no focus it gives a NoMessage box, and at M4 a
// NotAvailable box. Without a dialog it still reads message 3's texts into the window, but leaves
// analysed at 120 instead of cutting it to 100.
TEST_F(StatisticCommandTest, RefusalsAndErrorBoxes) {
  ASSERT_EQ(Load(kBlocks), result::LoadStatus::Ok);
  const struct {
    const char* focus;  // nullptr: no focused node
    bool loaded;
    bool dialog;
    StatisticsOutcome outcome;
    const char* error;  // nullptr: no box
    const char* input;  // the window's texts afterwards
    const char* analyzed;
  } rows[] = {
      {"A", false, true, StatisticsOutcome::NotLoaded, nullptr, "", ""},
      {nullptr, false, true, StatisticsOutcome::NotLoaded, nullptr, "", ""},
      {nullptr, true, true, StatisticsOutcome::NoMessage, "Select a message to show corresponding statistic data!", "",
       ""},
      {"M4", true, true, StatisticsOutcome::NotAvailable, "Statistics not available !", "", ""},
      // Without a dialog the texts are read but not cut down.
      {"C", true, false, StatisticsOutcome::NoDialog, nullptr, "100", "120"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << (row.focus ? row.focus : "no focus") << " loaded " << row.loaded);
    // Every row starts with empty texts, no boxes and a blank dialog, so nothing from the previous
    // row can satisfy its checks.
    m_texts = {};
    m_messages.shown.clear();
    m_dialog.SetRows({});
    TestFlags().dialogActive = true;  // left over from elsewhere; the command clears it
    const result::NodeId focus = row.focus ? Find(row.focus) : result::kNoNode;
    EXPECT_EQ(Run(focus, 20, row.loaded, row.dialog ? &m_dialog : nullptr), row.outcome);
    EXPECT_FALSE(TestFlags().dialogActive);
    EXPECT_FALSE(m_flagWhileShown.has_value());
    EXPECT_EQ(m_texts.inputLength, row.input);
    EXPECT_EQ(m_texts.analyzedLength, row.analyzed);
    // SetRows({}) blanked the dialog, and no refusal may fill it, including the NoDialog case,
    // which is given no dialog.
    EXPECT_TRUE(m_dialog.ValueText(Row::InputLength).isEmpty());
    if (!row.error) {
      EXPECT_TRUE(m_messages.shown.empty());
      continue;
    }
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_EQ(m_messages.shown[0].text.toStdString(), row.error);
    // Every refusal box checked here has the same caption, icon and single OK button. Only the
    // text differs.
    EXPECT_EQ(m_messages.shown[0].caption, "Error");
    EXPECT_EQ(m_messages.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_EQ(m_messages.shown[0].buttons, ui::MessageButtons::Ok);
  }
}

// No show callback is passed, so the command runs the dialog modally. The zero-delay timer fires
// inside that modal loop, records what the dialog looks like, and clicks OK. Without the click
// RunStatisticsCommand would not return. A time of 42 ms, at or above 10, is shown as a plain "42
// msec".
TEST_F(StatisticCommandTest, ShowsTheDialogModallyByDefault) {
  ASSERT_EQ(Load(kBlocks), result::LoadStatus::Ok);
  ui::StatisticsCommandInput input;
  input.window = &m_window;
  input.flags = &TestFlags();
  input.messages = &m_messages;
  input.loaded = true;
  input.message = ui::FocusedMessageElement(Doc(), Find("A"));
  input.decodingTimeMs = 42;
  input.dialog = &m_dialog;
  std::optional<bool> modalAndActive;
  QString timeShown;
  QTimer::singleShot(0, &m_dialog, [&] {
    modalAndActive = m_dialog.isVisible() && m_dialog.isModal() && TestFlags().dialogActive;
    timeShown = m_dialog.ValueText(Row::DecodingTime);
    m_dialog.OkButton()->click();
  });
  EXPECT_EQ(ui::RunStatisticsCommand(input, m_texts), StatisticsOutcome::Shown);
  EXPECT_EQ(modalAndActive, std::optional<bool>(true));
  EXPECT_EQ(timeShown, "42 msec");
  EXPECT_FALSE(m_dialog.isVisible());
  EXPECT_FALSE(TestFlags().dialogActive);
}

// The loop casts 0 through kRowCount-1 straight to Row, so the captions and shown arrays must list
// the rows in enum order.
TEST(StatisticFormTest, RowsCaptionsAndColours) {
  ui::TStatistic_Form dialog(TestFlags());
  EXPECT_EQ(dialog.windowTitle(), "Decoder Statistic");
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
  auto* group = dialog.findChild<QGroupBox*>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title(), "Decoder Statistic");
  EXPECT_TRUE(group->font().bold());
  EXPECT_EQ(group->palette().color(QPalette::WindowText), QColor(Qt::darkRed));

  const char* const captions[] = {"Input Data Length", "Analyzed Data Length", "Error Code", "Error Description",
                                  "Decoding Time"};
  const result::StatisticsRows values{"a", "b", "c", "d", "e"};
  dialog.SetRows(values);
  const std::string shown[] = {values.inputLength, values.analyzedLength, values.errorCode, values.errorDescription,
                               values.decodingTime};
  dialog.show();
  int previousTop = -1;
  for (int row = 0; row < ui::TStatistic_Form::kRowCount; ++row) {
    SCOPED_TRACE(captions[row]);
    const auto r = static_cast<Row>(row);
    EXPECT_EQ(dialog.CaptionText(r).toStdString(), captions[row]);
    EXPECT_EQ(dialog.ValueText(r).toStdString(), shown[row]);
    QLabel* value = dialog.ValueLabel(r);
    EXPECT_EQ(value->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_FALSE(value->font().bold());
    // Rows run top to bottom, each caption level with its value and left of it.
    const auto caption = group->findChildren<QLabel*>();
    QLabel* captionLabel = nullptr;
    // Caption and value labels both live in the group. The values "a" to "e" never equal a
    // caption, so only the caption label can match.
    for (QLabel* label : caption)
      if (label->text() == captions[row]) captionLabel = label;
    ASSERT_NE(captionLabel, nullptr);
    EXPECT_EQ(captionLabel->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(captionLabel->geometry().top(), value->geometry().top());
    EXPECT_LT(captionLabel->geometry().right(), value->geometry().left());
    // previousTop starts at -1 so that the first row passes whatever its top.
    EXPECT_GT(value->geometry().top(), previousTop);
    previousTop = value->geometry().top();
  }
}

// The dialog opens at 496x208. Each resize keeps the requested width, while the height stays 208
// whether the request is taller or shorter.
TEST(StatisticFormTest, WidthChangesHeightStays) {
  ui::TStatistic_Form dialog(TestFlags());
  dialog.show();
  EXPECT_EQ(dialog.size(), QSize(496, 208));
  const QSize requests[] = {{700, 300}, {300, 100}, {496, 208}};
  for (const QSize& request : requests) {
    SCOPED_TRACE(request.width());
    dialog.resize(request);
    EXPECT_EQ(dialog.width(), request.width());
    EXPECT_EQ(dialog.height(), 208);
    // The OK button fills the bottom row.
    QPushButton* ok = dialog.OkButton();
    EXPECT_EQ(ok->text(), "OK");
    // Within 40 pixels of the dialog's width, so the button spans the row rather than keeping a
    // fixed size.
    EXPECT_GT(ok->width(), dialog.width() - 40);
    EXPECT_GT(ok->geometry().top(), dialog.findChild<QGroupBox*>()->geometry().bottom());
  }
}

TEST(StatisticFormTest, DialogActiveWhileActiveClearedWhenClosed) {
  TestFlags().dialogActive = false;
  ui::TStatistic_Form dialog(TestFlags());
  dialog.show();
  dialog.activateWindow();
  QApplication::processEvents();
  // processEvents lets the activation be delivered. The flag is only expected to be true once the
  // dialog really is the active window.
  ASSERT_EQ(QApplication::activeWindow(), &dialog);
  EXPECT_TRUE(TestFlags().dialogActive);
  for (const bool accept : {true, false}) {
    // Set to true before each close so that the clearing done by accept or reject can be observed.
    TestFlags().dialogActive = true;
    dialog.show();
    accept ? dialog.accept() : dialog.reject();
    EXPECT_FALSE(TestFlags().dialogActive);
    EXPECT_FALSE(dialog.isVisible());
  }

  std::optional<bool> flagWhileOpen;
  // Execute runs its own event loop. The timer reads the flag inside that loop and then clicks OK,
  // which ends the loop with Accepted.
  QTimer::singleShot(0, &dialog, [&] {
    flagWhileOpen = TestFlags().dialogActive;
    dialog.OkButton()->click();
  });
  EXPECT_EQ(dialog.Execute(), QDialog::Accepted);
  EXPECT_EQ(flagWhileOpen, std::optional<bool>(true));
  EXPECT_FALSE(TestFlags().dialogActive);
}

}  // namespace
