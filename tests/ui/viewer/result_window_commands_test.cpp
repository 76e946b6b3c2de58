// The result window's commands, enabling, closing and settings in window mode.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <QToolBar>
#include <map>
#include "ber/hex_text.h"
#include "result/column_texts.h"
#include "result/node_accessors.h"
#include "result_window_fixture.h"
#include "support/param_names.h"
#include "support/temp_folder.h"
#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/result_tree_delegate.h"
#include "ui/viewer/result_tree_model.h"
#include "viewlogic/result/result_command_rules.h"

namespace uitest {
namespace {

using ui::ResultCommand;

// Finds a toolbar button by object name. A missing button fails the test through EXPECT_NE and
// counts as disabled.
bool ButtonEnabled(ui::TDecoderResult_Form& window, const char* name) {
  auto* button = window.findChild<QToolButton*>(name);
  EXPECT_NE(button, nullptr) << name;
  return button && button->isEnabled();
}

// Same lookup for a menu action, which a missing entry also reports as disabled.
bool EntryEnabled(ui::TDecoderResult_Form& window, const char* name) {
  auto* entry = window.findChild<QAction*>(name);
  EXPECT_NE(entry, nullptr) << name;
  return entry && entry->isEnabled();
}

TEST_F(ResultWindowTest, MenusInTheirOrderWithCaptionsAndKeys) {
  ui::TDecoderResult_Form& window = Create(WriteDocument(ManyMessagesDocument(2)));
  // Captions of each menu's entries, top to bottom, with "-" standing for a separator.
  const std::vector<std::pair<QString, QStringList>> expected{
      {"File", {"Open", "Save", "Exit"}},
      {"Edit", {"Copy as Hex", "Copy as Base64", "Copy as PEM", "-", QString::fromUtf8("Save Node As\u2026")}},
      {"Display",
       {"Tree View", "Web-Display", "XML Text", "-", "Toolbar", "Filter", "-", "Expand All", "Collapse All",
        "Expand Node", "Collapse Node"}},
      {"Tools",
       {"Input Data", "AddInfo", "Value", "-", "Search", "Go To Mark", "Go To Node", "Filter Definition", "-",
        "Clear Mark", "-", "Show ASN.1 Decoder", "Statistic", "Settings"}},
      {"Help", {"Index", "-", "About"}},
  };
  const QList<QAction*> menus = window.menuBar()->actions();
  ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
  for (std::size_t m = 0; m < expected.size(); ++m) {
    EXPECT_EQ(menus[static_cast<qsizetype>(m)]->text(), expected[m].first);
    QStringList entries;
    // Separators are written as "-", so they compare by their place in the menu and not by their
    // text.
    for (QAction* entry : menus[static_cast<qsizetype>(m)]->menu()->actions())
      entries << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(entries, expected[m].second);
  }
  // Object names of the menu actions paired with the shortcut each must carry.
  const std::vector<std::pair<const char*, const char*>> keys{{"pmiExpNode", "F3"},
                                                              {"pmiCollNode", "F4"},
                                                              {"pmiExpandTree", "F5"},
                                                              {"pmiCollapseTree", "F6"},
                                                              {"pmiCopyHex", "Ctrl+C"}};
  for (const auto& [name, key] : keys) EXPECT_EQ(window.findChild<QAction*>(name)->shortcut(), QKeySequence(key));
  EXPECT_TRUE(window.findChild<QAction*>("pmiTreeView")->isChecked());
  EXPECT_TRUE(window.findChild<QAction*>("pmiToolbar")->isChecked());
  EXPECT_FALSE(window.findChild<QAction*>("pmFilterButton")->isChecked());
  EXPECT_EQ(window.findChild<QToolButton*>("KAV_TB")->toolTip(), "Show ASN.1 Decoder");
  EXPECT_EQ(window.findChild<QToolButton*>("GoNumber_TB")->toolTip(), "Goto Message");
  // The filter button bar starts hidden, matching the unchecked pmFilterButton entry.
  EXPECT_FALSE(window.Pieces().filters->FilterButtons()->isVisible());
}

TEST_F(ResultWindowTest, EnablingFollowsDocumentAndMessageCount) {
  {
    ui::TDecoderResult_Form& window = Create(WriteDocument(ManyMessagesDocument(2)));
    // Before a document: the document commands are off, AddInfo from creation on.
    for (const char* name : {"Expand_TB", "Search_TB", "XML_TB", "AddInfo_TB", "Filter_TB"})
      EXPECT_FALSE(ButtonEnabled(window, name)) << name;
    for (const char* name : {"PrvMes_TB", "NxtMsg_TB", "Back_TB", "Fore_TB"})
      EXPECT_TRUE(ButtonEnabled(window, name)) << name;
    // The window is closed and deleted so the next Create or Open in this test gets a fresh
    // window.
    window.CloseResultForm();
    delete m_window.data();
  }
  struct Row {
    int messages;
    bool severalMessageCommands;
  };
  // Filter and Go To Message need several messages: with one message they are off, with two they
  // are on.
  for (const Row& row : std::vector<Row>{{1, false}, {2, true}}) {
    SCOPED_TRACE(row.messages);
    ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(row.messages));
    ASSERT_TRUE(window.Presenter().Loaded());
    EXPECT_EQ(ButtonEnabled(window, "Filter_TB"), row.severalMessageCommands);
    EXPECT_EQ(EntryEnabled(window, "pmiFilter"), row.severalMessageCommands);
    EXPECT_EQ(ButtonEnabled(window, "GoNumber_TB"), row.severalMessageCommands);
    EXPECT_EQ(EntryEnabled(window, "pmiGoToMsg"), row.severalMessageCommands);
    for (const char* name :
         {"PrvMes_TB", "NxtMsg_TB", "Back_TB", "Fore_TB", "Expand_TB", "XML_TB", "Input_TB", "Statistic_TB"})
      EXPECT_TRUE(ButtonEnabled(window, name)) << name;
    // No marks set.
    EXPECT_FALSE(ButtonEnabled(window, "GoMark_TB"));
    EXPECT_FALSE(EntryEnabled(window, "pmiClearMark"));
    EXPECT_FALSE(ButtonEnabled(window, "AddInfo_TB"));
    window.CloseResultForm();
    delete m_window.data();
  }
}

TEST_F(ResultWindowTest, CloseBoxAsksTheMainWindow) {
  // The second argument is the slot number, which comes back as lParam of the shell message.
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2), 6);
  // The close box does not close the window. It leaves the window visible, marks the presenter as
  // closing and posts exactly one shell message to the host, with no slot released.
  window.close();
  // Gives the queued close handling time to run before the checks.
  QTest::qWait(50);
  ASSERT_TRUE(m_window);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Presenter().Closing());
  ASSERT_EQ(m_host.shellMessages.size(), 1u);
  EXPECT_EQ(m_host.shellMessages[0].message, 0xA401u);
  EXPECT_EQ(m_host.shellMessages[0].wParam, 177u);
  EXPECT_EQ(m_host.shellMessages[0].lParam, 6);
  EXPECT_TRUE(m_host.releasedSlots.empty());
}

