/*
 * Tests the mailbox frames against an in-memory mailbox and a host that records messages, file
 * dialog requests and setup requests. The POP3 frame runs listing and deletion on a worker and
 * signals CallFinished. The tests wait for that signal before reading the list, status text and
 * server state. Further cases cover the results window, the mail dialog writing its settings back,
 * and the file frame's chooser, drop and layout rule.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <mutex>

#include "recording_services.h"
#include "ui/app/file_drop_filter.h"
#include "ui/controls/path_panel.h"
#include "ui/mailbox/file_frame.h"
#include "ui/mailbox/mail_dialog_form.h"
#include "ui/mailbox/mailbox_frame_host.h"
#include "ui/mailbox/pop3_form.h"
#include "ui/mailbox/pop3_frame.h"
#include "ui/workbench/button_frame.h"

namespace {

// A server in memory: numbers are positions, ids stay with their mails.
class FakeMailbox final : public mail::Mailbox {
 public:
  // The connected callback gets the count of every mail. Only the filtered sender's mails are
  // returned, each numbered by its position among all mails. With failLogin set, List fails before
  // connecting.
  mail::ListOutcome List(const mail::Pop3Account& account, const std::string& senderFilter,
                         const mail::ConnectedCallback& connected) override {
    // List and Delete are called off the interface thread, so each holds the lock while it touches
    // the mails.
    std::lock_guard lock(m_mutex);
    lastAccount = account;
    ++listings;
    if (failLogin) return {mail::Failure::LoginRefused, "login refused", mail::Transport::Tls, 0, {}};
    mail::ListOutcome outcome;
    outcome.messagesOnServer = static_cast<int>(mails.size());
    connected(outcome.messagesOnServer);
    for (size_t i = 0; i < mails.size(); ++i) {
      if (mails[i].sender != senderFilter) continue;
      mail::MailSummary mail = mails[i];
      mail.number = static_cast<int>(i) + 1;
      outcome.mails.push_back(mail);
    }
    return outcome;
  }

  // Finds the mail by id, not by number, so it still works after others were removed; an unknown
  // id gives NotFound.
  mail::DeleteOutcome Delete(const mail::Pop3Account&, const std::string& uid) override {
    std::lock_guard lock(m_mutex);
    for (auto it = mails.begin(); it != mails.end(); ++it) {
      if (it->uid == uid) {
        mails.erase(it);
        return {};
      }
    }
    return {mail::Failure::NotFound, "no mail with that id", mail::Transport::Tls};
  }

  // Public fields let tests seed mails, force a refused login, and read the call count and the
  // last account.
  std::vector<mail::MailSummary> mails;
  bool failLogin = false;
  int listings = 0;
  mail::Pop3Account lastAccount;

 private:
  std::mutex m_mutex;
};

// Returns fixed settings and the fake mailbox, and only counts setup requests.
class FakeHost final : public ui::MailboxFrameHost {
 public:
  ui::ShellContext& Shell() override { return shell; }
  viewlogic::MailboxSettings MailboxValues() override { return values; }
  void AskMailboxSetup(QWidget*) override { ++setupRequests; }
  std::shared_ptr<mail::Mailbox> Mailbox() override { return mailbox; }

  // Every setting is filled, with the port as text, so ConnectCommand goes ahead unless a test
  // blanks one.
  viewlogic::MailboxSettings values{"pop.example.org", "995", "ann", "secret", "results@example.org", 5000};
  std::shared_ptr<FakeMailbox> mailbox = std::make_shared<FakeMailbox>();
  int setupRequests = 0;
  uitest::TestShell shell;
};

mail::MailSummary Mail(const std::string& uid, const std::string& sender, const std::string& subject) {
  mail::MailSummary mail;
  mail.uid = uid;
  mail.sender = sender;
  mail.subject = subject;
  mail.date = 1796000000;  // 2026-11-30
  mail.resultLink = "http://example.org/" + uid + ".xml";
  return mail;
}

// The server order becomes u1, u2, x, u3, u4, u5. The other sender's mail is third, so result 3 is
// number 4 while the filtered list keeps five.
void FillFiveResults(FakeMailbox& mailbox) {
  for (int i = 1; i <= 5; ++i)
    mailbox.mails.push_back(Mail("u" + std::to_string(i), "results@example.org", "result " + std::to_string(i)));
  mailbox.mails.insert(mailbox.mails.begin() + 2, Mail("x", "someone@example.org", "not a result"));
}

// Waits up to five seconds for CallFinished; false means the call did not end in time.
bool WaitForCall(ui::TPop3_Frame& frame) {
  QSignalSpy finished(&frame, &ui::TPop3_Frame::CallFinished);
  return finished.wait(5000);
}

// Column 2 of each row holds the subject.
QStringList Subjects(const QTreeWidget& list) {
  QStringList subjects;
  for (int i = 0; i < list.topLevelItemCount(); ++i) subjects << list.topLevelItem(i)->text(2);
  return subjects;
}

// A frame that has listed five results and one other mail.
class ListedFrame : public ::testing::Test {
 protected:
  // Initialise must precede the commands for Delete to be wired; the ASSERT ends the test if
  // listing never finishes.
  void SetUp() override {
    FillFiveResults(*host.mailbox);
    frame.Initialise();
    frame.ConnectCommand();
    ASSERT_TRUE(WaitForCall(frame));
  }

  FakeHost host;
  ui::TPop3_Frame frame{host};
};

// While the call runs, the frame is busy and Connect is disabled. The port text 995 reaches the
// account as a number, and the account's cancel is set.
TEST(Pop3Frame, ConnectListsOnlyTheFilteredSenderOffTheInterfaceThread) {
  FakeHost host;
  FillFiveResults(*host.mailbox);
  ui::TPop3_Frame frame(host);
  frame.Initialise();
  EXPECT_EQ(frame.StatusText(), "Not connected");
  frame.Connect_TB()->trigger();
  EXPECT_TRUE(frame.Busy());
  EXPECT_FALSE(frame.Connect_TB()->isEnabled()) << "one call at a time";
  ASSERT_TRUE(WaitForCall(frame));
  EXPECT_EQ(Subjects(*frame.MailList()), (QStringList{"result 1", "result 2", "result 3", "result 4", "result 5"}));
  EXPECT_EQ(frame.StatusText(), "Not connected");
  EXPECT_FALSE(frame.MailList()->topLevelItem(0)->text(0).isEmpty()) << "date shown";
  EXPECT_EQ(host.mailbox->lastAccount.port, 995);
  EXPECT_NE(host.mailbox->lastAccount.cancel, nullptr);
}

// Removing the selected fifth row leaves four, and the new last row becomes current and selected.
// The server keeps five mails because the other sender's mail is untouched.
TEST_F(ListedFrame, DeletingTheLastOfFiveSelectsTheNewLastRow) {
  QTreeWidget* list = frame.MailList();
  list->setCurrentItem(list->topLevelItem(4));
  frame.Delete_TB()->trigger();
  ASSERT_TRUE(WaitForCall(frame));
  EXPECT_EQ(Subjects(*list), (QStringList{"result 1", "result 2", "result 3", "result 4"}));
  ASSERT_NE(list->currentItem(), nullptr);
  EXPECT_EQ(list->currentItem()->text(2), "result 4");
  EXPECT_TRUE(list->currentItem()->isSelected());
  EXPECT_EQ(host.mailbox->mails.size(), 5u) << "the other sender's mail stays";
}

TEST_F(ListedFrame, DeleteFindsTheMailByItsIdAfterTheServerRenumbered) {
  // Another client removes the first mail: every number shifts down by one.
  host.mailbox->mails.erase(host.mailbox->mails.begin());
  frame.MailList()->setCurrentItem(frame.MailList()->topLevelItem(2));  // "result 3"
  frame.DeleteCommand();
  ASSERT_TRUE(WaitForCall(frame));
  // u3 is deleted by id although its number moved from 4 to 3, and the rebuilt list also drops
  // result 1, which was already removed.
  EXPECT_EQ(Subjects(*frame.MailList()), (QStringList{"result 2", "result 4", "result 5"}));
}

// Without Initialise, triggering Delete starts no call and all six mails remain, while
// ConnectCommand still lists.
TEST(Pop3Frame, DeleteIsWiredOnlyByTheInitialisation) {
  FakeHost host;
  FillFiveResults(*host.mailbox);
  ui::TPop3_Frame frame(host);
  frame.ConnectCommand();
  ASSERT_TRUE(WaitForCall(frame));
  frame.MailList()->setCurrentItem(frame.MailList()->topLevelItem(0));
  frame.Delete_TB()->trigger();
  EXPECT_FALSE(frame.Busy());
  EXPECT_EQ(host.mailbox->mails.size(), 6u);
}

// A refused login empties the list shown before and puts the failure text into the status.
TEST_F(ListedFrame, RefusedLoginClearsTheListAndSaysItFailed) {
  host.mailbox->failLogin = true;
  frame.ConnectCommand();
  ASSERT_TRUE(WaitForCall(frame));
  EXPECT_EQ(frame.MailList()->topLevelItemCount(), 0);
  EXPECT_EQ(frame.StatusText(), "Not connected - connection failed: login refused");
}

// A blank password asks the host for setup instead of starting a call. A port of 99999 shows a
// General Error message, and neither attempt lists the server.
TEST(Pop3Frame, IncompleteValuesAskForSetupAndABadPortIsAnError) {
  FakeHost host;
  const uitest::RecordingMessages& messages = host.shell.messages;
  ui::TPop3_Frame frame(host);
  frame.Initialise();
  host.values.password.clear();
  frame.ConnectCommand();
  EXPECT_EQ(host.setupRequests, 1);
  EXPECT_FALSE(frame.Busy());
  host.values.password = "secret";
  host.values.port = "99999";
  frame.ConnectCommand();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].caption, "General Error");
  EXPECT_TRUE(messages.shown[0].text.startsWith("Error occured (")) << messages.shown[0].text.toStdString();
  EXPECT_EQ(host.mailbox->listings, 0);
}

// The subject column holds the raw text, while the tooltip holds it HTML-escaped.
TEST(Pop3Frame, SubjectsAreShownAsPlainText) {
  FakeHost host;
  host.mailbox->mails.push_back(Mail("m", "results@example.org", "<b>bold</b> & <img src=x>"));
  ui::TPop3_Frame frame(host);
  frame.ConnectCommand();
  ASSERT_TRUE(WaitForCall(frame));
  QTreeWidgetItem* item = frame.MailList()->topLevelItem(0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(2), "<b>bold</b> & <img src=x>");
  EXPECT_TRUE(item->toolTip(2).contains("&lt;b&gt;bold&lt;/b&gt; &amp; &lt;img src=x&gt;"))
      << item->toolTip(2).toStdString();
}

// Destroying the frame mid-call must wait for the worker; a use count of 1 afterwards means only
// the host still holds the mailbox.
TEST(Pop3Frame, ClosingDuringACallWaitsForTheWorkerSafely) {
  FakeHost host;
  FillFiveResults(*host.mailbox);
  auto frame = std::make_unique<ui::TPop3_Frame>(host);
  frame->ConnectCommand();
  frame.reset();  // the worker's posted outcome must not reach a freed frame
  QCoreApplication::processEvents();
  EXPECT_EQ(host.mailbox.use_count(), 1) << "the worker has ended and let go of the client";
}

// The frame's status text stays empty until the form is shown, which initialises the frame.
TEST(Pop3Form, IsTheMailResultsWindowAndInitialisesItsFrameWhenShown) {
  FakeHost host;
  ui::TPop3_Form form(host);
  EXPECT_EQ(form.windowTitle(), "Mail Results");
  EXPECT_EQ(form.size(), QSize(373, 350));
  EXPECT_TRUE(form.Frame()->StatusText().isEmpty());
  form.show();
  EXPECT_EQ(form.Frame()->StatusText(), "Not connected");
}

// OK writes every field to the settings even when the empty address is refused, so the subject is
// stored while the dialog stays open. A valid address then accepts and closes it.
TEST(MailDialog, EmptyAddressKeepsTheDialogOpenAndStoresTheValues) {
  uitest::TestShell shell;
  const uitest::RecordingMessages& messages = shell.messages;
  platform::ShellSettings settings;
  settings.mailAddress = "ann@example.org";
  settings.mailSubject = "Results";
  settings.mailShowDialog = true;
  ui::TMailDialog_Form dialog(shell, settings);
  EXPECT_EQ(dialog.windowTitle(), "MailDialog_Form");
  EXPECT_EQ(dialog.size(), QSize(426, 172));
  dialog.PrepareForShow();
  dialog.show();
  EXPECT_EQ(dialog.Address_Edit()->text(), "ann@example.org");
  EXPECT_TRUE(dialog.ShowDialog_Check()->isChecked());
  dialog.Address_Edit()->clear();
  dialog.Subject_Edit()->setText("New subject");
  dialog.Ok_Button()->click();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Please enter a valid eMail address !");
  EXPECT_EQ(messages.shown[0].caption, "Error");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(settings.mailAddress, "");
  EXPECT_EQ(settings.mailSubject, "New subject");
  dialog.Address_Edit()->setText("bob@example.org");
  dialog.Ok_Button()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settings.mailAddress, "bob@example.org");
}

TEST(FileFrame, ChooserAndDropSetTheInputFileAndDecodeStaysOff) {
  FakeHost host;
  uitest::ScriptedFileDialogs& dialogs = host.shell.fileDialogs;
  const uitest::RecordingMessages& messages = host.shell.messages;
  QTemporaryDir folder;
  const QString chosen = folder.filePath("input.bin");
  const QString dropped = folder.filePath("dropped.bin");
  // Each file gets two bytes so it exists for both the chooser and the drop.
  for (const QString& path : {chosen, dropped}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x30\x00", 2);
  }
  ui::TFile_Frame frame(host);
  frame.resize(500, 400);
  frame.show();
  // Inside the main window "..." has no action.
  frame.Browse_Button()->click();
  EXPECT_TRUE(dialogs.requests.empty());
  // After wiring, a click sends one request with the filter All (*) and takes the queued answer as
  // the input file.
  frame.WireFileChooser();
  dialogs.answers.push_back(chosen);
  frame.Browse_Button()->click();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].filter, "All (*)");
  EXPECT_EQ(frame.InputFile(), chosen);
  EXPECT_EQ(frame.FilePanel()->Path(), chosen);
  EXPECT_FALSE(frame.ButtonFrame()->Decode_BitBtn()->isEnabled()) << "no pre-processor is chosen";

  // A drop on the path panel replaces the chosen file without showing any message.
  EXPECT_TRUE(ui::FileDropFilter::AcceptDroppedFiles(host.shell.messages, frame.FilePanel(), {dropped}));
  EXPECT_EQ(frame.InputFile(), dropped);
  EXPECT_TRUE(messages.shown.empty());
  // The resize rule: "..." 10 pixels from the group's right edge, the panel up to 10 left of it.
  const int groupWidth = frame.FileGroup()->width();
  // QRect::right() is one less than the exclusive edge, hence the + 1 on both sides.
  EXPECT_EQ(frame.Browse_Button()->geometry().right() + 1, groupWidth - 10);
  EXPECT_EQ(frame.FilePanel()->geometry().right() + 1, frame.Browse_Button()->x() - 10);
}

}  // namespace
