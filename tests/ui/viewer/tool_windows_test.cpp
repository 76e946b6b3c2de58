// The result window with its tool windows: the input bytes follow the tree and the
// tree follows the input bytes, the value and additional information show the focused
// node, and the windows float, dock and close as a user arranges them.
#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "result/column_texts.h"
#include "result_window_fixture.h"
#include "support/param_names.h"
#include "ui/hexview/bitgrid/bin_grid_frame.h"
#include "ui/hexview/bitgrid/ts_bin_grid.h"
#include "ui/hexview/hex_grid_frame.h"
#include "ui/hexview/hex_grid_view.h"
#include "ui/services/help.h"
#include "ui/viewer/input_data_form.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/text_tool_window.h"
#include "viewlogic/palette.h"

namespace uitest {
namespace {

using result::NodeId;
using ui::ResultCommand;
using viewlogic::ToolKind;

// 30 0D 02 01 05 30 80 01 01 FF 00 00 80 01 07: an outer SEQUENCE with an INTEGER, an
// indefinite-length SEQUENCE holding a BOOLEAN, and a context tag.
const std::string kWorkedExample = "300D02010530800101FF0000800107";

// Each test opens a result window, presses tool buttons and drives the input data grid and the
// tree with real mouse clicks. The selection, the highlighted byte range and the tool windows'
// state are then read back.
class ToolWindowsTest : public ResultWindowTest {
 protected:
  ToolWindowsTest() { WithoutAutomaticToolWindows(); }

  // A fresh decode: the document of `decoded` with `input` as the window's input bytes.
  ui::TDecoderResult_Form& OpenDecode(const std::string& decoded, const std::string& input) {
    // inputText is set before show, so the load that show starts already has the input bytes. The
    // wait processes events until the presenter reports Loaded, and gives up after 5 seconds.
    ui::TDecoderResult_Form& window = Create(WriteDocument(DecoderDocumentOf(decoded)));
    window.Presenter().Setup().inputText = input;
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Presenter().Loaded(); }, 5000));
    return window;
  }

  // Clicks only when the button's state differs from the wanted one. Pressing an already pressed
  // button therefore leaves it down instead of toggling it off.
  void Press(ResultCommand command, bool down = true) {
    QToolButton* button = m_window->Pieces().commands->Button(command);
    if (button->isChecked() != down) button->click();
  }

  // The hex grid inside the input data form. The tests call it only after pressing InputData.
  ui::THexGrid_Frame& Grid() { return *m_window->Pieces().tools->InputDataForm()->Grid(); }

  // Maps the byte index to its grid cell through the grid's own layout, then clicks the cell's
  // centre. The click goes through the same mouse handling a user's click would.
  void ClickByte(int64_t index) {
    ui::HexGridView& view = *Grid().Grid();
    const viewlogic::GridCell cell = Grid().Layout().CellOf(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.CellRect(cell).center());
  }

  void ClickNode(NodeId id) {
    const QModelIndex index = m_window->Model()->IndexFromNode(id);
    ASSERT_TRUE(index.isValid());
    // Scrolled first because visualRect of a row outside the viewport lies outside it, and the
    // click would miss.
    m_window->Tree()->scrollTo(index);
    QTest::mouseClick(m_window->Tree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      m_window->Tree()->visualRect(index).center());
  }

  // The focused node's Pos column, such as "2.0" for the INTEGER at byte 2, or "none" when nothing
  // is focused.
  std::string PosOfFocused() {
    const NodeId focused = m_window->Presenter().FocusedNode();
    if (focused == result::kNoNode) return "none";
    return result::ColumnText(*m_window->Presenter().Document(), focused, static_cast<int>(result::Column::Pos));
  }
};

// A second result window beside the test's own.
class SecondWindow : public ToolWindowsTest {
 public:
  ui::TDecoderResult_Form& OpenSecond(const std::string& xml, int slot, platform::InputMode mode) {
    return Open(xml, slot, mode);
  }
  ui::TDecoderResult_Form* Window() const { return m_window; }
  void TestBody() override {}
};

// One grid click and what should follow. flags is compared against the range's flags masked to
// 0xF000, and rangeEnd is inclusive.
struct GridClickRow {
  const char* note;
  int64_t byte;
  const char* selected;  // Pos of the node the tree selects, "none" when it deselects
  int64_t rangeStart;
  int64_t rangeEnd;
  uint16_t flags;
  bool split;
};

