/*
 * Tests Registry, which keeps registry-style keys as INI sections in two files, a machine store
 * and a user store, whose paths come from environment variables or from XDG defaults. Before each
 * test the fixture writes one machine value and points both variables at files in a temp folder.
 * Afterwards it clears them so they do not leak into other tests.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace {

using platform::Registry;
using platform::RegistryRoot;
using testsupport::ReadFile;
using testsupport::TempFolder;
using testsupport::WriteFile;

// Keys are backslash-separated paths, used as they are for section names.
const std::string kSearchKey = "SOFTWARE\\Tessaly\\KAV\\Search";

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The machine store is written before the variables are set; the user file and its parent
    // folders are left absent.
    WriteFile(m_machine, "[SOFTWARE\\quorvin\\Morvath\\v3]\nRootAppPath=/srv/tsa\n");
    // The last argument, 1, overwrites any value already set in the process.
    setenv("TSADEC_MACHINE_REGISTRY", m_machine.c_str(), 1);
    setenv("TSADEC_USER_REGISTRY", m_user.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TSADEC_MACHINE_REGISTRY");
    unsetenv("TSADEC_USER_REGISTRY");
  }

  // Declared before the two paths so it is constructed first, because their initialisers call it.
  TempFolder m_folder;
  std::string m_machine = m_folder.Path("machine.ini");
  // The parent folders do not exist yet, so any write that produces this file has to create them.
  std::string m_user = m_folder.Path("home/.config/quorvin/registry.ini");
};

TEST_F(RegistryTest, EnvironmentNamesTheStores) {
  const Registry registry = Registry::FromEnvironment();
  EXPECT_EQ(registry.MachinePath(), m_machine);
  EXPECT_EQ(registry.UserPath(), m_user);
  // Key names match ignoring case, and each store is read on its own; the user store does not fall
  // back to the machine store.
  EXPECT_EQ(registry.ReadString(RegistryRoot::Machine, "software\\quorvin\\morvath\\v3", "RootAppPath"), "/srv/tsa");
  EXPECT_EQ(registry.ReadString(RegistryRoot::User, "SOFTWARE\\quorvin\\Morvath\\v3", "RootAppPath"), std::nullopt);
  EXPECT_EQ(registry.ReadString(RegistryRoot::Machine, "SOFTWARE\\quorvin\\Morvath\\v4", "RootAppPath"), std::nullopt);
}

TEST_F(RegistryTest, WithoutOverridesTheStoresFollowXdg) {
  unsetenv("TSADEC_MACHINE_REGISTRY");
  unsetenv("TSADEC_USER_REGISTRY");
  // XDG_CONFIG_HOME is unset right after construction and the checks still see its value, so the
  // paths are fixed when the Registry is built.
  setenv("XDG_CONFIG_HOME", m_folder.Path("cfg").c_str(), 1);
  const Registry registry = Registry::FromEnvironment();
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(registry.MachinePath(), "/etc/xdg/quorvin/registry.ini");
  EXPECT_EQ(registry.UserPath(), m_folder.Path("cfg") + "/quorvin/registry.ini");
}

TEST_F(RegistryTest, SearchHistoryValuesAreWrittenListedAndDeleted) {
  Registry registry = Registry::FromEnvironment();
  ASSERT_TRUE(registry.WriteUserString(kSearchKey, "SearchStr_0", "INTEGER"));
  // A value containing = and ; is stored and read back unchanged.
  ASSERT_TRUE(registry.WriteUserString(kSearchKey, "SearchStr_1", "a=b; c"));
  // Writing SearchStr_0 again replaces its value but keeps its place, so ValueNames still lists it
  // first.
  ASSERT_TRUE(registry.WriteUserString(kSearchKey, "SearchStr_0", "BOOLEAN"));
  EXPECT_EQ(registry.ValueNames(RegistryRoot::User, kSearchKey),
            (std::vector<std::string>{"SearchStr_0", "SearchStr_1"}));
  EXPECT_EQ(registry.ReadString(RegistryRoot::User, kSearchKey, "SearchStr_0"), "BOOLEAN");
  EXPECT_EQ(registry.ReadString(RegistryRoot::User, kSearchKey, "SearchStr_1"), "a=b; c");
  EXPECT_TRUE(registry.DeleteUserValue(kSearchKey, "SearchStr_0"));
  EXPECT_EQ(registry.ValueNames(RegistryRoot::User, kSearchKey), (std::vector<std::string>{"SearchStr_1"}));
  // User writes and deletes leave the machine file exactly as it was.
  EXPECT_EQ(ReadFile(m_machine), "[SOFTWARE\\quorvin\\Morvath\\v3]\nRootAppPath=/srv/tsa\n");
}

TEST_F(RegistryTest, UserKeyIsCreatedOnlyWhenNeitherStoreHasIt) {
  Registry registry = Registry::FromEnvironment();
  EXPECT_FALSE(registry.HasKey(RegistryRoot::User, platform::kKavKey));
  // Neither store holds the key, so the user file is created with its parent folders and holds
  // only the empty section.
  ASSERT_TRUE(registry.EnsureUserKey(platform::kKavKey));
  EXPECT_EQ(ReadFile(m_user), "[SOFTWARE\\Tessaly\\KAV]\n");
  ASSERT_TRUE(registry.EnsureUserKey(platform::kKavKey));
  EXPECT_EQ(ReadFile(m_user), "[SOFTWARE\\Tessaly\\KAV]\n");

  std::filesystem::remove(m_user);
  // The machine store already has this key, so success is reported without writing the user file.
  ASSERT_TRUE(registry.EnsureUserKey("SOFTWARE\\quorvin\\Morvath\\v3"));
  EXPECT_FALSE(std::filesystem::exists(m_user));
}

}  // namespace
