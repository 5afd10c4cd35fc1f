#include "media/audio/soundfont_choice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "media/audio/audio_engine.h"
#include "media/audio/midi_player.h"
#include "render_helpers.h"
#include "test_midi.h"

namespace naipera::media {
namespace {

namespace fs = std::filesystem;

const std::string kTune = std::string(NAIPERA_PROGRAM_DIR) + "/last_ride_in.mid";
const fs::path kRealSoundfont = fs::path(kSoundfontFolder) / kOwnSoundfont;

// A folder laid out as Debian's soundfont folder: each entry a file with the
// given bytes, a link, a folder or nothing.
struct Entry {
  enum Kind { None, File, LinkToFile, DanglingLink, Folder } kind = None;
};

struct ChoiceCase {
  const char* name;
  Entry own;       // TimGM6mb.sf2
  Entry fallback;  // default-GM.sf2
  const char* chosen;
};

void lay(const fs::path& folder, const char* name, Entry entry) {
  const fs::path path = folder / name;
  switch (entry.kind) {
    case Entry::None: break;
    case Entry::File: std::ofstream(path) << name; break;
    case Entry::LinkToFile:
      std::ofstream(folder / (std::string(name) + ".target")) << name;
      fs::create_symlink(std::string(name) + ".target", path);
      break;
    case Entry::DanglingLink: fs::create_symlink("nowhere.sf2", path); break;
    case Entry::Folder: fs::create_directory(path); break;
  }
}

// The tune's own soundfont wherever the alternative points; the alternative
// only when it is missing.
TEST(SoundfontChoiceTest, TakesTimGM6mbFirstAndTheGeneralMidiAlternativeOnlyWithoutIt) {
  const std::vector<ChoiceCase> cases{
      {"both files", {Entry::File}, {Entry::File}, kOwnSoundfont},
      {"both as links, as Debian lays them", {Entry::LinkToFile}, {Entry::LinkToFile}, kOwnSoundfont},
      {"only the alternative", {Entry::None}, {Entry::LinkToFile}, kFallbackSoundfont},
      {"own one a dangling link", {Entry::DanglingLink}, {Entry::File}, kFallbackSoundfont},
      {"own one a folder", {Entry::Folder}, {Entry::File}, kFallbackSoundfont},
      {"only the own one", {Entry::File}, {Entry::None}, kOwnSoundfont},
      {"neither", {Entry::None}, {Entry::None}, ""},
      {"the alternative dangling", {Entry::None}, {Entry::DanglingLink}, ""},
  };
  for (const auto& c : cases) {
    testing::TempFolder folder;
    lay(folder.path(), kOwnSoundfont, c.own);
    lay(folder.path(), kFallbackSoundfont, c.fallback);
    const std::string expected = *c.chosen ? (folder.path() / c.chosen).string() : "";
    EXPECT_EQ(chooseSoundfont(folder.path().string()), expected) << c.name;
  }
}

// A soundfont that cannot be read leaves the music silent, and its time
// still runs, so the game goes on as with the music.
TEST(SoundfontChoiceTest, AnUnreadableSoundfontGivesSilentMusicWhoseTimeRuns) {
  testing::TempFolder folder;
  std::ifstream in(kRealSoundfont, std::ios::binary);
  const std::vector<std::uint8_t> real{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(real.size(), 1000u) << "TimGM6mb is not installed";
  struct BadCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<BadCase> cases{
      {"empty", {}},
      {"not a soundfont", {'M', 'T', 'h', 'd', 0, 0, 0, 6}},
      {"only the header", std::vector<std::uint8_t>(real.begin(), real.begin() + 12)},
      {"cut in the middle", std::vector<std::uint8_t>(real.begin(), real.begin() + static_cast<long>(real.size() / 2))},
  };
  ASSERT_TRUE(fs::exists(kTune));
  for (const auto& c : cases) {
    AudioEngine engine(folder.write(std::string(c.name) + ".sf2", c.bytes));
    EXPECT_FALSE(engine.hasSoundfont()) << c.name;
    MidiPlayer player(engine);
    ASSERT_TRUE(player.load(kTune)) << c.name;
    player.play(0, player.lengthTicks());
    EXPECT_LT(testing::peak(testing::renderMs(engine, 2000)), testing::kSilence) << c.name;
    EXPECT_GT(player.positionTicks(), 0) << c.name;
    EXPECT_TRUE(player.playing()) << c.name;
  }
}

// A soundfont past the size limit reads the samples of the tune's presets
// when the tune is loaded, not while it renders: with its file gone after
// loading, the tune sounds exactly as from a copy whose file stays. (TimGM6mb
// grown past the limit by a hole at its end stands for a large soundfont.)
TEST(SoundfontChoiceTest, ALargeSoundfontLoadsTheTunesSamplesBeforeItPlays) {
  testing::TempFolder folder;
  auto largeCopy = [&](const char* name) {
    const fs::path large = folder.path() / name;
    fs::copy_file(kRealSoundfont, large);
    // The file's outer size grows with it, or the loader refuses the file.
    const auto size = static_cast<std::uint32_t>(kLargeSoundfontBytes + 8);
    fs::resize_file(large, size);
    std::fstream header(large, std::ios::in | std::ios::out | std::ios::binary);
    header.seekp(4);
    for (int shift = 0; shift < 32; shift += 8) header.put(static_cast<char>(((size - 8) >> shift) & 0xFF));
    return large.string();
  };
  AudioEngine staying(largeCopy("staying.sf2"));
  const std::string goingPath = largeCopy("going.sf2");
  AudioEngine going(goingPath);
  ASSERT_TRUE(staying.hasSoundfont());
  ASSERT_TRUE(going.hasSoundfont());
  MidiPlayer stayingPlayer(staying);
  MidiPlayer goingPlayer(going);
  ASSERT_TRUE(stayingPlayer.load(kTune));
  ASSERT_TRUE(goingPlayer.load(kTune));
  fs::remove(goingPath);

  for (int stretch = 0; stretch < 2; ++stretch) {
    // Twice: a new stretch of the tune must not let the samples go.
    stayingPlayer.play(0, stayingPlayer.lengthTicks());
    goingPlayer.play(0, goingPlayer.lengthTicks());
    const auto expected = testing::renderMs(staying, 12000);
    ASSERT_GT(testing::peak(expected), 0.05f);
    EXPECT_EQ(testing::maxDifference(testing::renderMs(going, 12000), expected), 0.0f) << "stretch " << stretch;
    stayingPlayer.stop();
    goingPlayer.stop();
  }
}

}  // namespace
}  // namespace naipera::media