TEST_F(ResultWindowTest, ExitClosesTheWindowAndEmptiesItsSlot) {
  struct Row {
    platform::InputMode mode;
    std::vector<int> released;
  };
  // In Asn1 mode Exit releases the window's slot, here 3; in Info mode it releases none. Unlike
  // the close box, Exit posts no shell message.
  for (const Row& row : std::vector<Row>{{platform::InputMode::Asn1, {3}}, {platform::InputMode::Info, {}}}) {
    m_host.releasedSlots.clear();
    Open(ManyMessagesDocument(2), 3, row.mode);
    ASSERT_TRUE(m_window && m_window->Presenter().Loaded());
    m_window->Pieces().commands->MenuEntry(ResultCommand::Exit)->trigger();
    EXPECT_TRUE(WaitUntilClosed());
    EXPECT_EQ(m_host.releasedSlots, row.released);
    EXPECT_TRUE(m_host.shellMessages.empty());
  }
}

TEST_F(ResultWindowTest, SettingsInWindowModeCancelAndOk) {
  // The dialog works on its own settings copy, and the host shows it whenever the Settings command
  // runs.
  platform::ShellSettings dialogSettings;
  ui::TMainSetting_Form dialog(m_host.shell, dialogSettings);
  m_host.settingsDialog = &dialog;
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  const int description = static_cast<int>(result::Column::Description);
  EXPECT_FALSE(window.Tree()->isColumnHidden(description));

  // Cancel: the window's own values are applied again all the same.
  window.Presenter().Display().description = false;
  // Queued with zero delay, so the lambda runs from the event loop the dialog enters inside
  // RunCommand and then closes the dialog. Only after that does RunCommand return to the checks
  // below.
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_TRUE(dialog.EditsResultWindow());
    dialog.CancelClicked();
  });
  window.RunCommand(ResultCommand::Settings);
  EXPECT_TRUE(window.Tree()->isColumnHidden(description));
  EXPECT_FALSE(dialog.EditsResultWindow());
  // Without Small Font the tree uses 10 point.
  EXPECT_EQ(window.Tree()->font().pointSize(), 10);

  // OK with Small Font: the window's copy changes, the shell's does not.
  QTimer::singleShot(0, &dialog, [&] {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
      if (box->text() == "Small Font") box->setChecked(true);
    dialog.OkClicked();
  });
  window.RunCommand(ResultCommand::Settings);
  EXPECT_TRUE(window.Presenter().Display().smallFont);
  // Small Font gives an 8 point tree font and 14 pixel rows in the delegate.
  EXPECT_EQ(window.Tree()->font().pointSize(), 8);
  EXPECT_EQ(static_cast<ui::ResultTreeDelegate*>(window.Tree()->itemDelegate())->RowHeight(), 14);
  // In window mode only the window's copy of the settings changes; the shell's and the dialog's
  // copies keep smallFont false.
  EXPECT_FALSE(m_shell.smallFont);
  EXPECT_FALSE(dialogSettings.smallFont);
  m_host.settingsDialog = nullptr;
}

