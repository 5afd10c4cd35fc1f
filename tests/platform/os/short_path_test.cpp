/*
 * Checks shortPath against real files: an existing one's path comes back bare or quoted, a missing
 * or empty one gives an empty string.
 */
#include "platform/os/short_path.h"

#include <gtest/gtest.h>

#include "tests/platform/os/temp_folder.h"

namespace naipera::platform::os {
namespace {

TEST(ShortPath, GivesUsablePathsForExistingFilesOnly) {
  // Must outlive the loop, because its destructor deletes the files.
  const testing::TempFolder folder;
  const std::string plain = folder.makeFile("music/piece.mid");
  const std::string blanks = folder.makeFile("Mis juegos/año nuevo/last_ride_in.mid");
  const std::string accents = folder.makeFile("año/piece.mid");
  // The backslash belongs to the name, so a"b\c.mid is expected as a\"b\\c.mid within quotes.
  const std::string quote = folder.makeFile("a\"b\\c.mid");

  // Named, not a temporary: GCC 12 at -O3 reports `"literal" + std::string&&`
  // as an overlapping copy (-Wrestrict).
  const std::string top = folder.path().string();
  struct Case {
    std::string path;
    std::string expected;
  };
  // "Mis juegos" exists by now, so its missing.mid case lacks only the file.
  const Case cases[] = {
      {plain, plain},
      {accents, accents},
      {blanks, "\"" + blanks + "\""},
      {quote, "\"" + top + "/a\\\"b\\\\c.mid\""},
      {folder.path().string() + "/missing.mid", ""},
      {folder.path().string() + "/Mis juegos/missing.mid", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(shortPath(c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace naipera::platform::os
