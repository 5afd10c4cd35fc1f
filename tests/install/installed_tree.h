#pragma once
// A prefix that `cmake --install` filled from this build tree, and the small
// helpers the tests of the installed program share: running a command and
// reading its output, the list of files the program installs.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/os/temp_folder.h"

namespace naipera::testing {

// The single-quoted form of `word` for the shell.
inline std::string quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct CommandResult {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

// Runs a shell command line and waits for it.
inline CommandResult runCommand(const std::string& commandLine) {
  CommandResult result;
  FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Where the build installs each kind of file, relative to the prefix:
// Debian's layout for games unless the build was configured otherwise.
struct InstallLayout {
  std::string programs;  // the folder of the program and its tools
  std::string data;      // its data folder
  std::string share;     // the desktop's shared data (launcher, metainfo, icons)
  std::string manPages;  // section 6 of the manual pages
  std::string manSuffix; // ".gz" when the pages are compressed, as in a package

  std::string program() const { return programs + "/naipera"; }
};

inline const InstallLayout kBuildLayout = {NAIPERA_INSTALL_BINDIR, NAIPERA_INSTALL_DATADIR,
                                           NAIPERA_INSTALL_SHAREDIR, NAIPERA_INSTALL_MANDIR "/man6", ""};

// The files the program installs in that layout, relative to the prefix, sorted.
inline std::vector<std::string> expectedInstalledFiles(const InstallLayout& layout = kBuildLayout) {
  const std::string id = NAIPERA_APP_ID;
  std::vector<std::string> files = {
      layout.data + "/cointosspoker.wav",
      layout.data + "/cointosspoker2.wav",
      layout.data + "/last_ride_in.mid",
      layout.share + "/applications/" + id + ".desktop",
      layout.share + "/metainfo/" + id + ".metainfo.xml",
  };
  // Each program (the game, naipera-odds once it is built) with its manual page.
  for (const char* program : {NAIPERA_PROGRAMS}) {
    files.push_back(layout.programs + "/" + program);
    files.push_back(layout.manPages + "/" + program + ".6" + layout.manSuffix);
  }
  for (int size : {NAIPERA_ICON_SIZES}) {
    const std::string n = std::to_string(size);
    files.push_back(layout.share + "/icons/hicolor/" + n + "x" + n + "/apps/" + id + ".png");
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The program named by a launcher's Exec value, with the desktop entry's
// quoting and escaping undone (the value holds no arguments).
inline std::string launcherProgram(const std::string& exec) {
  std::string unescaped;  // the string level: "\\" stands for one backslash
  for (std::size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
    unescaped += exec[i];
  }
  if (unescaped.size() < 2 || unescaped.front() != '"' || unescaped.back() != '"') return unescaped;
  std::string program;  // the quoting level: a backslash keeps the next character
  for (std::size_t i = 1; i + 1 < unescaped.size(); ++i) {
    if (unescaped[i] == '\\' && i + 2 < unescaped.size()) ++i;
    program += unescaped[i];
  }
  return program;
}

// The regular files under `root`, relative to it, sorted.
inline std::vector<std::string> filesUnder(const std::filesystem::path& root) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(root).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Whether a tool that CMake looked for was found.
inline bool toolFound(const std::string& path) {
  return path.find("NOTFOUND") == std::string::npos && std::filesystem::exists(path);
}

// A prefix under a temporary folder, with a blank and an accent in its path
// as a player's folders may have, and the build installed into it.
class InstalledTree : public ::testing::Test {
 protected:
  void SetUp() override {
    const CommandResult install = runCommand(std::string(quoted(NAIPERA_CMAKE)) + " --install " +
                                             quoted(NAIPERA_BUILD_DIR) + " --prefix " + quoted(prefix.string()));
    ASSERT_EQ(install.exitCode, 0) << install.output;
  }

  std::filesystem::path file(const std::string& relative) const { return prefix / relative; }

  TempFolder temp;
  const std::filesystem::path prefix = temp.path() / "Mis juegos" / "año";
};

}  // namespace naipera::testing