// Lets gtest print a row by its note.
void PrintTo(const GridClickRow& row, std::ostream* os) {
  *os << row.note;
}

class GridClickTest : public ToolWindowsTest, public testing::WithParamInterface<GridClickRow> {};

// The input carries two bytes after the decoded items.
TEST_P(GridClickTest, ClickedByteSelectsItsNodeAndHighlightsItsRange) {
  const GridClickRow& row = GetParam();
  // kWorkedExample is 15 bytes, 0 to 14, so AABB adds bytes 15 and 16, which belong to no item.
  OpenDecode(kWorkedExample, kWorkedExample + "AABB");
  Press(ResultCommand::InputData);
  ASSERT_TRUE(m_window->Pieces().tools->InputDataForm()->isVisible());
  ClickByte(row.byte);
  EXPECT_EQ(PosOfFocused(), row.selected);
  const viewlogic::HexRangeState& range = Grid().Range();
  EXPECT_EQ(range.RangeStart(), row.rangeStart);
  EXPECT_EQ(range.RangeEnd(), row.rangeEnd);
  EXPECT_EQ(range.Flags() & 0xF000, row.flags);
  EXPECT_EQ(range.Split(), row.split);
  EXPECT_EQ(Grid().CursorByteIndex(), row.byte) << "the cursor stays where the user clicked";
}

// Byte 2 is the INTEGER's identifier and byte 4 its contents, and both give the INTEGER's range
// 2..4. Byte 1 is the outer length 0D, giving 0..14 with the 0x8000 bit. Byte 11 is the second 00
// of the inner end-of-contents, giving that SEQUENCE's range 5..11. Byte 16 lies past the decoded
// items, so nothing is selected and only that byte is highlighted, with 0x4000.
INSTANTIATE_TEST_SUITE_P(
    Table, GridClickTest,
    testing::Values(GridClickRow{"first byte of a primitive TLV", 2, "2.0", 2, 4, 0, true},
                    GridClickRow{"contents of a primitive TLV", 4, "2.0", 2, 4, 0, true},
                    GridClickRow{"length octet of a constructed header", 1, "0.0", 0, 14, 0x8000, true},
                    GridClickRow{"end-of-contents of an indefinite item", 11, "5.0", 5, 11, 0x8000, true},
                    GridClickRow{"after the last item", 16, "none", 16, 16, 0x4000, false}),
    testsupport::NoteName{});

// A byte of a message the load left unbuilt builds the message, as search and filters
// do, and selects the innermost item holding it.
TEST_F(ToolWindowsTest, ByteOfAnUnbuiltMessageSelectsTheInnermostItem) {
  // With iniTree false the second message is left unbuilt at load. Its model row has no children
  // until the click builds it.
  m_shell.iniTree = false;
  // The 5-byte message 30 03 02 01 05 shifts the worked example by 5. The BOOLEAN's length octet,
  // byte 8 of that example, becomes byte 13. Its item 01 01 FF becomes 12..14.
  const std::string input = "3003020105" + kWorkedExample;
  OpenDecode(input, input);
  Press(ResultCommand::InputData);
  ASSERT_EQ(m_window->Model()->rowCount(m_window->Model()->index(1, 0)), 0) << "not built at load";
  ClickByte(5 + 8);
  const NodeId boolean = Find("UNIVERSAL_PRIMITIVE_BOOLEAN");
  EXPECT_EQ(m_window->Presenter().FocusedNode(), boolean);
  EXPECT_EQ(m_window->Model()->NodeFromIndex(m_window->Tree()->currentIndex()), boolean) << "its row is current";
  EXPECT_EQ(Grid().Range().RangeStart(), 5 + 7);
  EXPECT_EQ(Grid().Range().RangeEnd(), 5 + 9);
  EXPECT_EQ(Grid().Range().Flags() & 0xF000, 0) << "a primitive item";
  EXPECT_TRUE(m_messages.shown.empty());
}