TEST_F(ResultWindowTest, ShowAsn1DecoderHandsOverTheFocusedValue) {
  // A minimal decoder document: one SEQUENCE holding one INTEGER whose value text is "0A1B".
  Open(
      "<?xml version=\"1.0\"?><ASN1_BER_DECODER><SEQUENCE pos=\"0.0\" lenpos=\"1\" datpos=\"2\" datlen=\"4\">"
      "<INTEGER pos=\"2.0\" lenpos=\"3\" datpos=\"4\" datlen=\"2\">0A1B</INTEGER></SEQUENCE></ASN1_BER_DECODER>");
  ASSERT_TRUE(m_window && m_window->Presenter().Loaded());
  // The first click comes before any node is current, so the decoder gets no node and an empty
  // value. The INTEGER then hands over "0A1B", and the SEQUENCE hands over a single space.
  m_window->Pieces().commands->Button(ResultCommand::ShowDecoder)->click();
  m_window->Tree()->setCurrentIndex(m_window->Model()->IndexFromNode(Find("INTEGER")));
  m_window->Pieces().commands->Button(ResultCommand::ShowDecoder)->click();
  m_window->Tree()->setCurrentIndex(m_window->Model()->IndexFromNode(Find("SEQUENCE")));
  m_window->Pieces().commands->Button(ResultCommand::ShowDecoder)->click();
  ASSERT_EQ(m_host.asn1Values.size(), 3u);
  EXPECT_FALSE(m_host.asn1Values[0].hasNode);
  EXPECT_EQ(m_host.asn1Values[0].valueText, "");
  EXPECT_TRUE(m_host.asn1Values[1].hasNode);
  EXPECT_EQ(m_host.asn1Values[1].valueText, "0A1B");
  EXPECT_EQ(m_host.asn1Values[2].valueText, " ");
}

