// The result window's three views and its Save command, with the real transform,
// real files and scripted dialogs.
#include <QAction>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "platform/file_operations.h"
#include "result/result_saver.h"
#include "result_window_fixture.h"
#include "support/temp_folder.h"
#include "ui/controls/large_text_view.h"
#include "ui/viewer/filter_button_bar.h"
#include "ui/viewer/result_status_bar.h"
#include "ui/viewer/save_dialog_form.h"

namespace uitest {
namespace {

using ui::ResultCommand;
using viewlogic::SaveScope;

// Fixture for the result window's views and Save. It turns off automatic tool windows and places
// the host's temp, tree-view and results folders inside the test's temporary directory. Only Temp
// is created here. The tree-view folder exists after a web display only because the code under
// test makes it.
class ViewsAndSaveTest : public ResultWindowTest {
 protected:
  ViewsAndSaveTest() {
    WithoutAutomaticToolWindows();
    const std::string root = m_dir.path().toStdString() + "/";
    // The three folders are given in the order temp, tree view, results. Each ends in a slash so
    // that later code can append a file name directly, as PagePath does.
    m_host.folders = {root + "Temp/", root + "TreeView/", root + "results/"};
    std::filesystem::create_directories(root + "Temp");
  }

  // The HTML page the web display writes into the tree-view folder. Tests compare the opened URL,
  // the page's file stamp and its contents against this path.
  std::string PagePath() const { return m_host.folders.treeViewDir + "TsResult.html"; }

  // Answers the save-options dialog once it is up, before exec blocks.
  void AnswerSaveDialog(const std::function<void(ui::TSaveDialog_Form&)>& answer) {
    // A zero-delay timer queues the answer so it runs once the dialog's exec spins the event loop.
    // The lambda waits up to 2000 ms for the dialog to become visible and checks that dialogActive
    // is set while it is up. A failed ASSERT only leaves the lambda, not the test. If m_window is
    // already gone, the null dialog fails the first assertion.
    QTimer::singleShot(0, [this, answer] {
      ui::TSaveDialog_Form* dialog = m_window ? m_window->Pieces().views->SaveDialog() : nullptr;
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 2000));
      EXPECT_TRUE(m_host.flags.dialogActive);
      answer(*dialog);
    });
  }

  // For each of the three views, both the toolbar button and the menu entry must be checked
  // exactly when that view is the active one. The view is streamed as an int so a failure names
  // it.
  void CheckViewButtons(ResultCommand active) {
    for (ResultCommand view : {ResultCommand::TreeView, ResultCommand::XmlText, ResultCommand::WebDisplay}) {
      EXPECT_EQ(m_window->Pieces().commands->Button(view)->isChecked(), view == active) << static_cast<int>(view);
      EXPECT_EQ(m_window->Pieces().commands->MenuEntry(view)->isChecked(), view == active) << static_cast<int>(view);
    }
  }

  // Shorthands for the host shell's URL recorder and scripted file dialogs. Tests set their
  // results and answers and read back what was requested.
  RecordingUrls& m_urls = m_host.shell.urls;
  ScriptedFileDialogs& m_fileDialogs = m_host.shell.fileDialogs;
};