// 30 80 00 00: the end-of-contents octets of an empty indefinite length are its item's.
TEST_F(ToolWindowsTest, EndOfContentsOfAnEmptyIndefiniteItemSelectIt) {
  // 30 80 sits at bytes 0 and 1, the end-of-contents 00 00 at bytes 2 and 3, and the INTEGER at
  // bytes 4 to 6. Clicking byte 4 first moves the focus away, so the click on byte 3 must select
  // the SEQUENCE on its own.
  const std::string input = "30800000020105";
  OpenDecode(input, input);
  Press(ResultCommand::InputData);
  ClickByte(4);
  ClickByte(3);
  EXPECT_EQ(PosOfFocused(), "0.0");
  EXPECT_EQ(Grid().Range().RangeStart(), 0);
  EXPECT_EQ(Grid().Range().RangeEnd(), 3);
  EXPECT_EQ(Grid().Range().Flags() & 0xF000, 0) << "no gap";
  // Focus goes away through the tree and back, so the tree-click path must also end the range at
  // byte 3.
  ClickNode(Find("UNIVERSAL_PRIMITIVE_INTEGER"));
  ClickNode(Find("UNIVERSAL_CONSTRUCTED_SEQUENCE"));
  EXPECT_EQ(Grid().Range().RangeEnd(), 3);
}

// The BOOLEAN 01 01 FF starts at byte 7, with one byte each for identifier, length and contents.
// Index 1 picks the inner SEQUENCE, whose 30 80 at byte 5 runs through 00 00 to byte 11.
TEST_F(ToolWindowsTest, TreeClickHighlightsHeaderLengthAndContentsInThreeColours) {
  OpenDecode(kWorkedExample, kWorkedExample);
  Press(ResultCommand::InputData);
  ClickNode(Find("UNIVERSAL_PRIMITIVE_BOOLEAN"));
  const viewlogic::HexRangeState& range = Grid().Range();
  EXPECT_EQ(range.RangeStart(), 7);
  EXPECT_TRUE(range.Split());
  EXPECT_EQ(range.IdentifierLength(), 1);
  EXPECT_EQ(range.LengthOctetsLength(), 1);
  EXPECT_EQ(range.ContentLength(), 1);
  EXPECT_EQ(Grid().CursorByteIndex(), 7) << "a tree click moves the grid's cursor";
  // The indefinite-length item runs through its end-of-contents octets.
  ClickNode(Find("UNIVERSAL_CONSTRUCTED_SEQUENCE", 1));
  EXPECT_EQ(Grid().Range().RangeStart(), 5);
  EXPECT_EQ(Grid().Range().RangeEnd(), 11);
  EXPECT_EQ(m_window->Presenter().FocusedNode(), Find("UNIVERSAL_CONSTRUCTED_SEQUENCE", 1))
      << "the grid's echo selects nothing";
}

// The scanner reads lengths up to 65535; an indefinite-length item holding two such
// strings is longer.
TEST_F(ToolWindowsTest, ItemLongerThan65535BytesIsHighlightedWhole) {
  // 04 82 FF FF is an OCTET STRING with a two-byte long-form length of 65535, so each string is
  // 4+65535 bytes. With 30 80 and 00 00 around them the item is 2+2*65539+2 = 131082 bytes, ending
  // at byte 131081.
  std::string string = "0482FFFF";
  string += std::string(65535 * 2, 'A');
  const std::string hex = "3080" + string + string + "0000";
  OpenDecode(hex, hex);
  Press(ResultCommand::InputData);
  ClickNode(Find("UNIVERSAL_CONSTRUCTED_SEQUENCE"));
  EXPECT_EQ(Grid().Range().RangeStart(), 0);
  EXPECT_EQ(Grid().Range().RangeEnd(), 2 + 2 * (4 + 65535) + 2 - 1);
  EXPECT_EQ(Grid().Range().LengthShown(), 2 + 2 * (4 + 65535) + 2);
}

