#include "platform/file_operations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

TEST(FileOperationsTest, CopyCreatesTheTargetFolderAndOverwrites) {
  TempFolder folder;
  const std::string source = folder.Path("in.xml");
  const std::string bytes("<a>\0\xff</a>\r\n", 11);
  WriteFile(source, bytes);
  const std::string target = folder.Path("new/deeper/out.xml");
  ASSERT_TRUE(platform::CopyFileTo(source, target));
  EXPECT_EQ(ReadFile(target), bytes);

  WriteFile(source, "");
  ASSERT_TRUE(platform::CopyFileTo(source, target));
  EXPECT_EQ(ReadFile(target), "");

  EXPECT_TRUE(platform::CopyFileTo(target, target));
}

TEST(FileOperationsTest, CopyFailsWhenEitherFileCannotBeOpened) {
  TempFolder folder;
  EXPECT_FALSE(platform::CopyFileTo(folder.Path("missing.xml"), folder.Path("out.xml")));
  EXPECT_FALSE(fs::exists(folder.Path("out.xml")));
  WriteFile(folder.Path("in.xml"), "x");
  EXPECT_FALSE(platform::CopyFileTo(folder.Path("in.xml"), folder.Dir()));
  EXPECT_FALSE(platform::CopyFileTo(folder.Dir(), folder.Path("out.xml")));
}

TEST(FileOperationsTest, DeleteFolderTreeRemovesEverything) {
  TempFolder folder;
  const std::string tree = folder.Path("Temp");
  fs::create_directories(tree + "/sub/subsub");
  WriteFile(tree + "/1.XML", "a");
  WriteFile(tree + "/sub/subsub/2.XML", "b");
  fs::create_symlink(folder.Path("keep.txt"), tree + "/link");
  WriteFile(folder.Path("keep.txt"), "kept");
  EXPECT_TRUE(platform::DeleteFolderTree(tree + "/"));
  EXPECT_FALSE(fs::exists(tree));
  EXPECT_EQ(ReadFile(folder.Path("keep.txt")), "kept");
  EXPECT_FALSE(platform::DeleteFolderTree(tree + "/"));
  EXPECT_FALSE(platform::DeleteFolderTree(folder.Path("keep.txt")));
}

}  // namespace
