/*
 * Checks the button frame's layout, where Decode stretches from the left margin to 10 px before
 * Help, and the Help button's three outcomes: help file missing, help page opened at the
 * main-window topic, and URL opener failing.
 */
#include "ui/workbench/button_frame.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "help_page.h"
#include "recording_services.h"
#include "ui/services/help.h"

TEST(ButtonFrameTest, DecodeStretchesToTheHelpButtonOnEveryResize) {
  uitest::TestShell shell;
  ui::TButton_Frame bar(shell);
  bar.show();
  bar.resize(600, bar.height());
  bar.LayoutButtons();
  EXPECT_FALSE(bar.Decode_BitBtn()->isEnabled());
  EXPECT_EQ(bar.Decode_BitBtn()->text(), "Decode");
  EXPECT_TRUE(bar.Decode_BitBtn()->font().bold());
  // Help ends 10 px from the right edge. Resizing to 900 alone moves both buttons again, without
  // calling LayoutButtons.
  EXPECT_EQ(bar.Help_BitBtn()->geometry().right() + 1, 600 - 10);
  EXPECT_EQ(bar.Decode_BitBtn()->x(), 10);
  EXPECT_EQ(bar.Decode_BitBtn()->geometry().right() + 1, bar.Help_BitBtn()->x() - 10);
  bar.resize(900, bar.height());
  EXPECT_EQ(bar.Help_BitBtn()->geometry().right() + 1, 900 - 10);
  EXPECT_EQ(bar.Decode_BitBtn()->geometry().right() + 1, bar.Help_BitBtn()->x() - 10);
}

TEST(ButtonFrameTest, HelpShowsTheMainWindowTopic) {
  QTemporaryDir dir;
  const QString helpFile = dir.filePath("brevik.html");
  uitest::TestShell shell;
  shell.Help().SetPath(helpFile);
  const uitest::RecordingMessages& messages = shell.messages;
  uitest::RecordingUrls& urls = shell.urls;
  ui::TButton_Frame bar(shell);
  bar.Help_BitBtn()->click();  // the help file does not exist
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Helpfile not found !");
  EXPECT_TRUE(urls.opened.empty());

  // An empty file is enough for the help file to count as found. The opened page refreshes to that
  // file with the topic fragment.
  QFile file(helpFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  bar.Help_BitBtn()->click();
  ASSERT_EQ(urls.opened.size(), 1u);
  const std::optional<uitest::HelpPage> page = uitest::ReadHelpPage(urls.opened[0]);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->refreshTarget.fragment(), "topic-1006");
  EXPECT_EQ(page->refreshTarget.toLocalFile(), QFileInfo(helpFile).absoluteFilePath());

  // When the URL opener reports failure, the Help button shows "Help not available !".
  urls.result = false;
  bar.Help_BitBtn()->click();
  EXPECT_EQ(messages.shown.back().text, "Help not available !");
}