TEST_F(ToolWindowsTest, GapBetweenItemsAndZeroLengthNode) {
  // The positions are given directly. A covers bytes 0 to 2 and B starts at byte 6, so bytes 3 to
  // 5 belong to no node. F has datlen 0 at byte 8.
  const std::string xml =
      "<ASN1_BER_DECODER>"
      "<A pos=\"0.0\" datlen=\"1\" lenpos=\"1\" datpos=\"2\">05</A>"
      "<B pos=\"6.0\" datlen=\"1\" lenpos=\"7\" datpos=\"8\"><F pos=\"8.0\" datlen=\"0\">x</F></B>"
      "</ASN1_BER_DECODER>";
  Open(xml, 0, platform::InputMode::Asn1);
  // Attached after Open, so the bytes the grid shows come from this string.
  m_window->Presenter().Setup().inputText = "0201050000000301003000";
  Press(ResultCommand::InputData);
  // Byte 4 lies in the gap, so nothing is focused. The whole gap, 3..5, is highlighted with only
  // kGapFlag set.
  ClickByte(4);
  EXPECT_EQ(PosOfFocused(), "none");
  EXPECT_EQ(Grid().Range().Flags(), result::kGapFlag);
  EXPECT_EQ(Grid().Range().RangeStart(), 3);
  EXPECT_EQ(Grid().Range().RangeEnd(), 5);
  ClickNode(Find("F"));
  EXPECT_EQ(Grid().Range().RangeStart(), 8);
  EXPECT_EQ(Grid().Range().RangeEnd(), 8) << "a node of length 0 highlights one byte";
}

// The saved input is inserted just before the closing tag, where the loader reads it as the
// window's input. Slot 2 is titled "(3)". The outer SEQUENCE, the first node, covers bytes 0 to
// 14.
TEST_F(ToolWindowsTest, OpenedResultTakesItsSavedInputAndWithoutOneTheButtonIsDisabled) {
  std::string xml = DecoderDocumentOf(kWorkedExample);
  const std::string section = "<TESSALYREQUESTINPUTDATA><TESSALY_ORDER><PDU><MESSAGEBODY>" + kWorkedExample +
                              "</MESSAGEBODY></PDU></TESSALY_ORDER></TESSALYREQUESTINPUTDATA>\n";
  xml.insert(xml.rfind("</ASN1_BER_DECODER>"), section);
  Open(xml, 2, platform::InputMode::File);
  Press(ResultCommand::InputData);
  EXPECT_EQ(m_window->Pieces().tools->InputHex(), kWorkedExample);
  EXPECT_EQ(m_window->Pieces().tools->InputDataForm()->windowTitle(), "Input Data - Decoder Result (3)");
  EXPECT_EQ(m_window->Presenter().FocusedNode(), 0u) << "the first node becomes current";
  EXPECT_EQ(Grid().Range().RangeEnd(), 14);

  SecondWindow other;
  // No saved input section here, so the InputData button stays disabled. Clicking it neither
  // checks it nor shows the form.
  ui::TDecoderResult_Form& bare = other.OpenSecond(DecoderDocumentOf(kWorkedExample), 0, platform::InputMode::File);
  bare.Pieces().commands->Button(ResultCommand::InputData)->click();
  EXPECT_FALSE(bare.Pieces().commands->Button(ResultCommand::InputData)->isChecked());
  EXPECT_FALSE(bare.Pieces().commands->Button(ResultCommand::InputData)->isEnabled());
  EXPECT_FALSE(bare.Pieces().tools->InputDataForm()->isVisible());
}

TEST_F(ToolWindowsTest, ValueWindowShowsHexTextAndAscii) {
  const std::string xml =
      "<ASN1_BER_DECODER><M pos=\"0.0\" datlen=\"9\" lenpos=\"1\" datpos=\"2\">"
      "<ABC pos=\"2.0\" datlen=\"3\" lenpos=\"3\" datpos=\"4\">414243</ABC>"
      "<LF pos=\"7.0\" datlen=\"2\" lenpos=\"8\" datpos=\"9\">0A41</LF>"
      "<NONE pos=\"11.0\" datlen=\"0\" lenpos=\"12\" datpos=\"13\"></NONE>"
      "</M></ASN1_BER_DECODER>";
  Open(xml);
  Press(ResultCommand::Value);
  ui::TValue_Form& value = *m_window->Pieces().tools->ValueForm();
  ASSERT_TRUE(value.isVisible());
  EXPECT_EQ(value.windowTitle(), "Value (1)");
  ClickNode(Find("ABC"));
  EXPECT_EQ(value.Text(), "414243");
  // The chosen mode lasts across node clicks, so LF below is shown as text straight away. 41 42 43
  // reads as "ABC", and 0A 41 as a newline and "A".
  value.ModeButtonAt(1)->click();
  EXPECT_EQ(value.Text(), "ABC");
  ClickNode(Find("LF"));
  EXPECT_EQ(value.Text(), "\nA");
  value.ModeButtonAt(2)->click();
  // The literal is split in two because a hex escape in C++ takes every following hex digit, and
  // "\x7FA" would be a single character. In mode 2 the 0A byte is expected as 7F.
  EXPECT_EQ(value.Text(), QString::fromUtf8("\x7F"
                                            "A"));
  ClickNode(Find("NONE"));
  // A node with datlen 0 shows an empty value and raises no error box.
  EXPECT_EQ(value.Text(), "");
  EXPECT_TRUE(m_messages.shown.empty()) << "no error box on the way";
}