TEST_F(ResultWindowTest, ToolbarToggleAndRollUp) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  QAction* toolbar = window.Pieces().commands->MenuEntry(ResultCommand::Toolbar);
  // A hidden toolbar reports height 1, and showing it again gives 31.
  toolbar->trigger();
  EXPECT_EQ(window.Pieces().commands->ToolBar()->height(), 1);
  toolbar->trigger();
  EXPECT_EQ(window.Pieces().commands->ToolBar()->height(), 31);

  const int height = window.height();
  // Rolling up hides every menu and shrinks the window. The second toggle restores the exact
  // earlier height.
  window.Pieces().rollUp->ToggleRollUp();
  EXPECT_TRUE(window.Presenter().RolledUp());
  for (QAction* menu : window.menuBar()->actions()) EXPECT_FALSE(menu->isVisible());
  EXPECT_LT(window.height(), height);
  window.Pieces().rollUp->ToggleRollUp();
  EXPECT_EQ(window.height(), height);
  for (QAction* menu : window.menuBar()->actions()) EXPECT_TRUE(menu->isVisible());
}

TEST_F(ResultWindowTest, ToolWindowEntryMovesItsButton) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  // Input Data needs input bytes: the tool window tests cover it.
  QAction* entry = window.Pieces().commands->MenuEntry(ResultCommand::Value);
  // Each trigger flips the entry, and the matching toolbar button mirrors its checked state.
  for (bool checked : {true, false}) {
    entry->trigger();
    EXPECT_EQ(entry->isChecked(), checked);
    EXPECT_EQ(window.Pieces().commands->Button(ResultCommand::Value)->isChecked(), checked);
  }
}

// ---- The focused node's bytes: copied as text, saved as a file

// An item `openssl asn1parse` lists: its offset and its header and contents lengths.
struct ParsedItem {
  // Byte offset of the item's first header byte within the DER.
  int64_t offset = 0;
  // Header length plus contents length, so the item spans m_der from offset for length bytes.
  int64_t length = 0;
  // Nesting level from asn1parse's "d=" field, where 0 is the outermost item.
  int depth = 0;
};

// Runs openssl with the arguments; its standard output, or none when it failed.
std::optional<QByteArray> RunOpenssl(const QStringList& arguments) {
  // Allows up to 20 seconds. A timeout, a crash or a nonzero exit records a failure with openssl's
  // standard error.
  QProcess process;
  process.start(QStringLiteral("openssl"), arguments);
  if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << "openssl " << arguments.join(' ').toStdString() << ": "
                  << process.readAllStandardError().toStdString();
    return std::nullopt;
  }
  return process.readAllStandardOutput();
}

// Which item of the certificate a row copies.
enum class Item { Certificate, ToBeSigned, Signature };
// How it is copied: a menu entry, or Ctrl+C in the tree.
enum class Form { HexByKey, HexByMenu, Base64, Pem };

// The note names the test instance through NoteName and PrintTo.
struct CopyRow {
  const char* note;
  Item item;
  Form form;
};

// Prints only the note, so failure output names the row in words.
void PrintTo(const CopyRow& row, std::ostream* out) {
  *out << row.note;
}

// A certificate made by openssl for each test, decoded, with its bytes as the
// window's input.
class NodeBytesWindowTest : public ResultWindowTest {
 protected:
  // Set in the constructor so it is in effect before SetUp and before any window the test opens.
  NodeBytesWindowTest() { WithoutAutomaticToolWindows(); }

