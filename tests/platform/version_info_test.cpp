/*
 * Tests platform::GetVersionInfo on the running test program and on files without a version block.
 * The program must report the project's version and names, also when reached through a roundabout
 * path. Any other path returns false and leaves the record's fields as they were.
 */
#include "platform/version_info.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(VersionInfoTest, RunningProgramHasTheProjectVersion) {
  const std::string self = platform::RunningProgramPath();
  ASSERT_TRUE(std::filesystem::path(self).is_absolute());
  platform::TMyFileInfo info;
  ASSERT_TRUE(platform::GetVersionInfo(self, info));
  // FileVersion has one more dotted part than ProductVersion, so a project version of 1.2.3 is
  // expected as 1.2.3.0.
  EXPECT_EQ(info.FileVersion, std::string(TEST_PROJECT_VERSION) + ".0");
  EXPECT_EQ(info.ProductVersion, TEST_PROJECT_VERSION);
  EXPECT_EQ(info.CompanyName, "quorvin");
  EXPECT_EQ(info.ProductName, "quorvin ASN.1 Decoder");
  EXPECT_EQ(info.InternalName, "tsadec");
  EXPECT_EQ(info.OriginalFilename, "tsadec");
  EXPECT_EQ(platform::GetMajorVersion(), TEST_PROJECT_VERSION_MAJOR);
}

TEST(VersionInfoTest, AnotherSpellingOfTheProgramPathIsTheSameFile) {
  const std::filesystem::path self = platform::RunningProgramPath();
  // Goes up to the parent folder and back down into the same folder by name, so the text differs
  // but the file is the same.
  const std::filesystem::path detour = self.parent_path() / ".." / self.parent_path().filename() / self.filename();
  platform::TMyFileInfo info;
  EXPECT_TRUE(platform::GetVersionInfo(detour.string(), info));
  EXPECT_FALSE(info.FileVersion.empty());
}

TEST(VersionInfoTest, OtherFilesHaveNoVersionBlockAndLeaveTheRecordAlone) {
  const std::filesystem::path self = platform::RunningProgramPath();
  for (const std::string& path : {std::string("/bin/sh"), std::string(""), self.parent_path().string(),
                                  (self.parent_path() / "no-such-program").string()}) {
    platform::TMyFileInfo info;
    // A marker value that must survive a failed lookup, showing that failure writes nothing into
    // the record.
    info.FileVersion = "kept";
    EXPECT_FALSE(platform::GetVersionInfo(path, info)) << path;
    EXPECT_EQ(info.FileVersion, "kept") << path;
  }
}

}  // namespace
