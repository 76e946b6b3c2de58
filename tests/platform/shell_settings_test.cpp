#include "platform/shell_settings.h"

#include <gtest/gtest.h>

// Checks that DisplaySettingsFrom copies the display fields of ShellSettings into a new window's
// settings; showAscii, never set here, carries its true default across.
TEST(ShellSettingsTest, NewResultWindowTakesTheDisplayValues) {
  platform::ShellSettings shell;
  shell.pos = false;
  shell.iniThreshold = 1200;
  shell.filterFile = "/tmp/Filter1.ini";
  shell.hexMode = true;
  const platform::WindowDisplaySettings window = platform::DisplaySettingsFrom(shell);
  EXPECT_FALSE(window.pos);
  EXPECT_EQ(window.iniThreshold, 1200);
  EXPECT_EQ(window.filterFile, "/tmp/Filter1.ini");
  EXPECT_TRUE(window.hexMode);
  EXPECT_TRUE(window.showAscii);
}
