#include "platform/os/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/os/temp_folder.h"
#include "tests/platform/os/unprivileged_user.h"

namespace naipera::platform::os {
namespace {

std::string contentOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProfileFileTest : public ::testing::Test {
 protected:
  std::string read(const std::string& section, const std::string& key) {
    return readProfileString(section, key, "None", file);
  }

  testing::TempFolder folder;
  std::string file = (folder.path() / "system.ini").string();
};

TEST_F(ProfileFileTest, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(read("MCI", "cdaudio"), "None");
  ASSERT_EQ(writeProfileString("MCI", "cdaudio", "mcicda.drv", file), ProfileWriteResult::Written);
  EXPECT_EQ(read("MCI", "sequencer"), "None");
  EXPECT_EQ(read("drivers", "cdaudio"), "None");
}

TEST_F(ProfileFileTest, WritesAndReadsBack) {
  ASSERT_EQ(writeProfileString("MCI", "sequencer", "mciseq.drv", file),
            ProfileWriteResult::Written);
  ASSERT_EQ(writeProfileString("MCI", "MPEGVideo", "mciqtz32.dll", file),
            ProfileWriteResult::Written);
  ASSERT_EQ(writeProfileString("other", "sequencer", "x", file), ProfileWriteResult::Written);
  ASSERT_EQ(writeProfileString("mci", "SEQUENCER", "new.drv", file), ProfileWriteResult::Written);
  EXPECT_EQ(read("MCI", "sequencer"), "new.drv");
  EXPECT_EQ(read("Mci", "mpegvideo"), "mciqtz32.dll");
  EXPECT_EQ(read("other", "sequencer"), "x");
  EXPECT_EQ(contentOf(file),
            "[MCI]\nsequencer=new.drv\nMPEGVideo=mciqtz32.dll\n\n[other]\nsequencer=x\n");
}

TEST_F(ProfileFileTest, KeepsTheOtherLinesOfAHandWrittenFile) {
  std::ofstream(file) << "; drivers\r\n[MCI]\r\n  waveaudio = mciwave.drv  \r\n\r\n[end]\r\n";
  EXPECT_EQ(read("MCI", "waveaudio"), "mciwave.drv");
  ASSERT_EQ(writeProfileString("MCI", "avivideo", "mciavi.drv", file),
            ProfileWriteResult::Written);
  EXPECT_EQ(contentOf(file),
            "; drivers\n[MCI]\n  waveaudio = mciwave.drv  \navivideo=mciavi.drv\n\n[end]\n");
}

TEST_F(ProfileFileTest, RefusesWhatWouldBreakTheFile) {
  ASSERT_EQ(writeProfileString("MCI", "good", "1", file), ProfileWriteResult::Written);
  const std::string before = contentOf(file);
  struct Case {
    std::string section, key, value;
    ProfileWriteResult expected;
  };
  const Case cases[] = {
      {"MCI", "a\nb", "v", ProfileWriteResult::InvalidName},
      {"MCI", "a\rb", "v", ProfileWriteResult::InvalidName},
      {"MCI", "a=b", "v", ProfileWriteResult::InvalidName},
      {"MCI", "[other]", "v", ProfileWriteResult::InvalidName},
      {"MCI", ";note", "v", ProfileWriteResult::InvalidName},
      {"MCI", "  ", "v", ProfileWriteResult::InvalidName},
      {"MCI", std::string("a\0b", 3), "v", ProfileWriteResult::InvalidName},
      {"MC]I", "k", "v", ProfileWriteResult::InvalidName},
      {"MCI\n[x", "k", "v", ProfileWriteResult::InvalidName},
      {"", "k", "v", ProfileWriteResult::InvalidName},
      {"MCI", "good", "1\n[MCI]\ngood=2", ProfileWriteResult::InvalidValue},
      {"MCI", "good", "1\r2", ProfileWriteResult::InvalidValue},
      {"MCI", "good", std::string("1\0" "2", 3), ProfileWriteResult::InvalidValue},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(writeProfileString(c.section, c.key, c.value, file), c.expected) << c.key;
  }
  EXPECT_EQ(contentOf(file), before);
  // '=' and '[' are fine inside a value.
  ASSERT_EQ(writeProfileString("MCI", "good", "a=[b]", file), ProfileWriteResult::Written);
  EXPECT_EQ(read("MCI", "good"), "a=[b]");
}

TEST_F(ProfileFileTest, CreatesMissingFolders) {
  const std::string nested = (folder.path() / "config" / "naipera" / "system.ini").string();
  ASSERT_EQ(writeProfileString("MCI", "k", "v", nested), ProfileWriteResult::Written);
  EXPECT_EQ(readProfileString("MCI", "k", "None", nested), "v");
}

TEST_F(ProfileFileTest, FolderThatCannotExistFails) {
  // A regular file where a folder should be: no one can write there.
  const std::string blocker = folder.makeFile("blocker");
  EXPECT_EQ(writeProfileString("MCI", "k", "v", blocker + "/system.ini"),
            ProfileWriteResult::CannotWrite);
  EXPECT_EQ(writeProfileString("MCI", "k", "v", blocker + "/sub/system.ini"),
            ProfileWriteResult::CannotWrite);
  EXPECT_EQ(readProfileString("MCI", "k", "None", blocker + "/system.ini"), "None");
}

std::string outcomeText(ProfileWriteResult result) {
  return std::to_string(static_cast<int>(result));
}

TEST_F(ProfileFileTest, UnwritableFolderFailsAndKeepsTheFile) {
  ASSERT_EQ(writeProfileString("MCI", "k", "old", file), ProfileWriteResult::Written);
  namespace fs = std::filesystem;
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  const std::string nested = (folder.path() / "sub" / "x.ini").string();
  const std::string outcome = testing::asUnprivilegedUser([&] {
    return outcomeText(writeProfileString("MCI", "k", "new", file)) + " " +
           outcomeText(writeProfileString("MCI", "k", "new", nested));
  });
  const std::string cannotWrite = outcomeText(ProfileWriteResult::CannotWrite);
  EXPECT_EQ(outcome, cannotWrite + " " + cannotWrite);
  fs::permissions(folder.path(), fs::perms::owner_all);
  EXPECT_EQ(read("MCI", "k"), "old");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(ProfileFileTest, UnreadableFileIsNotReplaced) {
  ASSERT_EQ(writeProfileString("MCI", "k", "old", file), ProfileWriteResult::Written);
  std::filesystem::permissions(file, std::filesystem::perms::none);
  const std::string outcome = testing::asUnprivilegedUser([&] {
    return outcomeText(writeProfileString("MCI", "k2", "v", file)) + " " + read("MCI", "k");
  });
  EXPECT_EQ(outcome, outcomeText(ProfileWriteResult::CannotRead) + " None");
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  EXPECT_EQ(contentOf(file), "[MCI]\nk=old\n");
}

TEST_F(ProfileFileTest, WriteReplacesTheFileAtOnce) {
  // Readers that opened the old file keep seeing it whole: the new content
  // arrives by a rename, not by rewriting in place.
  ASSERT_EQ(writeProfileString("MCI", "k", "old", file), ProfileWriteResult::Written);
  std::ifstream oldReader(file);
  ASSERT_EQ(writeProfileString("MCI", "k", "new", file), ProfileWriteResult::Written);
  std::stringstream seen;
  seen << oldReader.rdbuf();
  EXPECT_EQ(seen.str(), "[MCI]\nk=old\n");
  EXPECT_EQ(read("MCI", "k"), "new");
}

}  // namespace
}  // namespace naipera::platform::os
