/*
 * Checks that a shell context sends each message box to the message service it was built with. The
 * caption and icon are fixed by the kind of box, and the button is always Ok. Two shells share
 * neither services nor process flags. The free functions and the Services locator answer with the
 * most recently created shell that is still alive, and fall back to the older shell once the newer
 * one is destroyed.
 */
#include "ui/services/services.h"

#include <gtest/gtest.h>

#include <memory>

#include "recording_services.h"
#include "ui/services/shell_context.h"

namespace {

TEST(ShellContextTest, BoxesGoToTheServiceItWasHanded) {
  uitest::TestShell shell;
  // A null parent is accepted for every kind of box.
  shell.Context().ShowError(nullptr, "ASN.1 Decoder Error");
  shell.Context().ShowWarning(nullptr, "Temporary Directory could not be deleted !");
  shell.Context().ShowInformation(nullptr, "End of Data reached !");
  shell.Context().ShowGeneralError(nullptr, "disk full");
  const struct {
    const char* text;
    const char* caption;
    ui::MessageIcon icon;
  } expected[] = {
      {"ASN.1 Decoder Error", "Error", ui::MessageIcon::Error},
      {"Temporary Directory could not be deleted !", "Warning", ui::MessageIcon::Warning},
      {"End of Data reached !", "Information", ui::MessageIcon::Information},
      {"Error occured (disk full)", "General Error", ui::MessageIcon::Error},
  };
  // Order matters: the recorded boxes are compared index by index with the table, so each call
  // must record exactly one box.
  ASSERT_EQ(shell.messages.shown.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(shell.messages.shown[i].text, expected[i].text);
    EXPECT_EQ(shell.messages.shown[i].caption, expected[i].caption);
    EXPECT_EQ(shell.messages.shown[i].icon, expected[i].icon);
    EXPECT_EQ(shell.messages.shown[i].buttons, ui::MessageButtons::Ok);
  }
}

// Showing a box on the first shell and setting its dialogActive flag must leave the second shell's
// recordings and flags untouched.
TEST(ShellContextTest, TwoShellsKeepTheirServicesApart) {
  uitest::TestShell first;
  uitest::TestShell second;
  first.Context().ShowError(nullptr, "first");
  first.Flags().dialogActive = true;
  EXPECT_EQ(first.messages.shown.size(), 1u);
  EXPECT_TRUE(second.messages.shown.empty());
  EXPECT_FALSE(second.Flags().dialogActive);
}

// The inner shell is created on the heap so it can be destroyed inside the block while the outer
// one lives on.
TEST(TransitionalServicesTest, AnswerWithTheLatestShellStillThere) {
  uitest::TestShell outer;
  {
    auto inner = std::make_unique<uitest::TestShell>();
    EXPECT_EQ(&ui::Services::Current(), &inner->Context());
    ui::ShowError(nullptr, "inner");
    EXPECT_EQ(&ui::Services::Messages(), &inner->messages);
    EXPECT_EQ(&ui::Services::FileDialogs(), &inner->fileDialogs);
    EXPECT_EQ(&ui::Services::Urls(), &inner->urls);
    ASSERT_EQ(inner->messages.shown.size(), 1u);
  }
  // After the inner shell is gone, the locator answers with the outer shell, and the free
  // ShowInformation lands in its recordings.
  EXPECT_EQ(&ui::Services::Current(), &outer.Context());
  ui::ShowInformation(nullptr, "outer");
  ASSERT_EQ(outer.messages.shown.size(), 1u);
  EXPECT_EQ(outer.messages.shown[0].icon, ui::MessageIcon::Information);
}

}  // namespace
