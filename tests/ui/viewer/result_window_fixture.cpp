/*
 * Builds decoder documents, either by decoding hex with ber::DecodeBer or by generating XML text,
 * and gives each result-window test a fixture that writes them into its temporary folder. The
 * fixture creates a TDecoderResult_Form over the recording host and shell settings, fills the
 * presenter's setup with file, slot and mode, then shows the window and waits. Find and Cell read
 * nodes back from the loaded document and text from the tree's model. The window is held in a
 * QPointer, so a window that deletes itself reads as null and the destructor skips it.
 */
#include "result_window_fixture.h"

#include <QTest>
#include <QTreeView>

#include "ber/ber_decoder.h"
#include "platform/tick_count.h"
#include "result/column_texts.h"
#include "support/temp_folder.h"
#include "ui/viewer/result_tree_model.h"

namespace uitest {

// A failed decode marks the test failed but still returns an empty string, so the caller goes on
// with an empty document.
std::string DecoderDocumentOf(const std::string& hex) {
  const std::optional<std::string> document = ber::DecodeBer(hex);
  EXPECT_TRUE(document.has_value());
  return document.value_or(std::string());
}

// Each message takes five positions: with i=2 the SEQUENCE has pos 10.0, lenpos 11 and datpos 12,
// where its INTEGER starts (pos 12.0, lenpos 13, datpos 14). A count of 0 gives a root with no
// messages.
std::string ManyMessagesDocument(int count) {
  std::string xml = "<?xml version=\"1.0\"?>\n<ASN1_BER_DECODER>\n";
  for (int i = 0; i < count; ++i) {
    const std::string pos = std::to_string(i * 5);
    xml += "<SEQUENCE pos=\"" + pos + ".0\" lenpos=\"" + std::to_string(i * 5 + 1) + "\" datpos=\"" +
           std::to_string(i * 5 + 2) + "\" datlen=\"3\"><INTEGER pos=\"" + std::to_string(i * 5 + 2) +
           ".0\" lenpos=\"" + std::to_string(i * 5 + 3) + "\" datpos=\"" + std::to_string(i * 5 + 4) +
           "\" datlen=\"1\">07</INTEGER></SEQUENCE>\n";
  }
  return xml + "</ASN1_BER_DECODER>\n";
}

ResultWindowTest::ResultWindowTest() {
  // With no settings dialog, EditWindowSettings returns false and SetSettingsDocumentControls does
  // nothing.
  m_host.settingsDialog = nullptr;
}

ResultWindowTest::~ResultWindowTest() {
  // m_window is null when the window already deleted itself, as a rejected document's window does.
  // CloseResultForm runs before the delete so the window's own closing path still runs.
  if (m_window) {
    m_window->CloseResultForm();
    delete m_window.data();
  }
}

std::string ResultWindowTest::WriteDocument(const std::string& xml, const std::string& name) {
  EXPECT_TRUE(m_dir.isValid());
  const std::string fileName = name.empty() ? std::to_string(platform::TickCount()) + ".XML" : name;
  const QString path = m_dir.filePath(QString::fromStdString(fileName));
  EXPECT_TRUE(testsupport::WriteFile(path.toStdString(), xml));
  return path.toStdString();
}

ui::TDecoderResult_Form& ResultWindowTest::Create(const std::string& path, int slot, platform::InputMode mode) {
  // Any earlier window is not deleted here; tests that open a second one delete the first
  // themselves.
  m_window = new ui::TDecoderResult_Form(m_host, m_shell);
  // The setup is filled before the window is shown.
  m_window->Presenter().Setup().resultFile = path;
  m_window->Presenter().Setup().slotIndex = slot;
  m_window->Presenter().Setup().mode = mode;
  return *m_window;
}

ui::TDecoderResult_Form& ResultWindowTest::Open(const std::string& xml, int slot, platform::InputMode mode) {
  ui::TDecoderResult_Form& window = Create(WriteDocument(xml), slot, mode);
  window.show();
  // Loaded, or rejected with its message shown.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !m_window || window.Presenter().Loaded() || !m_messages.shown.empty(); }, 5000));
  // The wait ends on the first of three outcomes: the window deleted, the document loaded, or a
  // message box recorded. It gives up after 5000 ms.
  return window;
}

// Node ids are scanned in order, comparing the Parameter column text. occurrence skips that many
// matches, so 1 returns the second match. With no match the test fails and kNoNode is returned.
result::NodeId ResultWindowTest::Find(const std::string& name, int occurrence) const {
  const result::ResultDocument& document = *m_window->Presenter().Document();
  for (result::NodeId id = 0; id < document.Tree().Size(); ++id) {
    if (result::ColumnText(document, id, static_cast<int>(result::Column::Parameter)) != name) continue;
    if (occurrence-- == 0) return id;
  }
  ADD_FAILURE() << "no node " << name;
  return result::kNoNode;
}

// The index comes from the window's own model, but the text is read through the tree view's model
// with DisplayRole, so it is what the view shows.
QString ResultWindowTest::Cell(result::NodeId id, int column) const {
  const QModelIndex index = m_window->Model()->IndexFromNode(id, column);
  EXPECT_TRUE(index.isValid()) << "node " << id << " column " << column;
  return m_window->Tree()->model()->data(index, Qt::DisplayRole).toString();
}

// The wait succeeds only once the window object is deleted, not merely hidden.
bool ResultWindowTest::WaitUntilClosed(int timeoutMs) {
  return QTest::qWaitFor([this] { return m_window.isNull(); }, timeoutMs);
}

}  // namespace uitest