TEST_F(ViewsAndSaveTest, XmlTextShowsTheFileLineForLineAndTreeViewComesBack) {
  const std::string xml = ManyMessagesDocument(3);
  ui::TDecoderResult_Form& window = Open(xml);
  ASSERT_TRUE(window.Presenter().Loaded());

  window.RunCommand(ResultCommand::XmlText);
  CheckViewButtons(ResultCommand::XmlText);
  EXPECT_TRUE(window.Pieces().views->XmlText()->isVisible());
  EXPECT_FALSE(window.Tree()->isVisible());
  EXPECT_FALSE(window.Pieces().statusBar->isVisible());
  EXPECT_FALSE(window.Pieces().filters->FilterButtons()->isVisible());
  // The XML text view disables the window's commands, so Search is greyed out here and enabled
  // again once the tree returns.
  EXPECT_FALSE(window.Pieces().commands->Button(ResultCommand::Search)->isEnabled()) << "EnableCommands(false)";
  // The line end of the last line leaves an empty line after it, as in any editor.
  ASSERT_EQ(window.Pieces().views->XmlText()->LineCount(),
            static_cast<int>(std::count(xml.begin(), xml.end(), '\n')) + 1);
  EXPECT_EQ(window.Pieces().views->XmlText()->LineText(1).toStdString(), "<ASN1_BER_DECODER>");
  // Switching views must not leave the result marked busy.
  EXPECT_FALSE(m_host.flags.resultBusy);

  // A filter defined meanwhile brings the filter bar back with the tree.
  window.Presenter().Filters().Slot(0).defined = true;
  window.RunCommand(ResultCommand::TreeView);
  CheckViewButtons(ResultCommand::TreeView);
  EXPECT_TRUE(window.Pieces().filters->FilterButtons()->isVisible());
  EXPECT_TRUE(window.Pieces().commands->MenuEntry(ResultCommand::FilterBar)->isChecked());
  EXPECT_FALSE(window.Pieces().views->XmlText()->isVisible());
  EXPECT_TRUE(window.Tree()->isVisible());
  EXPECT_TRUE(window.Pieces().statusBar->isVisible());
  EXPECT_TRUE(window.Pieces().commands->Button(ResultCommand::Search)->isEnabled());
  // The whole round trip from tree to text and back raises no message box.
  EXPECT_TRUE(m_messages.shown.empty());
}

// Deleting the result file before the switch makes the XML text view unable to read it. The window
// must then show exactly one error box and leave the tree view checked and visible.
TEST_F(ViewsAndSaveTest, XmlTextOfAVanishedFileReportsAndReturnsToTheTree) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  std::filesystem::remove(window.Presenter().Setup().resultFile);
  window.RunCommand(ResultCommand::XmlText);
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].icon, ui::MessageIcon::Error);
  CheckViewButtons(ResultCommand::TreeView);
  EXPECT_TRUE(window.Tree()->isVisible());
}

// The first web display transforms the document into PagePath, puts xmltree.js and em.gif beside
// it and opens the page once. The tree stays visible, but the status bar and filter bar hide and
// ExpandAll is disabled.
TEST_F(ViewsAndSaveTest, WebDisplayTransformsOncePerDocumentAndOpensEveryTime) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  window.RunCommand(ResultCommand::WebDisplay);
  // The streamed text is evaluated only when the assertion fails, which is when at least one
  // message exists.
  ASSERT_TRUE(m_messages.shown.empty()) << m_messages.shown[0].text.toStdString();
  CheckViewButtons(ResultCommand::WebDisplay);
  EXPECT_TRUE(window.Tree()->isVisible());
  EXPECT_FALSE(window.Pieces().statusBar->isVisible());
  EXPECT_FALSE(window.Pieces().filters->FilterButtons()->isVisible());
  EXPECT_FALSE(window.Pieces().commands->Button(ResultCommand::ExpandAll)->isEnabled());
  ASSERT_EQ(m_urls.opened.size(), 1u);
  EXPECT_EQ(m_urls.opened[0], QUrl::fromLocalFile(QString::fromStdString(PagePath())));
  EXPECT_TRUE(std::filesystem::exists(m_host.folders.treeViewDir + "xmltree.js"));
  EXPECT_TRUE(std::filesystem::exists(m_host.folders.treeViewDir + "em.gif"));
  // Stamp of the first written page. The second display must leave it unchanged, which proves the
  // transform ran only once for this document.
  const platform::FileStamp first = platform::StampOf(PagePath());
  ASSERT_TRUE(first.exists);

  window.RunCommand(ResultCommand::TreeView);
  // Going back to the tree and returning opens the page again, so the URL count reaches 2, but the
  // page is not rewritten.
  window.RunCommand(ResultCommand::WebDisplay);
  EXPECT_EQ(m_urls.opened.size(), 2u);
  EXPECT_EQ(platform::StampOf(PagePath()), first) << "the page was written again";

  // Another window wrote the shared page since: this one writes its own again.
  testsupport::WriteFile(PagePath(), "<html>another window's page</html>");
  // The foreign page changes the file, so this window transforms again before opening, which makes
  // three opens. The page then carries the result title text again.
  window.RunCommand(ResultCommand::WebDisplay);
  EXPECT_EQ(m_urls.opened.size(), 3u);
  EXPECT_NE(testsupport::ReadFile(PagePath()).find("Tessaly - Result"), std::string::npos);
}

