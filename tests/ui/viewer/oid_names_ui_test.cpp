// Names the tree's cells do not show: an object identifier's registered name and a
// string's UTF-8 text in the tooltips of the Value and Description cells and in the
// Value window, while the cells that search and filters read keep their texts.
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "result/node_accessors.h"
#include "result_window_fixture.h"
#include "ui/viewer/result_tree_model.h"
#include "ui/viewer/text_tool_window.h"

namespace uitest {
namespace {

using result::NodeId;

// The Description column as an int, so it can fill the int column field of the table rows below
// next to kValue, kParameter and kPos.
constexpr int kDescriptionColumn = static_cast<int>(result::Column::Description);

// SEQUENCE { OID 2.5.4.3, UTF8String "Ünïcode", OID 2.5.4.3.999 (unregistered), INTEGER 5 }.
const std::string kNamesInput =
    "3017"
    "0603550403"
    "0C09C39C6EC3AF636F6465"
    "06055504038767"
    "020105";
// The text the UTF-8 string's tooltip and Text mode are expected to show. The literal is split
// because a hex escape goes on through any following hex digits, so "\xAFcode" would swallow the
// letter c.
const QString kUnicode = QString::fromUtf8(
    "\xC3\x9Cn\xC3\xAF"
    "code");

class OidNamesWindowTest : public ResultWindowTest {
 protected:
  OidNamesWindowTest() { WithoutAutomaticToolWindows(); }

  void OpenNames() { Open(DecoderDocumentOf(kNamesInput)); }

  // Reads the tooltip through the model the tree view is attached to, so it checks what the view
  // itself would show. A missing index fails the test but the lookup still runs.
  QString Tip(NodeId id, int column) const {
    const QModelIndex index = m_window->Model()->IndexFromNode(id, column);
    EXPECT_TRUE(index.isValid()) << "node " << id << " column " << column;
    return m_window->Tree()->model()->data(index, Qt::ToolTipRole).toString();
  }

