/*
 * Checks two names in order in one folder and takes the first regular file, counting a failed
 * lookup as absence.
 */
#include "media/audio/soundfont_choice.h"

#include <filesystem>

namespace naipera::media {

std::string chooseSoundfont(const std::string& folder) {
  for (const char* name : {kOwnSoundfont, kFallbackSoundfont}) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path.string();
  }
  return {};
}

}  // namespace naipera::media