TEST_F(ViewsAndSaveTest, WebDisplayFailureAndOpenerFailureReturnToTheTree) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  // The document changed on disk into something no XML parser takes.
  testsupport::WriteFile(window.Presenter().Setup().resultFile, "<ASN1_BER_DECODER><broken");
  // The broken document fails the transform. The user sees one "HTML output could not be created
  // !" error, no URL is opened, no page file is left, and the tree view returns with ExpandAll
  // enabled again.
  window.RunCommand(ResultCommand::WebDisplay);
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].text, "HTML output could not be created !");
  EXPECT_EQ(m_messages.shown[0].caption, "Error");
  EXPECT_EQ(m_messages.shown[0].icon, ui::MessageIcon::Error);
  CheckViewButtons(ResultCommand::TreeView);
  EXPECT_TRUE(m_urls.opened.empty());
  EXPECT_FALSE(std::filesystem::exists(PagePath()));
  EXPECT_TRUE(window.Pieces().commands->Button(ResultCommand::ExpandAll)->isEnabled());

  // With a valid document restored, the transform succeeds. Making the URL opener report failure
  // then yields a second message that names TsResult.html, and the view falls back to the tree.
  testsupport::WriteFile(window.Presenter().Setup().resultFile, ManyMessagesDocument(2));
  m_urls.result = false;
  window.RunCommand(ResultCommand::WebDisplay);
  ASSERT_EQ(m_messages.shown.size(), 2u);
  EXPECT_TRUE(m_messages.shown[1].text.contains("TsResult.html"));
  CheckViewButtons(ResultCommand::TreeView);
}

// With a one-message document, only the All scope is offered. Visible, Current and Marked are
// disabled, XML is preselected and OK has focus. The flag proves the scripted answer actually ran
// before RunCommand returned.
TEST_F(ViewsAndSaveTest, SaveDialogOffersWhatTheCountsAllow) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(1));
  ASSERT_TRUE(window.Presenter().Loaded());
  bool checked = false;
  AnswerSaveDialog([&](ui::TSaveDialog_Form& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Save Decoder Result");
    EXPECT_TRUE(dialog.ScopeButton(SaveScope::All)->isChecked());
    EXPECT_FALSE(dialog.ScopeButton(SaveScope::Visible)->isEnabled());
    EXPECT_FALSE(dialog.ScopeButton(SaveScope::Current)->isEnabled());
    EXPECT_FALSE(dialog.ScopeButton(SaveScope::Marked)->isEnabled());
    EXPECT_TRUE(dialog.XmlButton()->isChecked());
    EXPECT_EQ(dialog.focusWidget(), dialog.OkButton());
    checked = true;
    dialog.CancelButton()->click();
  });
  // Cancel ends the command before any file dialog, and the active-dialog flag is cleared
  // afterwards.
  window.RunCommand(ResultCommand::Save);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(m_host.flags.dialogActive);
  EXPECT_TRUE(m_fileDialogs.requests.empty()) << "Cancel stops before the file dialog";
}