  void SetUp() override {
    const QString key = m_dir.filePath("key.pem");
    const QString der = m_dir.filePath("cert.der");
    // Makes a self-signed certificate with a fresh P-256 key in DER form; -nodes writes the key
    // unencrypted.
    ASSERT_TRUE(RunOpenssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
                            key, "-subj", "/CN=Copy Node/O=Workbench", "-days", "2", "-outform", "DER", "-out", der}));
    m_der = testsupport::ReadFile(der.toStdString());
    ASSERT_FALSE(m_der.empty());
    const std::optional<QByteArray> listing = RunOpenssl({"asn1parse", "-inform", "DER", "-in", der});
    ASSERT_TRUE(listing);
    // "    4:d=1  hl=4 l= 301 cons: SEQUENCE"
    for (const QByteArray& line : listing->split('\n')) {
      // simplified collapses runs of spaces, and replacing "= " with "=" joins "l= 301" into one
      // field. The example line becomes "4:d=1", "hl=4", "l=301", "cons:", "SEQUENCE". Lines with
      // under three fields, or without an "offset:d=" first field, are skipped.
      const QList<QByteArray> fields = line.simplified().replace("= ", "=").split(' ');
      if (fields.size() < 3) continue;
      const QList<QByteArray> place = fields[0].split(':');
      if (place.size() != 2 || !place[1].startsWith("d=")) continue;
      ParsedItem item;
      item.offset = place[0].toLongLong();
      item.depth = place[1].mid(2).toInt();
      // For the example line, "hl=4" minus its three-character prefix gives 4 and "l=301" minus
      // its two-character prefix gives 301. The item at offset 4 therefore spans 305 bytes.
      item.length = fields[1].mid(3).toLongLong() + fields[2].mid(2).toLongLong();
      m_items.push_back(item);
    }
    // At least four items are required: the certificate, its to-be-signed part and the items after
    // it.
    ASSERT_GE(m_items.size(), 4u);
  }

  std::string Hex() const { return ber::BytesToHex(m_der); }

  // The certificate is the first listed item and the to-be-signed part the second. The signature
  // is the last item at depth 1.
  ParsedItem ItemOf(Item which) const {
    if (which == Item::Certificate) return m_items[0];
    if (which == Item::ToBeSigned) return m_items[1];
    ParsedItem last;
    for (const ParsedItem& item : m_items)
      if (item.depth == 1) last = item;
    return last;
  }

  // withInput puts the certificate hex in as the window's input, which the node byte entries need.
  // Loading runs asynchronously, so this waits up to five seconds for it.
  ui::TDecoderResult_Form& OpenCertificate(bool withInput) {
    ui::TDecoderResult_Form& window = Create(WriteDocument(DecoderDocumentOf(Hex())));
    if (withInput) window.Presenter().Setup().inputText = Hex();
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Presenter().Loaded(); }, 5000));
    return window;
  }

  // Focuses the outermost node that starts at the item's offset.
  void FocusItem(const ParsedItem& item) {
    const result::ResultDocument& document = *m_window->Presenter().Document();
    // Node ids are scanned in ascending order and the first node starting at the offset is taken.
    // If none does, the test fails.
    for (result::NodeId id = 0; id < document.Tree().Size(); ++id) {
      if (result::BytePos(document.Node(id).element) != item.offset) continue;
      const QModelIndex index = m_window->Model()->IndexFromNode(id);
      ASSERT_TRUE(index.isValid());
      m_window->Tree()->setCurrentIndex(index);
      ASSERT_EQ(m_window->Presenter().FocusedNode(), id);
      return;
    }
    FAIL() << "no node at " << item.offset;
  }

  // The item's bytes, sliced from the certificate DER by its offset and total length.
  std::string BytesOf(const ParsedItem& item) const {
    return m_der.substr(static_cast<size_t>(item.offset), static_cast<size_t>(item.length));
  }

  // Tracks both any and all of the four entries, so entries that disagree are reported before all
  // is returned.
  bool NodeEntriesEnabled() const {
    bool any = false;
    bool all = true;
    for (ResultCommand command :
         {ResultCommand::CopyHex, ResultCommand::CopyBase64, ResultCommand::CopyPem, ResultCommand::SaveNode}) {
      any = any || m_window->Pieces().commands->MenuEntry(command)->isEnabled();
      all = all && m_window->Pieces().commands->MenuEntry(command)->isEnabled();
    }
    EXPECT_EQ(any, all) << "the node entries are enabled together";
    return all;
  }

  std::string m_der;
  std::vector<ParsedItem> m_items;
  // The host's scripted dialogs: answers queued here are returned in order, and each request is
  // recorded.
  ScriptedFileDialogs& m_dialogs = m_host.shell.fileDialogs;
};