  // Scrolls first so the centre of the node's first-column cell lies inside the viewport when the
  // click lands. The ASSERT returns from this void helper early if the node has no index.
  void ClickTreeNode(NodeId id) {
    const QModelIndex index = m_window->Model()->IndexFromNode(id);
    ASSERT_TRUE(index.isValid());
    m_window->Tree()->scrollTo(index);
    QTest::mouseClick(m_window->Tree()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      m_window->Tree()->visualRect(index).center());
  }
};

// Each row names a node by Parameter text and occurrence, plus one column. The cell keeps its raw
// text, and only the Value and Description cells of the registered identifier and of the string
// carry a tooltip. The unregistered identifier (occurrence 1), the Parameter and Pos cells, the
// INTEGER and the SEQUENCE all give an empty tip.
TEST_F(OidNamesWindowTest, TooltipsNameIdentifiersAndReadStringsWithoutChangingCells) {
  OpenNames();
  ASSERT_TRUE(m_window->Presenter().Loaded());
  const struct {
    const char* note;
    const char* parameter;
    int occurrence;
    int column;
    QString cell;
    QString tip;
  } rows[] = {
      {"identifier value", "UNIVERSAL_PRIMITIVE_OBJECT_ID", 0, kValue, "550403", "2.5.4.3: commonName (CN)"},
      {"identifier description", "UNIVERSAL_PRIMITIVE_OBJECT_ID", 0, kDescriptionColumn, " (2 5 4 3 )",
       "2.5.4.3: commonName (CN)"},
      {"identifier parameter", "UNIVERSAL_PRIMITIVE_OBJECT_ID", 0, kParameter, "UNIVERSAL_PRIMITIVE_OBJECT_ID", ""},
      {"identifier position", "UNIVERSAL_PRIMITIVE_OBJECT_ID", 0, kPos, "2.0", ""},
      {"unknown identifier value", "UNIVERSAL_PRIMITIVE_OBJECT_ID", 1, kValue, "5504038767", ""},
      {"unknown identifier description", "UNIVERSAL_PRIMITIVE_OBJECT_ID", 1, kDescriptionColumn, " (2 5 4 3 999 )", ""},
      {"utf8 string value", "UNIVERSAL_PRIMITIVE_RESERVED", 0, kValue, "C39C6EC3AF636F6465", kUnicode},
      {"utf8 string description", "UNIVERSAL_PRIMITIVE_RESERVED", 0, kDescriptionColumn, " ", kUnicode},
      {"integer value", "UNIVERSAL_PRIMITIVE_INTEGER", 0, kValue, "05", ""},
      {"sequence value", "UNIVERSAL_CONSTRUCTED_SEQUENCE", 0, kValue, " ", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    const NodeId id = Find(row.parameter, row.occurrence);
    ASSERT_NE(id, result::kNoNode);
    EXPECT_EQ(Cell(id, row.column), row.cell);
    EXPECT_EQ(Tip(id, row.column), row.tip);
  }
}

// Modes 0, 1 and 2 are the buttons the row notes call hex, text and ascii. Each row clicks its
// node before its mode, so the text read belongs to that node in that mode.
TEST_F(OidNamesWindowTest, ValueWindowAddsTheNameLineAndReadsUtf8InTextMode) {
  OpenNames();
  // The Value window is opened by its command button, and the next assertion makes sure it is
  // visible before any row reads it.
  m_window->Pieces().commands->Button(ui::ResultCommand::Value)->click();
  ui::TValue_Form& value = *m_window->Pieces().tools->ValueForm();
  ASSERT_TRUE(value.isVisible());
  const std::string utf8Hex = "C39C6EC3AF636F6465";
  const struct {
    const char* note;
    const char* parameter;
    int occurrence;
    int mode;
    QString text;
  } rows[] = {
      {"identifier as hex", "UNIVERSAL_PRIMITIVE_OBJECT_ID", 0, 0, "550403\ncommonName (CN)"},
      {"identifier as text", "UNIVERSAL_PRIMITIVE_OBJECT_ID", 0, 1, QString::fromUtf8("U\x04\x03\ncommonName (CN)")},
      {"identifier as ascii", "UNIVERSAL_PRIMITIVE_OBJECT_ID", 0, 2, QString::fromUtf8("U\x7F\x7F\ncommonName (CN)")},
      {"unknown identifier as hex", "UNIVERSAL_PRIMITIVE_OBJECT_ID", 1, 0, "5504038767"},
      {"utf8 string as hex", "UNIVERSAL_PRIMITIVE_RESERVED", 0, 0, QString::fromStdString(utf8Hex)},
      {"utf8 string as text", "UNIVERSAL_PRIMITIVE_RESERVED", 0, 1, kUnicode},
      // One character per byte, as before: C3 9C shows as two characters.
      {"utf8 string as ascii", "UNIVERSAL_PRIMITIVE_RESERVED", 0, 2, QString::fromUtf8(result::HexToAscii(utf8Hex))},
      {"integer as text", "UNIVERSAL_PRIMITIVE_INTEGER", 0, 1, QString::fromUtf8("\x05")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.note);
    ClickTreeNode(Find(row.parameter, row.occurrence));
    value.ModeButtonAt(row.mode)->click();
    // Rows for the registered identifier expect its name as a second line after the value in every
    // mode. The unregistered identifier's row expects no such line.
    EXPECT_EQ(value.Text(), row.text);
  }
  // The string's 18 hex digits are nine bytes, and ascii mode gives nine characters, while
  // kUnicode reads the same bytes as UTF-8 and has seven.
  EXPECT_EQ(QString::fromUtf8(result::HexToAscii(utf8Hex)).size(), 9) << "ascii mode keeps one character a byte";
  // The fixture's record of shown messages must stay empty through all the node and mode switches.
  EXPECT_TRUE(m_messages.shown.empty()) << "no error box on the way";
}

}  // namespace
}  // namespace uitest
