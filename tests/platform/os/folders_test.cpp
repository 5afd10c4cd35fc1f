#include "platform/os/folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "tests/platform/os/temp_folder.h"

namespace naipera::platform::os {
namespace {

TEST(ProgramFolder, IsTheExecutablesFolder) {
  const std::string exe = executableFolder();
  ASSERT_FALSE(exe.empty());
  EXPECT_TRUE(std::filesystem::is_directory(exe));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(exe) / "os_tests"));
}

TEST(ProgramFolder, PrefersTheFolderThatHoldsTheMusic) {
  const testing::TempFolder tree;
  const std::string bin = (tree.path() / "bin").string();
  std::filesystem::create_directories(bin);
  // Nothing anywhere: the executable's folder.
  EXPECT_EQ(programFolderFor(bin), bin);
  // Installed tree: the data where the install layout puts it, found by a
  // relative path so that any prefix works.
  const std::filesystem::path data(dataFolderFromProgram());
  ASSERT_TRUE(data.is_relative()) << data;
  tree.makeFile((std::filesystem::path("bin") / data / "last_ride_in.mid").lexically_normal().string());
  EXPECT_EQ(programFolderFor(bin), (tree.path() / "bin" / data).lexically_normal().string());
  // Build tree: the data beside the executable wins.
  tree.makeFile("bin/last_ride_in.mid");
  EXPECT_EQ(programFolderFor(bin), bin);
}

class WindowsFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    save("XDG_CONFIG_HOME", config_);
    save("HOME", home_);
  }
  void TearDown() override {
    restore("XDG_CONFIG_HOME", config_);
    restore("HOME", home_);
  }

 private:
  static void save(const char* name, std::optional<std::string>& slot) {
    if (const char* value = getenv(name)) slot = value;
  }
  static void restore(const char* name, const std::optional<std::string>& slot) {
    if (slot) {
      setenv(name, slot->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  std::optional<std::string> config_;
  std::optional<std::string> home_;
};

TEST_F(WindowsFolderTest, FollowsTheUsersConfigFolder) {
  setenv("HOME", "/home/ana", 1);
  setenv("XDG_CONFIG_HOME", "/srv/conf", 1);
  EXPECT_EQ(windowsFolder(), "/srv/conf/naipera");
  // A relative value is not a valid base folder.
  setenv("XDG_CONFIG_HOME", "conf", 1);
  EXPECT_EQ(windowsFolder(), "/home/ana/.config/naipera");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(windowsFolder(), "/home/ana/.config/naipera");
}

// Without an absolute HOME there is no folder, rather than a relative one.
TEST_F(WindowsFolderTest, NoneWithoutAHomeFolder) {
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  EXPECT_EQ(windowsFolder(), "");
  setenv("HOME", "", 1);
  EXPECT_EQ(windowsFolder(), "");
  setenv("HOME", "ana", 1);
  EXPECT_EQ(windowsFolder(), "");
  setenv("XDG_CONFIG_HOME", "/srv/conf", 1);
  EXPECT_EQ(windowsFolder(), "/srv/conf/naipera");
}

}  // namespace
}  // namespace naipera::platform::os
