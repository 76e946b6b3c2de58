// The result window loading real documents: caption, rows, cell texts, colours,
// status texts and the rejected document.
#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTreeView>
#include <cstdio>

#include <QHeaderView>
#include "result/column_texts.h"
#include "result_window_fixture.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/result_tree_model.h"

namespace uitest {
namespace {

// A certificate made by openssl now, or none when openssl is missing.
std::string FreshCertificateHex(const QString& folder) {
  // An empty result, meaning openssl was not found, did not finish within 20 s, exited non-zero,
  // or left no readable output, makes the caller use its fixed record instead.
  const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
  if (openssl.isEmpty()) return {};
  const QString out = folder + QStringLiteral("/cert.der");
  QProcess process;
  // The key and the DER certificate are written into the given folder, which the test passes as
  // the fixture's temporary directory.
  process.start(openssl, {"req", "-x509", "-newkey", "rsa:1024", "-nodes", "-subj", "/CN=Result Window Test", "-days",
                          "1", "-keyout", folder + "/key.pem", "-outform", "DER", "-out", out});
  if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
  QFile file(out);
  if (!file.open(QIODevice::ReadOnly)) return {};
  // The DER bytes become upper-case hex, the form DecoderDocumentOf takes.
  return file.readAll().toHex().toUpper().toStdString();
}

// A SEQUENCE (INTEGER, SEQUENCE (OCTET STRING, NULL)), then a lone BOOLEAN.
constexpr const char* kNestedHex =
    "300B020105300604020A1B0500"
    "0101FF";

// Each row goes through the whole path: hex to decoder document to file, then create, show and
// wait for the load. The caption numbers slots from one, so slot 2 shows "(3)".
TEST_F(ResultWindowTest, CaptionAndRowsOfDecodedDocuments) {
  struct Row {
    const char* note;
    std::string hex;
    int slot;
    int messages;
  };
  std::string certificate = FreshCertificateHex(m_dir.path());
  // Without openssl a fixed certificate-shaped record stands in.
  if (certificate.empty()) certificate = "3019300D06092A864886F70D01010B05003008020101020102020103";
  const std::vector<Row> rows{{"nested structure", kNestedHex, 0, 2}, {"certificate", certificate, 2, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.note);
    const std::string path = WriteDocument(DecoderDocumentOf(row.hex));
    ui::TDecoderResult_Form& window = Create(path, row.slot);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Presenter().Loaded(); }, 5000));
    const QString name = QFileInfo(QString::fromStdString(path)).fileName();
    EXPECT_TRUE(name.endsWith(".XML"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Decoder Result (%1) - %2").arg(row.slot + 1).arg(name));
    EXPECT_TRUE(window.Presenter().Accepted());
    QAbstractItemModel* model = window.Tree()->model();
    EXPECT_EQ(model->rowCount(), row.messages);
    // Message numbers in the No column are padded to four digits, so the first message reads
    // "0001".
    EXPECT_EQ(model->data(model->index(0, kNo)).toString(), "0001");
    // Under the threshold every message is built, so the first one has rows.
    EXPECT_GT(model->rowCount(model->index(0, 0)), 0);
    // A freshly loaded window is expected at 1000 by 700, with the No column moved to the first
    // visual position.
    EXPECT_EQ(window.size(), QSize(1000, 700));
    EXPECT_EQ(window.Tree()->header()->visualIndex(kNo), 0);
    // The window is closed and deleted before the next row because m_window holds one window at a
    // time.
    window.CloseResultForm();
    delete m_window.data();
  }
}

// The document is hand-written to reach unusual cases. FIELD has a bit offset in its pos and no
// lenpos. BADLEN has a non-numeric datlen. The dummy tag is expected to show as "NULL". WRAP
// carries no pos of its own.
const char* const kCellDocument = R"(<?xml version="1.0"?>
<ASN1_BER_DECODER>
<SEQUENCE pos="0.0" lenpos="1" datpos="2" datlen="5">
<INTEGER pos="2.0" lenpos="3" datpos="4" datlen="5">0A1B</INTEGER>
<FIELD pos="9.3" datlen="13">01</FIELD>
<BADLEN pos="10.0" datlen="abc">02</BADLEN>
<dummy_tag_inserted_by_tessaly pos="11.0" lenpos="12" datpos="13" datlen="0"/>
<WRAP><INNER pos="12.0" lenpos="13" datpos="14" datlen="1">FF</INNER></WRAP>
</SEQUENCE>
<BOOLEAN pos="20.0" lenpos="21" datpos="22" datlen="1">FF</BOOLEAN>
</ASN1_BER_DECODER>
)";

