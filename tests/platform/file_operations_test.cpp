/*
 * Exercises CopyFileTo, AtomicFileWriter and DeleteFolderTree on real files, with a fresh
 * TempFolder in each test. A failed copy and an uncommitted writer must leave the old target bytes
 * in place. Counting the folder's entries shows that no unfinished file remains. A committed
 * replacement must keep the target's permissions.
 */
#include "platform/file_operations.h"

#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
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
  // Eleven bytes, including a NUL, 0xFF and CRLF; the copy must match them byte for byte, with no
  // line-end change.
  const std::string bytes("<a>\0\xff</a>\r\n", 11);
  WriteFile(source, bytes);
  // Neither new nor deeper exists yet, so the copy must create both.
  const std::string target = folder.Path("new/deeper/out.xml");
  ASSERT_TRUE(platform::CopyFileTo(source, target));
  EXPECT_EQ(ReadFile(target), bytes);

  // An empty source must shrink the earlier copy to nothing.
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

TEST(FileOperationsTest, WriterWithoutCommitLeavesTargetAndNoStrayFile) {
  TempFolder folder;
  const std::string target = folder.Path("result.xml");
  WriteFile(target, "old");
  {
    platform::AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.Ok());
    // 3 << 20 is 3 MiB. The writer is destroyed without Commit, so the target keeps "old" and the
    // folder holds only that file.
    EXPECT_TRUE(writer.Write(std::string(3 << 20, 'x')));
  }
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Dir()), fs::directory_iterator()), 1);

  platform::AtomicFileWriter writer(target);
  // Large and small pieces in any order arrive in order.
  const std::string big(2 << 20, 'b');
  EXPECT_TRUE(writer.Write("a") && writer.Write(big) && writer.Write("c"));
  ASSERT_TRUE(writer.Commit());
  EXPECT_EQ(ReadFile(target), "a" + big + "c");
  // A writer commits once; a second Commit fails and leaves no extra file.
  EXPECT_FALSE(writer.Commit());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Dir()), fs::directory_iterator()), 1);
}

TEST(FileOperationsTest, WriterKeepsPermissionsAndRefusesFoldersAndMissingFolders) {
  TempFolder folder;
  const std::string target = folder.Path("kept.xml");
  WriteFile(target, "old");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    platform::AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.Write("new") && writer.Commit());
  }
  // Mode 0640 must survive the replacement. Masking with perms::all compares only the permission
  // bits.
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_FALSE(platform::AtomicFileWriter(folder.Dir()).Ok());
  EXPECT_FALSE(platform::AtomicFileWriter(folder.Path("no/such/folder/x.xml")).Ok());
  platform::AtomicFileWriter nowhere(folder.Path("no/such/folder/x.xml"));
  EXPECT_FALSE(nowhere.Write("x"));
  EXPECT_FALSE(nowhere.Commit());
}

TEST(FileOperationsTest, FailedCopyLeavesTheTargetAsItWas) {
  TempFolder folder;
  const std::string target = folder.Path("out.xml");
  WriteFile(target, "previous");
  // A source that opens but cannot be read: a folder is refused before anything is written.
  EXPECT_FALSE(platform::CopyFileTo(folder.Dir(), target));
  EXPECT_FALSE(platform::CopyFileTo(folder.Path("missing.xml"), target));
  EXPECT_EQ(ReadFile(target), "previous");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Dir()), fs::directory_iterator()), 1);
}

TEST(FileOperationsTest, DeleteFolderTreeRemovesEverything) {
  TempFolder folder;
  const std::string tree = folder.Path("Temp");
  fs::create_directories(tree + "/sub/subsub");
  WriteFile(tree + "/1.XML", "a");
  WriteFile(tree + "/sub/subsub/2.XML", "b");
  // The link points out of the tree. Deleting the tree must remove the link without following it,
  // so keep.txt keeps its text.
  fs::create_symlink(folder.Path("keep.txt"), tree + "/link");
  WriteFile(folder.Path("keep.txt"), "kept");
  EXPECT_TRUE(platform::DeleteFolderTree(tree + "/"));
  EXPECT_FALSE(fs::exists(tree));
  EXPECT_EQ(ReadFile(folder.Path("keep.txt")), "kept");
  // With the tree gone, or given a plain file, the call reports false.
  EXPECT_FALSE(platform::DeleteFolderTree(tree + "/"));
  EXPECT_FALSE(platform::DeleteFolderTree(folder.Path("keep.txt")));
}

}  // namespace
