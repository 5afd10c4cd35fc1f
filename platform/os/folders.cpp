/*
 * Finds the program's data folder by looking for a marker file, first beside the executable and
 * then in the installed layout, and works out the user's settings folder from the environment.
 */
#include "platform/os/folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace naipera::platform::os {

namespace fs = std::filesystem;

namespace {
bool holdsMarker(const fs::path& folder) {
  std::error_code error;
  // With the error code, a missing or unreadable folder counts as having no marker instead of
  // throwing.
  return fs::is_regular_file(folder / kProgramDataMarker, error);
}
}  // namespace

std::string executableFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path().string();
}

std::string programFolderFor(const std::string& exeFolder) {
  const fs::path folder(exeFolder);
  if (holdsMarker(folder)) return exeFolder;
  // Resolves the ".." by text alone: /usr/games with ../share/games/naipera becomes
  // /usr/share/games/naipera.
  const fs::path shared = (folder / dataFolderFromProgram()).lexically_normal();
  if (holdsMarker(shared)) return shared.string();
  return exeFolder;
}

std::string dataFolderFromProgram() { return NAIPERA_DATA_FROM_PROGRAM; }

std::string programFolder() { return programFolderFor(executableFolder()); }

std::string windowsFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return (fs::path(config) / "naipera").string();
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};  // no folder to fall back on
  return (fs::path(home) / ".config" / "naipera").string();
}

}  // namespace naipera::platform::os