TEST_F(ResultWindowTest, CellTextsOfHandWrittenDocument) {
  Open(kCellDocument);
  ASSERT_TRUE(m_window && m_window->Presenter().Loaded());
  struct Row {
    const char* name;
    int column;
    const char* text;
  };
  // Notable expectations: FIELD's Len reads "1.5" and BADLEN's falls back to "0.0". WRAP's Pos
  // reads "12.0", the pos of the INNER it holds. A SEQUENCE's Value is a single space. The nested
  // INTEGER gets an empty No, since only top-level messages are numbered.
  const std::vector<Row> rows{
      {"INTEGER", kLen, "5.0"}, {"INTEGER", kValue, "0A1B"},  {"INTEGER", kPos, "2.0"},  {"FIELD", kLen, "1.5"},
      {"BADLEN", kLen, "0.0"},  {"NULL", kParameter, "NULL"}, {"SEQUENCE", kValue, " "}, {"SEQUENCE", kNo, "0001"},
      {"INTEGER", kNo, ""},     {"WRAP", kPos, "12.0"},       {"SEQUENCE", kLen, "5.0"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " column " + std::to_string(row.column));
    EXPECT_EQ(Cell(Find(row.name), row.column), QString::fromLatin1(row.text));
  }
  // The lone BOOLEAN after the SEQUENCE is the second message, hence "0002".
  EXPECT_EQ(Cell(Find("BOOLEAN"), kNo), "0002");
}

// With 12345 messages the document is above the threshold, so no message's children are built at
// load.
TEST_F(ResultWindowTest, MessageNumbersAndUnbuiltMessages) {
  Open(ManyMessagesDocument(12345));
  ASSERT_TRUE(m_window && m_window->Presenter().Loaded());
  const result::NodeTree& tree = m_window->Presenter().Document()->Tree();
  ASSERT_EQ(tree.MessageCount(), 12345u);
  struct Row {
    uint32_t messageNo;
    const char* no;
  };
  // Padding stops at four digits: 7 gives "0007" and 999 gives "0999", while 12345 keeps all five.
  for (const Row& row : std::vector<Row>{{7, "0007"}, {999, "0999"}, {12345, "12345"}}) {
    EXPECT_EQ(Cell(tree.MessageNode(row.messageNo), kNo), QString::fromLatin1(row.no));
  }
  // Above the threshold nothing is built: Len stays empty until the message is.
  EXPECT_EQ(Cell(tree.MessageNode(1), kLen), "");
  EXPECT_EQ(m_window->Presenter().VisibleMessageCount(), 12345);
  // Before any row is current the message part reads "0000", and both counts in brackets equal the
  // 12345 messages.
  EXPECT_EQ(m_window->Pieces().statusBar->PanelText(1), "0000 - [12345/12345] - (0)");

  // Five-digit numbers and offsets are read whole, in the columns and in the status bar.
  QTreeView* view = m_window->Tree();
  const QFontMetrics metrics(view->font());
  const result::NodeId last = tree.MessageNode(12345);
  // The last message becomes current so the columns and the status bar hold its five-digit texts.
  view->setCurrentIndex(m_window->Model()->IndexFromNode(last));
  for (const int column : {kNo, kPos}) {
    SCOPED_TRACE(column);
    const QString text = Cell(last, column);
    ASSERT_FALSE(text.isEmpty());
    const QRect cell = view->visualRect(m_window->Model()->IndexFromNode(last).siblingAtColumn(column));
    // The text width plus 8 pixels of slack must fit the cell width.
    EXPECT_LE(metrics.horizontalAdvance(text) + 8, cell.width()) << text.toStdString();
  }
  const QLabel* panel = m_window->Pieces().statusBar->Panel(1);
  EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width())
      << panel->text().toStdString();
  const QLabel* caption = m_window->Pieces().statusBar->Panel(0);
  EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->contentsRect().width());
}