// Each row saves the same document with a different saveInput setting. With input data, the
// InputDataLine for "3003020105" plus CRLF is inserted before the closing root tag. Without it,
// the saved file equals the document byte for byte.
TEST_F(ViewsAndSaveTest, SavedFileCarriesTheInputDataOrEqualsTheDocument) {
  const std::string hex = "3003020105";
  const std::string xml = DecoderDocumentOf(hex);
  const struct {
    const char* note;
    bool saveInput;
    std::string expected;
  } rows[] = {
      {"with input data", true,
       [&] {
         std::string saved = xml;
         // rfind finds the last closing root tag, so the input line lands just before the
         // document's end and after every message.
         saved.insert(saved.rfind("</ASN1_BER_DECODER>"), result::InputDataLine(hex) + "\r\n");
         return saved;
       }()},
      {"without input data, line for line", false, xml},
  };
  for (const auto& row : rows) {
    // The row's choice is set before the window is created, so every window in the loop sees its
    // own row's setting.
    m_shell.saveInput = row.saveInput;
    // Create rather than Open leaves room to set the input text on Setup before show starts
    // loading. The test then waits up to 5000 ms for the load.
    ui::TDecoderResult_Form& window = Create(WriteDocument(xml, "12345.XML"));
    window.Presenter().Setup().inputText = hex;
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Presenter().Loaded(); }, 5000));
    // The answer has no extension and names folders that do not exist yet. The save must create
    // new/folder and append ".xml", which is where the file is read back from.
    const std::string target = m_dir.path().toStdString() + "/new/folder/saved";
    m_fileDialogs.answers.push_back(QString::fromStdString(target));
    AnswerSaveDialog([](ui::TSaveDialog_Form& dialog) { dialog.OkButton()->click(); });
    window.RunCommand(ResultCommand::Save);

    ASSERT_EQ(m_fileDialogs.requests.size(), 1u) << row.note;
    // The file dialog starts in the results folder with the document's name, its ".XML"
    // lower-cased to "12345.xml". XML comes first in the filter, before HTML.
    EXPECT_EQ(m_fileDialogs.requests[0].start.toStdString(), m_host.folders.resultDir + "12345.xml");
    EXPECT_TRUE(m_fileDialogs.requests[0].filter.startsWith("XML File (*.xml);;HTML File (*.html)"));
    EXPECT_EQ(testsupport::ReadFile(target + ".xml"), row.expected) << row.note;
    // The same content also lands in the temp folder under the lower-cased name.
    EXPECT_EQ(testsupport::ReadFile(m_host.folders.tempDir + "12345.xml"), row.expected) << row.note;
    EXPECT_TRUE(m_messages.shown.empty()) << row.note;
    // Clearing the recorded requests and closing and deleting the window lets the next row start
    // with a fresh window and expect exactly one file request again.
    m_fileDialogs.requests.clear();
    m_window->CloseResultForm();
    delete m_window.data();
  }
}

// Asking to save inside a path whose folder is an ordinary file makes the write fail.
TEST_F(ViewsAndSaveTest, WriteFailureGoesToTheErrorBoxAndLeavesNoFile) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  // A target whose folder is a file can never be written.
  const std::string blocker = m_dir.path().toStdString() + "/blocker";
  testsupport::WriteFile(blocker, "x");
  m_fileDialogs.answers.push_back(QString::fromStdString(blocker + "/saved.xml"));
  AnswerSaveDialog([](ui::TSaveDialog_Form& dialog) { dialog.OkButton()->click(); });
  window.RunCommand(ResultCommand::Save);
  // The failure reaches a single "General Error" box that names the target path, and the blocking
  // file keeps its content.
  ASSERT_EQ(m_messages.shown.size(), 1u);
  EXPECT_EQ(m_messages.shown[0].caption, "General Error");
  EXPECT_TRUE(m_messages.shown[0].text.contains("blocker/saved.xml"));
  EXPECT_EQ(testsupport::ReadFile(blocker), "x");
}

TEST_F(ViewsAndSaveTest, ClosingTheWindowWhileTheSaveDialogIsOpenEndsTheSave) {
  ui::TDecoderResult_Form& window = Open(ManyMessagesDocument(2));
  ASSERT_TRUE(window.Presenter().Loaded());
  // The scripted answer closes the window while the save-options dialog is still up.
  AnswerSaveDialog([this](ui::TSaveDialog_Form&) { m_window->CloseResultForm(); });
  window.RunCommand(ResultCommand::Save);
  // The save ends without a file dialog. The window is either deleted or reports itself closed,
  // and the active-dialog flag is cleared.
  EXPECT_TRUE(m_fileDialogs.requests.empty());
  EXPECT_TRUE(!m_window || m_window->Presenter().Closed());
  EXPECT_FALSE(m_host.flags.dialogActive);
}

}  // namespace
}  // namespace uitest