// The close box raises the toolbar button but leaves the menu mark. The next trigger of the entry
// then only clears the mark, and the trigger after that opens the window and presses the button
// again.
TEST_F(ToolWindowsTest, CloseBoxRaisesTheButtonButKeepsTheMenuMark) {
  Open(ManyMessagesDocument(2));
  Press(ResultCommand::Value);
  QAction* entry = m_window->Pieces().commands->MenuEntry(ResultCommand::Value);
  EXPECT_TRUE(entry->isChecked());
  m_window->Pieces().tools->ValueForm()->close();
  EXPECT_FALSE(m_window->Pieces().commands->Button(ResultCommand::Value)->isChecked());
  EXPECT_TRUE(entry->isChecked());
  entry->trigger();
  EXPECT_FALSE(entry->isChecked());
  EXPECT_FALSE(m_window->Pieces().tools->ValueForm()->isVisible()) << "the entry only clears its mark";
  entry->trigger();
  EXPECT_TRUE(m_window->Pieces().tools->ValueForm()->isVisible());
  EXPECT_TRUE(m_window->Pieces().commands->Button(ResultCommand::Value)->isChecked());
}

TEST_F(ToolWindowsTest, DockSiteStaysWhileOneWindowIsDockedAndCollapsesWithTheLast) {
  Open(ManyMessagesDocument(2));
  Press(ResultCommand::Value);
  m_window->Pieces().tools->DockToolWindow(ToolKind::Value, viewlogic::DockSide::Top, nullptr);
  m_window->Pieces().tools->OpenToolWindow(ToolKind::AddInfo);
  m_window->Pieces().tools->DockToolWindow(ToolKind::AddInfo, viewlogic::DockSide::Left, nullptr);
  QApplication::processEvents();
  ui::TToolWindow* value = m_window->Pieces().tools->ToolWindow(ToolKind::Value);
  ui::TToolWindow* info = m_window->Pieces().tools->ToolWindow(ToolKind::AddInfo);
  ASSERT_TRUE(value->DockedAndVisible());
  ASSERT_TRUE(info->DockedAndVisible());
  EXPECT_LT(info->x(), value->x()) << "docked on the left side";
  const int treeBottomDocked = m_window->Tree()->geometry().bottom();
  // Docked on top, the value window takes about a third of the height below the menu, within 40
  // pixels.
  EXPECT_NEAR(value->height(), (m_window->height() - m_window->menuWidget()->height()) / 3, 40);

  // The tree's bottom edge shows whether the dock site is still open. It stays put while AddInfo
  // is docked, and moves down by more than 100 pixels once the last window closes.
  value->close();
  QApplication::processEvents();
  EXPECT_TRUE(info->DockedAndVisible());
  EXPECT_EQ(m_window->Tree()->geometry().bottom(), treeBottomDocked) << "the site stays open";
  info->close();
  QApplication::processEvents();
  EXPECT_GT(m_window->Tree()->geometry().bottom(), treeBottomDocked + 100) << "the site collapsed";
}

// A drop point as fractions of the target's client area. The flags give the expected place of the
// dropped window relative to the target.
struct DropRow {
  const char* note;
  double x;  // fraction of the target's client width
  double y;
  bool besideOnTheLeft;
  bool besideOnTheRight;
  bool above;
  bool below;
  bool tabbed;
};

void PrintTo(const DropRow& row, std::ostream* os) {
  *os << row.note;
}

class DropZoneWindowTest : public ToolWindowsTest, public testing::WithParamInterface<DropRow> {};

