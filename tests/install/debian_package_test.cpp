// The Debian package as `make package` builds it: dpkg-buildpackage run by
// scripts/build-package into a temporary folder, then the .deb checked by
// lintian and read back with dpkg-deb: its control fields, its file list in
// Debian's layout for games, and the unpacked program finding its data.
// The package is built once for all the tests here; ctest runs them as one.
// When NAIPERA_DEB names a .deb, that package is checked instead: make check
// builds the package with its tests and then checks the .deb it made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/install/installed_tree.h"

namespace naipera::testing {
namespace {

namespace fs = std::filesystem;

// The layout of the package, under /usr: Debian's policy for games.
const InstallLayout kPackageLayout = {"games", "share/games/naipera", "share", "share/man/man6", ".gz"};

class DebianPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp = std::make_unique<TempFolder>();
    if (const char* given = std::getenv("NAIPERA_DEB"); given != nullptr && *given != '\0') {
      const bool found = fs::is_regular_file(given);
      build = {found ? 0 : 1, std::string("NAIPERA_DEB: ") + given + (found ? "" : " is not a file")};
      if (found) debs.push_back(given);
      return;
    }
    build = runCommand("bash " + quoted(std::string(NAIPERA_SOURCE_DIR) + "/scripts/build-package") + " " +
                       quoted(temp->path().string()));
    for (const auto& entry : fs::directory_iterator(temp->path())) {
      if (entry.path().extension() == ".deb") debs.push_back(entry.path());
    }
  }
  static void TearDownTestSuite() { temp.reset(); }

  void SetUp() override {
    ASSERT_EQ(build.exitCode, 0) << build.output;
    ASSERT_EQ(debs.size(), 1u) << build.output;
  }

  static std::string firstLine(std::string text) { return text.substr(0, text.find('\n')); }

  std::string field(const std::string& name) const {
    return firstLine(runCommand(quoted(NAIPERA_DPKG_DEB) + " --field " + quoted(debs[0].string()) + " " + name).output);
  }

  // Unpacks the package into a folder of the temporary folder, once.
  fs::path unpacked() const {
    const fs::path root = temp->path() / "unpacked root";
    if (!fs::exists(root)) {
      const CommandResult unpack =
          runCommand(quoted(NAIPERA_DPKG_DEB) + " -x " + quoted(debs[0].string()) + " " + quoted(root.string()));
      EXPECT_EQ(unpack.exitCode, 0) << unpack.output;
    }
    return root;
  }

  static inline std::unique_ptr<TempFolder> temp;
  static inline CommandResult build;
  static inline std::vector<fs::path> debs;
};

TEST_F(DebianPackage, PassesLintianWithNoErrorWarningOrUnexplainedNote) {
  ASSERT_TRUE(toolFound(NAIPERA_LINTIAN)) << "lintian: install it with scripts/install-deps";
  // Informational tags are shown too: each one that remains must be
  // overridden, with its reason, in debian/naipera.lintian-overrides.
  const CommandResult lintian =
      runCommand(quoted(NAIPERA_LINTIAN) + " --display-info --fail-on error,warning " + quoted(debs[0].string()));
  EXPECT_EQ(lintian.exitCode, 0) << lintian.output;
  std::istringstream lines(lintian.output);
  for (std::string line; std::getline(lines, line);) {
    const bool tag = line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0 || line.rfind("I: ", 0) == 0;
    EXPECT_FALSE(tag) << line;
  }
}