// The focused node is also marked, so its expected focus colour shows that focus takes precedence
// over the mark.
TEST_F(ResultWindowTest, FocusAndMarkBackgrounds) {
  Open(kCellDocument);
  ASSERT_TRUE(m_window && m_window->Presenter().Loaded());
  const result::NodeId focused = Find("INTEGER");
  const result::NodeId marked = Find("FIELD");
  const result::NodeId plain = Find("BADLEN");
  m_window->Presenter().Document()->Tree().Node(marked).marked = true;
  m_window->Presenter().Document()->Tree().Node(focused).marked = true;
  m_window->Tree()->setCurrentIndex(m_window->Model()->IndexFromNode(focused));
  // SelectionChanged is called directly so the presenter's current node and the status text follow
  // the new current index.
  m_window->SelectionChanged();
  struct Row {
    result::NodeId id;
    QColor colour;  // invalid: the tree's own background
  };
  for (const Row& row :
       std::vector<Row>{{focused, QColor(255, 240, 202)}, {marked, QColor(234, 234, 234)}, {plain, QColor()}}) {
    const QVariant background =
        m_window->Model()->data(m_window->Model()->IndexFromNode(row.id, kValue), Qt::BackgroundRole);
    // An invalid expected colour means the model returns no BackgroundRole value at all.
    if (!row.colour.isValid()) {
      EXPECT_FALSE(background.isValid());
      continue;
    }
    EXPECT_EQ(background.value<QBrush>().color(), row.colour);
  }
  EXPECT_EQ(m_window->Presenter().CurrentNode(), focused);
  // The INTEGER lies inside the first of two messages, giving message 1 and "0001 - [2/2]".
  EXPECT_EQ(m_window->Presenter().CurrentMessageNo(), 1);
  EXPECT_EQ(m_window->Pieces().statusBar->PanelText(1), "0001 - [2/2] - (0)");
}

TEST_F(ResultWindowTest, StatusTextsBeforeLoadAndFileSizes) {
  // The window is created but never shown, so these are the status texts before any load.
  ui::TDecoderResult_Form& window = Create(WriteDocument(kCellDocument));
  const QStringList before{"Msg", "- [-/-]", "Result", "0 bytes", "Mark", "0000", ""};
  for (int i = 0; i < before.size(); ++i) EXPECT_EQ(window.Pieces().statusBar->PanelText(i), before[i]) << i;
  window.CloseResultForm();
  delete m_window.data();

  struct Row {
    int size;
    const char* text;
  };
  // The document is padded with trailing spaces to exactly 999 and then 1000 bytes. At 1000 the
  // size is shown with a dot as the thousands separator.
  for (const Row& row : std::vector<Row>{{999, "999 bytes"}, {1000, "1.000 bytes"}}) {
    std::string xml = kCellDocument;
    ASSERT_LT(xml.size(), static_cast<std::size_t>(row.size));
    xml.append(static_cast<std::size_t>(row.size) - xml.size(), ' ');
    Open(xml);
    ASSERT_TRUE(m_window && m_window->Presenter().Loaded());
    EXPECT_EQ(m_window->Pieces().statusBar->PanelText(3), QString::fromLatin1(row.text));
    EXPECT_EQ(m_window->Pieces().statusBar->PanelText(5), "0000");
    m_window->CloseResultForm();
    delete m_window.data();
  }
}

