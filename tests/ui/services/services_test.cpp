#include <gtest/gtest.h>

#include "recording_services.h"
#include "ui/services/services.h"

TEST(ServicesTest, ErrorBoxReachesTheInstalledServiceAndReturnsAfterwards) {
  {
    uitest::RecordingMessages messages;
    ui::ShowError(nullptr, "ASN.1 Decoder Error");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "ASN.1 Decoder Error");
    EXPECT_EQ(messages.shown[0].caption, "Error");
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_EQ(&ui::Services::Messages(), &messages);
  }
  EXPECT_NE(dynamic_cast<ui::MessageService*>(&ui::Services::Messages()), nullptr);
}
