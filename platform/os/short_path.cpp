/*
 * Turns an existing path into one word for a command text, quoting it only when needed.
 */
#include "platform/os/short_path.h"

#include <filesystem>
#include <system_error>

namespace naipera::platform::os {

std::string shortPath(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(std::filesystem::path(path), error)) return {};
  // A path with backslashes but no blank, tab or quote is returned without escapes.
  if (path.find_first_of(" \t\"") == std::string::npos) return path;
  std::string quoted = "\"";
  for (const char c : path) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

}  // namespace naipera::platform::os