TEST_F(ResultWindowTest, RejectedDocumentIsReportedAndClosesItself) {
  // A root other than ASN1_BER_DECODER is rejected. Slot 4 is used so the released slot can be
  // checked afterwards.
  Open("<?xml version=\"1.0\"?><TESSALYREQUEST><A pos=\"0.0\"/></TESSALYREQUEST>", 4);
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].text, "The selected input file does not contain an ASN.1 Decoder result !");
  EXPECT_EQ(m_messages.shown[0].caption, "Error");
  EXPECT_EQ(m_messages.shown[0].icon, ui::MessageIcon::Error);
  // The rejected window still exists right after the message box, then closes itself and hands
  // slot 4 back to the host.
  ASSERT_TRUE(m_window);
  EXPECT_FALSE(m_window->Presenter().Accepted());
  EXPECT_FALSE(m_window->Presenter().Loaded());
  EXPECT_TRUE(WaitUntilClosed());
  EXPECT_EQ(m_host.releasedSlots, std::vector<int>{4});
}

TEST_F(ResultWindowTest, UnreadableDocumentIsReportedAndClosesItself) {
  // The element is never closed, so the XML cannot be read; this reports a different message than
  // the wrong root above.
  Open("<?xml version=\"1.0\"?><ASN1_BER_DECODER><A pos=\"0.0\">");
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].text, "Decoder Result could not be loaded !");
  EXPECT_TRUE(WaitUntilClosed());
}

TEST_F(ResultWindowTest, ModelStaysConsistentWhileLoadingAndExpanding) {
  int failures = 0;
  // A captureless lambda is needed to convert to QtMessageHandler, so the counter is reached
  // through a static pointer. Only the first tester failure is printed; every one is counted.
  static int* s_failures = nullptr;
  s_failures = &failures;
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.contains("FAIL!")) return;
        if (*s_failures == 0) std::fprintf(stderr, "%s\n", qPrintable(text));
        ++*s_failures;
      });
  struct Row {
    int messages;
    bool iniTree;  // built at load; else built by Expand All
  };
  // The tester fetches rows itself while it handles a reset, so it watches a lazy
  // model only from after the load on.
  for (const Row& row : std::vector<Row>{{300, true}, {40, false}}) {
    SCOPED_TRACE(row.messages);
    ui::TDecoderResult_Form& window = Create(WriteDocument(ManyMessagesDocument(row.messages)));
    // iniTree is set before show so it governs how the load builds the tree.
    window.Presenter().Display().iniTree = row.iniTree;
    std::unique_ptr<QAbstractItemModelTester> tester;
    const auto attach = [&] {
      tester = std::make_unique<QAbstractItemModelTester>(window.Model(),
                                                          QAbstractItemModelTester::FailureReportingMode::Warning);
    };
    if (row.iniTree) attach();
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Presenter().Loaded(); }, 5000));
    // Message children are built at load only when iniTree is set.
    EXPECT_EQ(window.Presenter().Document()->Node(0).childrenBuilt, row.iniTree);
    if (!tester) attach();
    window.RunCommand(ui::ResultCommand::ExpandAll);
    // The node with id messages - 1 is expected to have been built and expanded by Expand All,
    // with the one child row a generated SEQUENCE holds.
    const result::NodeId last = static_cast<result::NodeId>(row.messages - 1);
    EXPECT_TRUE(window.Presenter().Document()->Node(last).childrenBuilt);
    EXPECT_TRUE(window.Tree()->isExpanded(window.Model()->IndexFromNode(last)));
    EXPECT_EQ(window.Model()->rowCount(window.Model()->IndexFromNode(last)), 1);
    // Expand All leaves the focus on node 0.
    EXPECT_EQ(window.Presenter().FocusedNode(), 0u);
    // The tester is dropped before the window and its model are deleted, since it holds the model
    // pointer.
    tester.reset();
    window.CloseResultForm();
    delete m_window.data();
  }
  // The previous handler is restored before the count is checked, so later tests log normally.
  qInstallMessageHandler(previous);
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace uitest
