// The sounds and the music that the build writes into the program folder.

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "media/audio/audio_engine.h"
#include "media/audio/midi_file.h"
#include "media/audio/midi_player.h"
#include "media/audio/wave_file.h"

namespace naipera::media {
namespace {

// The paths below add their own slash before the file name, so this value needs none at its end.
const std::string kAssetsDir = NAIPERA_PROGRAM_DIR;

TEST(GeneratedMusicTest, IsAFormat1TuneOfOverAMinuteForSeveralInstrumentsAndDrums) {
  const auto music = readMidiFile(kAssetsDir + "/last_ride_in.mid");
  // Every check below dereferences the optional, so an unreadable file has to end the test here.
  ASSERT_TRUE(music.has_value());
  EXPECT_EQ(music->format, 1);
  // Ticks become real time through the tune's own tempo map; both bounds count as passing, from
  // one minute to three.
  EXPECT_GE(music->tempo.ticksToMs(music->lengthTicks), 60000);
  EXPECT_LE(music->tempo.ticksToMs(music->lengthTicks), 180000);
  EXPECT_GE(music->programs.size(), 4u);
  // Channels are counted from 0 here, so 9 is the one General MIDI numbers 10 and keeps for
  // percussion.
  EXPECT_TRUE(music->channelsWithNotes.count(9)) << "no drums on channel 10";
  EXPECT_GE(music->channelsWithNotes.size(), 5u);
  EXPECT_GT(music->noteCount, 500);
}

// The synthesizer has fewer voices than FluidSynth's default, to save memory;
// the whole tune must fit in them, or notes would be cut off to free voices.
TEST(GeneratedMusicTest, NeverNeedsAllTheVoicesOfTheSynthesizer) {
  AudioEngine engine;
  if (!engine.hasSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
  MidiPlayer player(engine);
  ASSERT_TRUE(player.load(kAssetsDir + "/last_ride_in.mid"));
  player.play(0, player.lengthTicks());
  // Holds one block of interleaved samples, frames times channels floats, and is overwritten on
  // each pass.
  std::vector<float> block(static_cast<std::size_t>(AudioEngine::kOutputBufferFrames) * AudioEngine::kChannels);
  int mostVoices = 0;
  // The cap of 300 seconds of rendered audio lets the loop finish even if the player never stops;
  // the first check after it tells the two endings apart.
  for (int rendered = 0; player.playing() && rendered < 300 * AudioEngine::kSampleRate;
       rendered += AudioEngine::kOutputBufferFrames) {
    engine.render(block.data(), AudioEngine::kOutputBufferFrames);
    mostVoices = std::max(mostVoices, fluid_synth_get_active_voice_count(engine.synth()));
  }
  EXPECT_FALSE(player.playing()) << "the tune did not end";
  // Without this lower bound a synthesizer that sounded nothing would pass the next check. That
  // one is strict, because a peak equal to the polyphony would mean no voice was left free.
  EXPECT_GT(mostVoices, 8);
  EXPECT_LT(mostVoices, fluid_synth_get_polyphony(engine.synth()));
}

struct WaveHeader {
  int format = 0;
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

// Reads the fields at fixed offsets, which holds when the format chunk comes first. A missing file
// reads as no bytes and, like one under 44 bytes, gives all zeros, so the format and bit checks
// fail.
WaveHeader readHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (b.size() < 44) return {};
  // Builds a little-endian number from its last byte down: 44 AC 00 00 goes through 0, 0, 0xAC to
  // 0xAC44, which is 44100.
  auto le = [&](std::size_t at, int size) {
    int v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
  };
  return {le(20, 2), le(22, 2), le(24, 4), le(34, 2)};
}

TEST(GeneratedSoundsTest, AreShort16BitWavesThatDiffer) {
  std::vector<std::vector<float>> sounds;
  for (const char* name : {"cointosspoker.wav", "cointosspoker2.wav"}) {
    const std::string path = kAssetsDir + "/" + name;
    const WaveHeader header = readHeader(path);
    EXPECT_EQ(header.format, 1) << name << " is not PCM";
    EXPECT_EQ(header.bits, 16) << name;
    const auto samples = loadWaveAsStereoFloat(path, AudioEngine::kSampleRate);
    // The samples are interleaved stereo, so half their count is the number of frames. The cast
    // comes first to keep the fraction, or half a second would become 0.
    const double seconds = double(samples.size()) / 2 / AudioEngine::kSampleRate;
    EXPECT_GE(seconds, 0.5) << name;
    EXPECT_LE(seconds, 1.2) << name;
    float highest = 0;
    for (float s : samples) highest = std::max(highest, std::abs(s));
    EXPECT_GT(highest, 0.3f) << name << " is too quiet";
    EXPECT_LT(highest, 0.99f) << name << " clips";
    sounds.push_back(samples);
  }
  ASSERT_EQ(sounds.size(), 2u);
  // Both were loaded at the same rate, so unequal sizes mean unequal durations.
  EXPECT_NE(sounds[0].size(), sounds[1].size());
}

}  // namespace
}  // namespace naipera::media
