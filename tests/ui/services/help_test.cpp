/*
 * Checks help topics. ShowHelpTopic writes a forwarding page of its own and hands that page's URL
 * to the URL opener. Both the page's refresh element and its script point at the help file, with a
 * "topic-N" fragment where N is the context's integer value. The help file sits in a folder whose
 * name mixes non-ASCII text and an ampersand, so encoding and escaping of the target are
 * exercised. A failing opener yields one error box, and an unusable cache folder makes help open
 * the file directly.
 */
#include "ui/services/help.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "help_page.h"
#include "recording_services.h"

namespace {

using viewlogic::HelpContext;

// A help file in a folder whose name needs more than ASCII and holds an "&".
class HelpTest : public ::testing::Test {
 protected:
  // The help file is created empty: only its path and existence matter. SetPath registers it with
  // this shell's help before any test asks for a topic.
  HelpTest() {
    const QString folder = dir.filePath(QString::fromUtf8("Prüfung データ & Co"));
    QDir().mkpath(folder);
    helpFile = QFileInfo(folder + "/brevik.html").absoluteFilePath();
    QFile file(helpFile);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    shell.Help().SetPath(helpFile);
  }

  // Checks the path as a local file and the fragment, where the number in the fragment is the
  // context enum's underlying value; for example a context whose value is 7 must give "topic-7".
  void ExpectPointsAtTopic(const QUrl& target, HelpContext context) {
    EXPECT_TRUE(target.isLocalFile()) << target.toString().toStdString();
    EXPECT_EQ(target.toLocalFile(), helpFile);
    EXPECT_EQ(target.fragment(), QString("topic-%1").arg(static_cast<int>(context)));
  }

  QTemporaryDir dir;
  QString helpFile;
  uitest::TestShell shell;
  uitest::RecordingMessages& messages = shell.messages;
  uitest::RecordingUrls& urls = shell.urls;
};

// The opened URL must be a local file other than the help file, that is, a generated page. Both
// forwards on that page must reach the topic.
TEST_F(HelpTest, OpensAPageOfItsOwnThatForwardsToTheTopic) {
  const HelpContext contexts[] = {HelpContext::MainWindow, HelpContext::SettingsAsn1, HelpContext::ResultWindow};
  for (const HelpContext context : contexts) {
    ASSERT_TRUE(shell.Context().ShowHelpTopic(context));
    const QUrl opened = urls.opened.back();
    ASSERT_TRUE(opened.isLocalFile()) << static_cast<int>(context);
    EXPECT_NE(QFileInfo(opened.toLocalFile()).absoluteFilePath(), helpFile) << static_cast<int>(context);
    const std::optional<uitest::HelpPage> page = uitest::ReadHelpPage(opened);
    ASSERT_TRUE(page) << static_cast<int>(context);
    ExpectPointsAtTopic(page->refreshTarget, context);
    ExpectPointsAtTopic(page->scriptTarget, context);
  }
  // Each topic has a page of its own: the first one still leads to its topic.
  ASSERT_EQ(urls.opened.size(), 3u);
  const std::optional<uitest::HelpPage> first = uitest::ReadHelpPage(urls.opened[0]);
  ASSERT_TRUE(first);
  ExpectPointsAtTopic(first->refreshTarget, HelpContext::MainWindow);
  EXPECT_TRUE(messages.shown.empty());
}

// With the opener reporting failure, it is still asked exactly once. The only visible result is a
// single error box.
TEST_F(HelpTest, AFailingOpenerShowsHelpNotAvailable) {
  urls.result = false;
  EXPECT_FALSE(shell.Context().ShowHelpTopic(HelpContext::ResultWindow));
  ASSERT_EQ(urls.opened.size(), 1u);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Help not available !");
  EXPECT_EQ(messages.shown[0].caption, "Error");
  EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Error);
}

// XDG_CACHE_HOME is pointed at a plain file, so no cache folder can be created below it.
TEST_F(HelpTest, WithoutAWritableCacheFolderTheHelpFileOpensDirectly) {
  // A file where the cache folder should be: no folder can be made below it.
  const QString blocker = dir.filePath("not-a-folder");
  QFile file(blocker);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QByteArray cacheHome = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", QFile::encodeName(blocker));
  const bool shown = shell.Context().ShowHelpTopic(HelpContext::SettingsGeneral);
  // Restored right after the call and before any assertion can return early, so later tests see
  // the cache folder the test main set up.
  qputenv("XDG_CACHE_HOME", cacheHome);
  EXPECT_TRUE(shown);
  ASSERT_EQ(urls.opened.size(), 1u);
  // Here the opener receives the help file itself, with the topic fragment, instead of a generated
  // page.
  ExpectPointsAtTopic(urls.opened[0], HelpContext::SettingsGeneral);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
