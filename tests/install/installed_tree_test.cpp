// The program as `cmake --install` lays it out: every file in its place and
// nothing else, the installed program finding its data, the launcher and the
// metainfo valid and naming the program, its icon and each other by one id.

#include <QImageReader>
#include <QString>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/install/installed_tree.h"

namespace naipera::testing {
namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The value of `key=` in a desktop entry; empty when it has none.
std::string desktopValue(const std::string& entry, const std::string& key) {
  std::istringstream lines(entry);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

CommandResult checkData(const fs::path& program) {
  return runCommand("QT_QPA_PLATFORM=offscreen " + quoted(program.string()) + " --check-data");
}

const std::string kId = NAIPERA_APP_ID;

TEST_F(InstalledTree, HoldsTheProgramsFilesAndNothingElse) {
  EXPECT_EQ(filesUnder(prefix), expectedInstalledFiles());
  const auto perms = fs::status(file(kBuildLayout.program())).permissions();
  EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << "the program must be executable by everyone";
}

TEST_F(InstalledTree, IconsAreSquarePicturesOfTheirThemeSize) {
  for (int size : {NAIPERA_ICON_SIZES}) {
    const std::string n = std::to_string(size);
    QImageReader reader(
        QString::fromStdString(file(kBuildLayout.share + "/icons/hicolor/" + n + "x" + n + "/apps/" + kId + ".png")));
    EXPECT_EQ(reader.format(), "png") << size;
    EXPECT_EQ(reader.size(), QSize(size, size)) << size;
  }
}

TEST_F(InstalledTree, ProgramStartsAndFindsItsDataUnderShare) {
  const CommandResult check = checkData(file(kBuildLayout.program()));
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_NE(check.output.find("program folder: " + file(kBuildLayout.data).string() + "\n"), std::string::npos)
      << check.output;
  for (const char* name : {"cointosspoker.wav", "cointosspoker2.wav", "last_ride_in.mid"}) {
    EXPECT_NE(check.output.find(std::string(name) + ": found"), std::string::npos) << check.output;
  }
}

TEST_F(InstalledTree, ProgramReportsAMissingDataFile) {
  fs::remove(file(kBuildLayout.data + "/cointosspoker2.wav"));
  const CommandResult check = checkData(file(kBuildLayout.program()));
  EXPECT_EQ(check.exitCode, 1) << check.output;
  EXPECT_NE(check.output.find("cointosspoker2.wav: missing"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find("cointosspoker.wav: found"), std::string::npos) << check.output;
}

TEST_F(InstalledTree, LauncherAndMetainfoPassTheirValidators) {
  struct Validation {
    std::string tool;
    std::string arguments;
    std::string file;
  };
  const Validation validations[] = {
      {NAIPERA_DESKTOP_FILE_VALIDATE, "", kBuildLayout.share + "/applications/" + kId + ".desktop"},
      {NAIPERA_APPSTREAMCLI, "validate --no-net", kBuildLayout.share + "/metainfo/" + kId + ".metainfo.xml"},
  };
  for (const auto& v : validations) {
    ASSERT_TRUE(toolFound(v.tool)) << v.tool << ": install it with scripts/install-deps";
    const CommandResult result = runCommand(quoted(v.tool) + " " + v.arguments + " " + quoted(file(v.file).string()));
    EXPECT_EQ(result.exitCode, 0) << v.file << "\n" << result.output;
    // desktop-file-validate prints warnings and hints but still succeeds.
    if (v.arguments.empty()) {
      EXPECT_EQ(result.output, "") << v.file;
    }
  }
}

TEST_F(InstalledTree, LauncherMetainfoAndIconNameTheSameProgram) {
  const std::string entry = readText(file(kBuildLayout.share + "/applications/" + kId + ".desktop"));
  // By its full path, quoted as the prefix has a blank.
  const std::string exec = desktopValue(entry, "Exec");
  EXPECT_EQ(launcherProgram(exec), file(kBuildLayout.program()).string()) << exec;
  EXPECT_EQ(desktopValue(entry, "Icon"), kId);
  EXPECT_EQ(desktopValue(entry, "StartupWMClass"), "naipera") << "the window class Qt gives the program's windows";

  const std::string metainfo = readText(file(kBuildLayout.share + "/metainfo/" + kId + ".metainfo.xml"));
  const std::string tags[] = {"<id>" + kId + "</id>",
                              "<launchable type=\"desktop-id\">" + kId + ".desktop</launchable>",
                              "<binary>naipera</binary>",
                              std::string("<release version=\"") + NAIPERA_VERSION + "\""};
  for (const std::string& tag : tags) {
    EXPECT_NE(metainfo.find(tag), std::string::npos) << tag;
  }
}

// Installations into different prefixes at the same time (as the tests above
// make them) each get a launcher for their own prefix: the launcher is written
// at install time, and one file in the build tree for all of them let one
// installation copy another's launcher, or lose it while another wrote it.
TEST_F(InstalledTree, InstallationsAtTheSameTimeEachGetTheirOwnLauncher) {
  constexpr int kInstallations = 6;
  std::string script;
  for (int i = 0; i < kInstallations; ++i) {
    const std::string at = quoted((temp.path() / std::to_string(i)).string());
    script += "(" + quoted(NAIPERA_CMAKE) + " --install " + quoted(NAIPERA_BUILD_DIR) + " --prefix " + at + " >" +
              at + ".log 2>&1; echo $? >" + at + ".code) & ";
  }
  ASSERT_EQ(runCommand(script + "wait").exitCode, 0);
  for (int i = 0; i < kInstallations; ++i) {
    const fs::path at = temp.path() / std::to_string(i);
    EXPECT_EQ(readText(at.string() + ".code"), "0\n") << readText(at.string() + ".log");
    const std::string entry = readText(at / kBuildLayout.share / "applications" / (kId + ".desktop"));
    EXPECT_EQ(launcherProgram(desktopValue(entry, "Exec")), (at / kBuildLayout.program()).string()) << i;
  }
}

}  // namespace
}  // namespace naipera::testing
