#include "media/audio/wave_file.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "media/audio/sound_library_setup.h"

namespace naipera::media {

namespace {

struct WaveBuffer {
  Uint8* data = nullptr;
  ~WaveBuffer() { SDL_FreeWAV(data); }
};

struct StreamDeleter {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

bool withinLimits(const SDL_AudioSpec& spec, Uint32 length) {
  if (spec.freq < kMinWaveRate || spec.freq > kMaxWaveRate) return false;
  if (spec.channels < 1 || spec.channels > kMaxWaveChannels) return false;
  const std::uint64_t frameBytes = std::uint64_t{SDL_AUDIO_BITSIZE(spec.format) / 8u} * spec.channels;
  if (frameBytes == 0) return false;
  return length / frameBytes <= std::uint64_t{kMaxWaveSeconds} * static_cast<std::uint64_t>(spec.freq);
}

}  // namespace

std::vector<float> loadWaveAsStereoFloat(const std::string& path, int sampleRate) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxWaveFileBytes) return {};

  // A file whose sound data is cut short is refused rather than played in
  // part (a hint of setUpSoundLibrariesOnce); a wrong size in the outer RIFF
  // header alone is forgiven. SDL reads its hints as it decodes and converts.
  setUpSoundLibrariesOnce();
  const std::lock_guard hints(soundLibraryHintsLock());
  SDL_AudioSpec spec{};
  WaveBuffer wave;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &wave.data, &length) == nullptr) return {};
  if (!withinLimits(spec, length)) return {};

  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
      SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, sampleRate));
  if (!stream || SDL_AudioStreamPut(stream.get(), wave.data, static_cast<int>(length)) != 0 ||
      SDL_AudioStreamFlush(stream.get()) != 0) {
    return {};
  }
  std::vector<float> samples(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(float));
  const int got = SDL_AudioStreamGet(stream.get(), samples.data(), static_cast<int>(samples.size() * sizeof(float)));
  if (got < 0) return {};
  samples.resize(static_cast<std::size_t>(got) / sizeof(float) / 2 * 2);
  return samples;
}

}  // namespace naipera::media
