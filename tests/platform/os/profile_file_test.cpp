#include "platform/os/profile_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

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

// Every line the write does not change keeps its bytes, its line ending
// included; new lines end as the file's first line does.
TEST_F(ProfileFileTest, KeepsTheOtherLinesOfAHandWrittenFile) {
  const struct {
    const char* before;
    const char* section;
    const char* key;
    const char* after;
  } kCases[] = {
      {"; drivers\r\n[MCI]\r\n  waveaudio = mciwave.drv  \r\n\r\n[end]\r\n", "MCI", "avivideo",
       "; drivers\r\n[MCI]\r\n  waveaudio = mciwave.drv  \r\navivideo=v\r\n\r\n[end]\r\n"},
      {"[MCI]\r\nwaveaudio=old\r\n[end]\nk=1\n", "mci", "WAVEAUDIO", "[MCI]\r\nwaveaudio=v\r\n[end]\nk=1\n"},
      {"[a]\nk=1\r\n[MCI]\r\nj=2", "MCI", "j", "[a]\nk=1\r\n[MCI]\r\nj=v"},
      {"[a]\nk=1\r\n[MCI]\r\nj=2", "MCI", "x", "[a]\nk=1\r\n[MCI]\r\nj=2\nx=v\n"},
      {"[a]\r\nk=1", "MCI", "x", "[a]\r\nk=1\r\n\r\n[MCI]\r\nx=v\r\n"},
  };
  for (const auto& c : kCases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.before;
    ASSERT_EQ(writeProfileString(c.section, c.key, "v", file), ProfileWriteResult::Written) << c.before;
    EXPECT_EQ(contentOf(file), c.after) << c.before;
    EXPECT_EQ(read(c.section, c.key), "v") << c.before;
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "[MCI]\r\n  waveaudio = mciwave.drv  \r\n";
  EXPECT_EQ(read("MCI", "waveaudio"), "mciwave.drv");
}

// Blanks around names are no part of them, for the reader as for the writer.
TEST_F(ProfileFileTest, PaddedNamesReadBackWhatTheyWrote) {
  ASSERT_EQ(writeProfileString(" MCI ", "\tkey ", "v", file), ProfileWriteResult::Written);
  EXPECT_EQ(contentOf(file), "[MCI]\nkey=v\n");
  EXPECT_EQ(read(" MCI ", "\tkey "), "v");
  EXPECT_EQ(read("mci", "KEY"), "v");
}

// The writer never makes a file that the reader would refuse for its size:
// such a write comes back TooLarge and the file stays as it was, every key in
// it readable and writable; a file of exactly the largest size is fine.
TEST_F(ProfileFileTest, RefusesToGrowTheFileBeyondWhatTheReaderTakes) {
  ASSERT_EQ(writeProfileString("MCI", "old", "kept", file), ProfileWriteResult::Written);
  const std::string before = contentOf(file);  // "[MCI]\nold=kept\n"
  const std::size_t room = kMaxProfileFileBytes - before.size() - std::string("big=\n").size();

  EXPECT_EQ(writeProfileString("MCI", "big", std::string(room + 1, 'x'), file), ProfileWriteResult::TooLarge);
  EXPECT_EQ(contentOf(file), before);
  EXPECT_EQ(writeProfileString("MCI", "big", std::string(2 << 20, 'x'), file), ProfileWriteResult::TooLarge);
  EXPECT_EQ(contentOf(file), before);
  EXPECT_EQ(read("MCI", "old"), "kept");

  ASSERT_EQ(writeProfileString("MCI", "big", std::string(room, 'x'), file), ProfileWriteResult::Written);
  EXPECT_EQ(std::filesystem::file_size(file), kMaxProfileFileBytes);
  EXPECT_EQ(read("MCI", "big"), std::string(room, 'x'));
  EXPECT_EQ(writeProfileString("MCI", "old", "new", file), ProfileWriteResult::Written);
  EXPECT_EQ(read("MCI", "old"), "new");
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

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A writer killed at any moment leaves no temporary file; one killed in the
// instant between naming its file and the rename is mimicked by a leftover
// named for a process that has ended, which the next write removes. A
// leftover of a process that still runs is left alone.
TEST_F(ProfileFileTest, AKilledWriterLeavesNoTemporaryFileBehind) {
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    for (int i = 0;; ++i) writeProfileString("MCI", "k", std::string(4096, 'a' + i % 26), file);
  }
  // Killed among its writes, once one has ended: on a busy machine, or under
  // the sanitizers, the first may take longer than any fixed wait.
  for (int i = 0; i < 1000 && !std::filesystem::exists(file); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(std::filesystem::exists(file)) << "the writer wrote nothing in 10 s";
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  EXPECT_EQ(read("MCI", "k").size(), 4096u);
  // Only the instant between naming and renaming could leave a file, where
  // the file system has unnamed files (tmpfs and ext4 do).
  const int unnamed = ::open(folder.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (unnamed >= 0) ::close(unnamed);
  for (const std::string& name : unnamed >= 0 ? namesIn(folder.path()) : std::vector<std::string>{}) {
    if (name != "system.ini") {
      EXPECT_TRUE(name.ends_with(".linked")) << name;
    }
  }

  const std::string dead = ".system.ini." + std::to_string(writer) + ".linked";
  const std::string alive = ".system.ini." + std::to_string(::getpid()) + ".x1Y2z3";
  folder.makeFile(dead);
  folder.makeFile(alive);
  ASSERT_EQ(writeProfileString("MCI", "k", "after", file), ProfileWriteResult::Written);
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{alive, "system.ini"}));
  EXPECT_EQ(read("MCI", "k"), "after");
}

// A symbolic link stays a link; the file it names gets the new content and
// keeps its permissions.
TEST_F(ProfileFileTest, WritesThroughASymbolicLinkAndKeepsTheTargetsMode) {
  namespace fs = std::filesystem;
  const std::string target = folder.makeFile("real/target.ini", "[MCI]\nk=old\n");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real/target.ini", file);
  ASSERT_EQ(writeProfileString("MCI", "k", "new", file), ProfileWriteResult::Written);
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(contentOf(target), "[MCI]\nk=new\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(namesIn(folder.path() / "real"), std::vector<std::string>{"target.ini"});
  // A link to a file that does not exist yet creates that file.
  const std::string later = (folder.path() / "later.ini").string();
  fs::create_symlink("real/new.ini", later);
  ASSERT_EQ(writeProfileString("MCI", "k", "v", later), ProfileWriteResult::Written);
  EXPECT_TRUE(fs::is_symlink(later));
  EXPECT_EQ(contentOf((folder.path() / "real" / "new.ini").string()), "[MCI]\nk=v\n");
}

// Pipes, folders and huge files are not read: reading a pipe would wait for
// ever, and the file is never replaced.
TEST_F(ProfileFileTest, ReadsOnlyRegularFilesOfSaneSize) {
  namespace fs = std::filesystem;
  const std::string pipe = (folder.path() / "pipe.ini").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const std::string huge = folder.makeFile("huge.ini", "[MCI]\nk=v\n" + std::string(kMaxProfileFileBytes, ';'));
  const std::string directory = (folder.path() / "folder.ini").string();
  fs::create_directory(directory);
  for (const std::string& path : {pipe, huge, directory}) {
    EXPECT_EQ(readProfileString("MCI", "k", "None", path), "None") << path;
    EXPECT_EQ(writeProfileString("MCI", "k", "new", path), ProfileWriteResult::CannotRead) << path;
  }
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(fs::file_size(huge), kMaxProfileFileBytes + 10);
}

// A relative name would land in whatever folder the program was started
// from; it is refused.
TEST_F(ProfileFileTest, RefusesARelativePath) {
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  EXPECT_EQ(writeProfileString("MCI", "k", "v", "system.ini"), ProfileWriteResult::CannotWrite);
  EXPECT_EQ(writeProfileString("MCI", "k", "v", ".config/naipera/system.ini"), ProfileWriteResult::CannotWrite);
  EXPECT_EQ(writeProfileString("MCI", "k", "v", ""), ProfileWriteResult::CannotWrite);
  folder.makeFile("here.ini", "[MCI]\nk=v\n");
  EXPECT_EQ(readProfileString("MCI", "k", "None", "here.ini"), "None");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"here.ini"});
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace naipera::platform::os