class CopyNodeTest : public NodeBytesWindowTest, public testing::WithParamInterface<CopyRow> {};

TEST_P(CopyNodeTest, ClipboardGetsTheItemsBytesInTheForm) {
  const CopyRow& row = GetParam();
  ui::TDecoderResult_Form& window = OpenCertificate(true);
  const ParsedItem item = ItemOf(row.item);
  const std::string bytes = BytesOf(item);
  FocusItem(item);
  ASSERT_TRUE(NodeEntriesEnabled());
  // A sentinel text, so a copy that writes nothing is caught.
  QApplication::clipboard()->setText(QStringLiteral("before"));

  switch (row.form) {
    case Form::HexByKey:
      // Ctrl+C reaches the tree only when the window is active and the tree has focus.
      window.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
      window.Tree()->setFocus();
      QTest::keyClick(window.Tree(), Qt::Key_C, Qt::ControlModifier);
      break;
    case Form::HexByMenu:
      window.Pieces().commands->MenuEntry(ResultCommand::CopyHex)->trigger();
      break;
    case Form::Base64:
      window.Pieces().commands->MenuEntry(ResultCommand::CopyBase64)->trigger();
      break;
    case Form::Pem:
      window.Pieces().commands->MenuEntry(ResultCommand::CopyPem)->trigger();
      break;
  }
  const QString text = QApplication::clipboard()->text();
  const QByteArray expected = QByteArray::fromStdString(bytes);
  switch (row.form) {
    case Form::HexByKey:
    case Form::HexByMenu:
      // Hex is uppercase with no separators, for example bytes 0A 1B become "0A1B".
      EXPECT_EQ(text.toStdString(), expected.toHex().toUpper().toStdString());
      break;
    case Form::Base64:
      EXPECT_EQ(text.toStdString(), expected.toBase64().toStdString());
      break;
    case Form::Pem: {
      // The block ends with a line feed, so splitting leaves an empty last element and the END
      // line second to last. Every line is at most 64 characters.
      const QStringList lines = text.split('\n');
      ASSERT_GE(lines.size(), 3);
      EXPECT_EQ(lines.first(), "-----BEGIN BER DATA-----");
      EXPECT_EQ(lines[lines.size() - 2], "-----END BER DATA-----");
      EXPECT_TRUE(lines.last().isEmpty()) << "the END line ends with a line feed";
      for (const QString& line : lines) EXPECT_LE(line.size(), 64) << line.toStdString();
      // openssl reads the block back to the very bytes.
      const QString pem = m_dir.filePath("copied.pem");
      const QString der = m_dir.filePath("copied.der");
      ASSERT_TRUE(testsupport::WriteFile(pem.toStdString(), text.toStdString()));
      // asn1parse reads the copied PEM block and writes its decoded bytes to der; -noout
      // suppresses the listing.
      ASSERT_TRUE(RunOpenssl({"asn1parse", "-inform", "PEM", "-in", pem, "-out", der, "-noout"}));
      EXPECT_EQ(testsupport::ReadFile(der.toStdString()), bytes);
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Certificate, CopyNodeTest,
    testing::Values(CopyRow{"whole certificate as hex by Ctrl+C", Item::Certificate, Form::HexByKey},
                    CopyRow{"to-be-signed part as hex by Ctrl+C", Item::ToBeSigned, Form::HexByKey},
                    CopyRow{"signature as hex from the menu", Item::Signature, Form::HexByMenu},
                    CopyRow{"whole certificate as base64", Item::Certificate, Form::Base64},
                    CopyRow{"signature as base64", Item::Signature, Form::Base64},
                    CopyRow{"whole certificate as PEM", Item::Certificate, Form::Pem},
                    CopyRow{"to-be-signed part as PEM", Item::ToBeSigned, Form::Pem}),
    testsupport::NoteName());

TEST_F(NodeBytesWindowTest, WithoutInputBytesTheNodeEntriesStayOff) {
  ui::TDecoderResult_Form& window = OpenCertificate(false);
  FocusItem(ItemOf(Item::ToBeSigned));
  EXPECT_FALSE(NodeEntriesEnabled());
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.Tree()->setFocus();
  QApplication::clipboard()->setText(QStringLiteral("before"));
  QTest::keyClick(window.Tree(), Qt::Key_C, Qt::ControlModifier);
  // The clipboard must not begin with the certificate's first four bytes as hex (eight digits). No
  // save dialog may have been requested either.
  EXPECT_FALSE(QApplication::clipboard()->text().startsWith(QString::fromStdString(Hex().substr(0, 8))));
  EXPECT_TRUE(m_dialogs.requests.empty());
}

TEST_F(NodeBytesWindowTest, EntriesFollowTheFocusedNode) {
  ui::TDecoderResult_Form& window = OpenCertificate(true);
  FocusItem(ItemOf(Item::Signature));
  EXPECT_TRUE(NodeEntriesEnabled());
  // Closing the document takes the entries with it.
  window.SetDocumentState(false);
  EXPECT_FALSE(NodeEntriesEnabled());
}

TEST_F(NodeBytesWindowTest, SaveNodeAsWritesTheItemsBytes) {
  ui::TDecoderResult_Form& window = OpenCertificate(true);
  const ParsedItem item = ItemOf(Item::ToBeSigned);
  FocusItem(item);
  const QString target = m_dir.filePath("tbs.der");
  // The target already holds other contents, so the check below shows Save Node As overwrites it.
  ASSERT_TRUE(testsupport::WriteFile(target.toStdString(), "old contents"));
  m_dialogs.answers.push_back(target);
  window.Pieces().commands->MenuEntry(ResultCommand::SaveNode)->trigger();
  ASSERT_EQ(m_dialogs.requests.size(), 1u);
  EXPECT_EQ(m_dialogs.requests[0].kind, FileDialogRequest::Save);
  EXPECT_TRUE(m_dialogs.requests[0].filter.contains("*.der"));
  EXPECT_EQ(testsupport::ReadFile(target.toStdString()), BytesOf(item));
  EXPECT_TRUE(m_messages.shown.empty());
  const std::optional<QByteArray> listing = RunOpenssl({"asn1parse", "-inform", "DER", "-in", target});
  ASSERT_TRUE(listing);
  // A listing that starts at offset 0, depth 0 shows the saved file is itself one complete item.
  EXPECT_TRUE(listing->startsWith("    0:d=0")) << listing->toStdString();

  // A cancelled dialog writes nothing.
  const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
  // An empty answer is a cancelled dialog, which must leave the folder's files and the earlier
  // file unchanged.
  m_dialogs.answers.push_back(QString());
  window.Pieces().commands->MenuEntry(ResultCommand::SaveNode)->trigger();
  EXPECT_EQ(m_dialogs.requests.size(), 2u);
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), before);
  EXPECT_EQ(testsupport::ReadFile(target.toStdString()), BytesOf(item));
}

TEST_F(NodeBytesWindowTest, SaveNodeAsReportsAFileThatCannotBeWritten) {
  ui::TDecoderResult_Form& window = OpenCertificate(true);
  FocusItem(ItemOf(Item::Signature));
  // The folder does not exist, so the write fails. The window must report a General Error naming
  // the path and create no file.
  const QString target = m_dir.filePath("missing-folder/sig.der");
  m_dialogs.answers.push_back(target);
  window.Pieces().commands->MenuEntry(ResultCommand::SaveNode)->trigger();
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].caption, "General Error");
  EXPECT_TRUE(m_messages.shown[0].text.contains(target)) << m_messages.shown[0].text.toStdString();
  EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
}  // namespace uitest
