// The Debian package that `make package` builds, made by CPack from this
// build tree into a temporary folder and read back with dpkg-deb: its name,
// its control fields and its file list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/install/installed_tree.h"

namespace naipera::testing {
namespace {

namespace fs = std::filesystem;

class DebianPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(toolFound(NAIPERA_DPKG_DEB)) << "dpkg-deb: install dpkg-dev with scripts/install-deps";
    const CommandResult cpack = runCommand("cd " + quoted(temp.path().string()) + " && " + quoted(NAIPERA_CPACK) +
                                           " --config " + quoted(std::string(NAIPERA_BUILD_DIR) + "/CPackConfig.cmake") +
                                           " -B " + quoted(temp.path().string()));
    ASSERT_EQ(cpack.exitCode, 0) << cpack.output;
    for (const auto& entry : fs::directory_iterator(temp.path())) {
      if (entry.path().extension() == ".deb") debs.push_back(entry.path());
    }
    ASSERT_EQ(debs.size(), 1u) << cpack.output;
  }

  std::string field(const std::string& name) const {
    std::string value = runCommand(quoted(NAIPERA_DPKG_DEB) + " --field " + quoted(debs[0].string()) + " " + name).output;
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }

  TempFolder temp;
  std::vector<fs::path> debs;
};

// One test, as CPack first brings the build tree up to date.
TEST_F(DebianPackage, HoldsTheInstalledFilesUnderUsrWithItsNameAndDependencies) {
  const std::string arch = runCommand("dpkg --print-architecture").output;
  EXPECT_EQ(debs[0].filename().string(),
            std::string("naipera_") + NAIPERA_VERSION + "_" + arch.substr(0, arch.find('\n')) + ".deb");
  EXPECT_EQ(field("Package"), "naipera");
  EXPECT_EQ(field("Version"), NAIPERA_VERSION);
  EXPECT_EQ(field("Section"), "games");
  EXPECT_NE(field("Maintainer").find('@'), std::string::npos) << field("Maintainer");
  EXPECT_NE(field("Description"), "");
  const std::string depends = field("Depends");
  // The soundfont is read at run time, so no library names it; the rest come
  // from the program's libraries.
  for (const char* needed : {"timgm6mb-soundfont | fluid-soundfont-gm", "libqt6widgets6", "libfluidsynth", "libsdl2"}) {
    EXPECT_NE(depends.find(needed), std::string::npos) << needed << " in " << depends;
  }

  const CommandResult listing = runCommand(quoted(NAIPERA_DPKG_DEB) + " --contents " + quoted(debs[0].string()));
  ASSERT_EQ(listing.exitCode, 0) << listing.output;
  // Lines as "-rw-r--r-- root/root 1234 2024-01-01 00:00 ./usr/bin/naipera"; folders start with "d".
  std::vector<std::string> files;
  std::istringstream lines(listing.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == 'd') continue;
    const auto at = line.find(" ./usr/");
    ASSERT_NE(at, std::string::npos) << line;
    files.push_back(line.substr(at + 7));
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, expectedInstalledFiles());
}

}  // namespace
}  // namespace naipera::testing