TEST_P(DropZoneWindowTest, DroppedWindowDocksOnTheZonesSide) {
  const DropRow& row = GetParam();
  Open(ManyMessagesDocument(2));
  m_window->resize(1000, 700);
  Press(ResultCommand::Value);
  m_window->Pieces().tools->DockToolWindow(ToolKind::Value, viewlogic::DockSide::None, nullptr);
  m_window->Pieces().tools->OpenToolWindow(ToolKind::AddInfo);
  QApplication::processEvents();
  ui::TToolWindow* target = m_window->Pieces().tools->ToolWindow(ToolKind::Value);
  ui::TToolWindow* dropped = m_window->Pieces().tools->ToolWindow(ToolKind::AddInfo);
  ASSERT_TRUE(dropped->isFloating());
  const QWidget* client = target->widget();
  // The fractions are applied to the client widget and the point is mapped into the target's
  // coordinates. For "left fifth" on a 500-pixel-wide client that is x = 50.
  const QPoint at = client->mapTo(
      target, QPoint(static_cast<int>(client->width() * row.x), static_cast<int>(client->height() * row.y)));
  ASSERT_TRUE(m_window->Pieces().tools->DropToolWindowOnto(ToolKind::AddInfo, target, at));
  QApplication::processEvents();
  ASSERT_FALSE(dropped->isFloating());
  EXPECT_TRUE(m_window->Presenter().Tools().Docked(ToolKind::AddInfo));
  EXPECT_EQ(m_window->tabifiedDockWidgets(target).contains(dropped), row.tabbed);
  // Tabbed windows share one area, so the geometry checks below would not hold.
  if (row.tabbed) return;  // tabs share one place
  EXPECT_EQ(dropped->geometry().right() < target->geometry().left(), row.besideOnTheLeft);
  EXPECT_EQ(dropped->geometry().left() > target->geometry().right(), row.besideOnTheRight);
  EXPECT_EQ(dropped->geometry().bottom() < target->geometry().top(), row.above);
  EXPECT_EQ(dropped->geometry().top() > target->geometry().bottom(), row.below);
}

INSTANTIATE_TEST_SUITE_P(Table, DropZoneWindowTest,
                         testing::Values(DropRow{"left fifth", 0.1, 0.5, true, false, false, false, false},
                                         DropRow{"right fifth", 0.9, 0.5, false, true, false, false, false},
                                         DropRow{"top band", 0.5, 0.1, false, false, true, false, false},
                                         DropRow{"bottom band", 0.5, 0.9, false, false, false, true, false},
                                         DropRow{"centre", 0.5, 0.5, false, false, false, false, true}),
                         testsupport::NoteName{});

// The target was only opened, not docked, and is asserted floating. The drop returns false and the
// dropped window stays floating.
TEST_F(ToolWindowsTest, FloatingToolWindowRefusesDrops) {
  Open(ManyMessagesDocument(2));
  Press(ResultCommand::Value);
  m_window->Pieces().tools->OpenToolWindow(ToolKind::AddInfo);
  ui::TToolWindow* target = m_window->Pieces().tools->ToolWindow(ToolKind::Value);
  ASSERT_TRUE(target->isFloating());
  EXPECT_FALSE(m_window->Pieces().tools->DropToolWindowOnto(ToolKind::AddInfo, target, QPoint(5, 40)));
  EXPECT_TRUE(m_window->Pieces().tools->ToolWindow(ToolKind::AddInfo)->isFloating());
}

TEST_F(ToolWindowsTest, OpeningAResultDocksValueOnTopAndInputDataLeftAndClosesAdditionalInfo) {
  m_shell.iniDisp = true;
  m_shell.iniInput = true;
  m_shell.iniInfo = true;
  m_shell.iniValue = true;
  OpenDecode(kWorkedExample, kWorkedExample);
  ui::TToolWindow* input = m_window->Pieces().tools->ToolWindow(ToolKind::InputData);
  ui::TToolWindow* value = m_window->Pieces().tools->ToolWindow(ToolKind::Value);
  // Waits up to 3 seconds until Input Data is visible and its dock timer has stopped, so the
  // positions checked below are final.
  ASSERT_TRUE(QTest::qWaitFor([&] { return input->isVisible() && !input->DockTimerActive(); }, 3000));
  EXPECT_TRUE(value->DockedAndVisible());
  EXPECT_TRUE(input->DockedAndVisible());
  EXPECT_LT(input->x(), value->x()) << "Input Data docks on the left";
  EXPECT_FALSE(m_window->Pieces().tools->ToolWindow(ToolKind::AddInfo)->isVisible());
  EXPECT_TRUE(m_window->Pieces().commands->Button(ResultCommand::InputData)->isChecked());
  EXPECT_TRUE(m_window->Pieces().commands->Button(ResultCommand::Value)->isChecked());
  EXPECT_FALSE(m_window->Pieces().commands->Button(ResultCommand::AddInfo)->isChecked());
}