TEST_F(DebianPackage, IsNamedAndDescribedForTheGamesSection) {
  const std::string arch = firstLine(runCommand("dpkg --print-architecture").output);
  EXPECT_EQ(debs[0].filename().string(), std::string("naipera_") + NAIPERA_VERSION + "_" + arch + ".deb");
  EXPECT_EQ(field("Package"), "naipera");
  EXPECT_EQ(field("Version"), NAIPERA_VERSION) << "debian/changelog and the build's version differ";
  EXPECT_EQ(field("Section"), "games");
  EXPECT_EQ(field("Architecture"), arch);
  const std::string depends = field("Depends");
  // The soundfont is read at run time, so no library names it; the rest come
  // from the program's libraries.
  for (const char* needed : {"timgm6mb-soundfont", "libqt6widgets6", "libfluidsynth", "libsdl2", "libxcb1"}) {
    EXPECT_NE(depends.find(needed), std::string::npos) << needed << " in " << depends;
  }
  // The music is written for TimGM6mb and the game takes it by name: another
  // soundfont as an alternative would let the tune sound otherwise.
  EXPECT_EQ(depends.find("fluid-soundfont"), std::string::npos) << depends;
  // On a Wayland-only session the game needs Qt's Wayland plugin.
  EXPECT_NE(field("Recommends").find("qt6-wayland"), std::string::npos) << field("Recommends");
}

TEST_F(DebianPackage, HoldsTheGameInDebiansLayoutForGames) {
  const CommandResult listing = runCommand(quoted(NAIPERA_DPKG_DEB) + " --contents " + quoted(debs[0].string()));
  ASSERT_EQ(listing.exitCode, 0) << listing.output;
  // Lines as "-rw-r--r-- root/root 1234 2024-01-01 00:00 ./usr/games/naipera"; folders start with "d".
  std::vector<std::string> files;
  std::istringstream lines(listing.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == 'd') continue;
    const auto at = line.find(" ./usr/");
    ASSERT_NE(at, std::string::npos) << line;
    files.push_back(line.substr(at + 7));
  }
  std::vector<std::string> expected = expectedInstalledFiles(kPackageLayout);
  for (const char* debian :
       {"share/doc/naipera/changelog.gz", "share/doc/naipera/copyright", "share/lintian/overrides/naipera"}) {
    expected.push_back(debian);
  }
  std::sort(files.begin(), files.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files, expected);
}

TEST_F(DebianPackage, UnpackedProgramAnswersWithoutADisplayAndFindsItsData) {
  const fs::path root = unpacked();
  const std::string program = quoted((root / "usr" / kPackageLayout.program()).string());
  const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
  const CommandResult version = runCommand(noDisplay + program + " --version");
  EXPECT_EQ(version.exitCode, 0) << version.output;
  EXPECT_EQ(version.output, std::string("naipera ") + NAIPERA_VERSION + "\n");

  const CommandResult check = runCommand(noDisplay + program + " --check-data");
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_NE(check.output.find("program folder: " + (root / "usr" / kPackageLayout.data).string() + "\n"),
            std::string::npos)
      << check.output;
}

TEST_F(DebianPackage, LauncherStartsTheProgramInUsrGames) {
  std::ifstream launcher(unpacked() / "usr/share/applications" / (std::string(NAIPERA_APP_ID) + ".desktop"));
  std::string exec;
  for (std::string line; std::getline(launcher, line);) {
    if (line.rfind("Exec=", 0) == 0) exec = line.substr(5);
  }
  EXPECT_EQ(exec, "/usr/games/naipera");
}

TEST_F(DebianPackage, NamesOneLicenceInCopyrightAndMetainfo) {
  const fs::path root = unpacked();
  std::ifstream copyright(root / "usr/share/doc/naipera/copyright");
  std::ostringstream text;
  text << copyright.rdbuf();
  // The licence of "Files: *", which covers the code, pictures, sounds and music.
  const std::string::size_type all = text.str().find("Files: *\n");
  ASSERT_NE(all, std::string::npos) << text.str();
  const std::string::size_type licence = text.str().find("\nLicense: ", all) + 1;
  EXPECT_EQ(text.str().substr(licence, text.str().find('\n', licence) - licence), "License: GPL-3+");
  std::ifstream metainfo(root / "usr/share/metainfo" / (std::string(NAIPERA_APP_ID) + ".metainfo.xml"));
  std::ostringstream xml;
  xml << metainfo.rdbuf();
  EXPECT_NE(xml.str().find("<project_license>GPL-3.0-or-later</project_license>"), std::string::npos);
}

}  // namespace
}  // namespace naipera::testing