// The second window opens after the first has docked Value, and starts with Value undocked. The
// first window keeps its own docking.
TEST_F(ToolWindowsTest, SecondWindowLeavesTheFirstOnesDockingAlone) {
  Open(ManyMessagesDocument(2));
  Press(ResultCommand::Value);
  m_window->Pieces().tools->DockToolWindow(ToolKind::Value, viewlogic::DockSide::Top, nullptr);
  SecondWindow other;
  other.OpenSecond(ManyMessagesDocument(2), 1, platform::InputMode::Asn1);
  EXPECT_TRUE(m_window->Presenter().Tools().Docked(ToolKind::Value));
  EXPECT_FALSE(other.Window()->Presenter().Tools().Docked(ToolKind::Value));
}

TEST_F(ToolWindowsTest, BitViewTakesTheFocusedNodesBits) {
  OpenDecode(kWorkedExample, kWorkedExample);
  Press(ResultCommand::InputData);
  ClickNode(Find("UNIVERSAL_PRIMITIVE_BOOLEAN"));
  Grid().findChild<QToolButton*>(QStringLiteral("Bin_TB"))->click();
  ASSERT_TRUE(Grid().BinaryShown());
  ui::TTsBinGrid* bits = Grid().BinaryFrame()->Grid();
  // The BOOLEAN has one content byte, FF at byte 9, so its bits are selected as 8 bits starting at
  // bit 0.
  EXPECT_EQ(bits->BinGridSelStart(), 0);
  EXPECT_EQ(bits->BinGridSelCount(), 8);
  EXPECT_EQ(bits->BinGridSelPos(), 9) << "the first content byte";
}

// The help path points at a written file, and opened URLs are recorded instead of being shown. The
// value window is floated and the main window made active so that the F1 key reaches the memo.
TEST_F(ToolWindowsTest, F1InAToolWindowShowsItsTopic) {
  RecordingUrls& urls = m_host.shell.urls;
  m_host.shell.Help().SetPath(QString::fromStdString(WriteDocument("<html></html>", "help.html")));
  Open(ManyMessagesDocument(2));
  Press(ResultCommand::Value);
  m_window->Pieces().tools->DockToolWindow(ToolKind::Value, viewlogic::DockSide::None, nullptr);
  m_window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
  m_window->Pieces().tools->ValueForm()->Memo()->setFocus();
  QTest::keyClick(m_window->Pieces().tools->ValueForm()->Memo(), Qt::Key_F1);
  ASSERT_EQ(urls.opened.size(), 1u);
  EXPECT_TRUE(urls.opened[0].toString().contains(QStringLiteral("1027"))) << urls.opened[0].toString().toStdString();
}

TEST_F(ToolWindowsTest, ClosingTheResultWindowTakesItsToolWindowsAlong) {
  OpenDecode(kWorkedExample, kWorkedExample);
  Press(ResultCommand::InputData);
  Press(ResultCommand::Value);
  // QPointer turns null when its widget is deleted, so the checks show that closing the result
  // window destroys its tool windows, with a byte selected in the grid at that moment.
  const QPointer<ui::TToolWindow> input = m_window->Pieces().tools->ToolWindow(ToolKind::InputData);
  const QPointer<ui::TToolWindow> value = m_window->Pieces().tools->ToolWindow(ToolKind::Value);
  ClickByte(3);
  m_window->CloseResultForm();
  EXPECT_TRUE(input.isNull());
  EXPECT_TRUE(value.isNull());
}

}  // namespace
}  // namespace uitest
