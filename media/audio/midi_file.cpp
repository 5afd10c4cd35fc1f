/*
 * Parses a MIDI file held in memory for its length, tempos, used channels and programs, and
 * converts between ticks and milliseconds. parseMidiFile checks the header, then hands each track
 * chunk to parseTrack in a Reader of its own; the tracks share one MidiFileInfo and one list of
 * tempo changes. That list becomes the TempoMap only after the last track, since any track may add
 * to it, and the length in milliseconds is checked last because it needs the finished map.
 */
#include "media/audio/midi_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace naipera::media {

namespace {

// A cursor over bytes it does not own, so the buffer must outlive it. pos_ never passes size_,
// which keeps the subtraction in has() from wrapping; comparing with what remains also avoids
// overflow for a huge n read from the file.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool atEnd() const { return pos_ >= size_; }
  bool has(std::size_t n) const { return size_ - pos_ >= n; }
  std::size_t remaining() const { return size_ - pos_; }

  bool byte(std::uint8_t& out) {
    if (!has(1)) return false;
    out = data_[pos_++];
    return true;
  }
  bool bigEndian(int bytes, std::uint32_t& out) {
    if (!has(static_cast<std::size_t>(bytes))) return false;
    out = 0;
    for (int i = 0; i < bytes; ++i) out = (out << 8) | data_[pos_++];
    return true;
  }
  // A variable-length quantity: at most four bytes, seven bits each.
  bool vlq(std::uint32_t& out) {
    // The top bit of a byte says another follows: 0x81 0x48 gives (1 << 7) | 0x48 = 200. A fourth
    // byte that still has it set fails.
    out = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b = 0;
      if (!byte(b)) return false;
      out = (out << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
  bool skip(std::size_t n) {
    if (!has(n)) return false;
    pos_ += n;
    return true;
  }
  bool tag(const char* fourChars) {
    if (!has(4) || !std::equal(fourChars, fourChars + 4, data_ + pos_)) return false;
    pos_ += 4;
    return true;
  }
  const std::uint8_t* here() const { return data_ + pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

int dataBytesOf(std::uint8_t status) {
  switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
      return 1;
    default:
      return 2;
  }
}

// Takes its Reader by value, so the caller's cursor stays at the start of the chunk. Adds to info
// and tempos as it goes, so after false both may hold part of a track.
bool parseTrack(Reader track, MidiFileInfo& info, std::vector<TempoChange>& tempos) {
  std::int64_t tick = 0;
  std::uint8_t runningStatus = 0;
  while (!track.atEnd()) {
    std::uint32_t delta = 0;
    if (!track.vlq(delta)) return false;
    tick += delta;
    // Checked at every event: a delta is below 2^28, so tick cannot overflow before this refuses
    // it.
    if (tick > kMaxLengthTicks) return false;
    std::uint8_t status = 0;
    if (!track.byte(status)) return false;
    if (status == 0xFF) {
      std::uint8_t type = 0;
      std::uint32_t len = 0;
      if (!track.byte(type) || !track.vlq(len) || !track.has(len)) return false;
      if (type == 0x51 && len == 3) {
        const std::uint8_t* p = track.here();
        // Three bytes, highest first: 07 A1 20 is 500000 microseconds a quarter, or 120 bpm. Zero
        // is ignored, leaving the earlier tempo in force.
        const std::int64_t micros = (p[0] << 16) | (p[1] << 8) | p[2];
        if (micros > 0) tempos.push_back({tick, micros});
      }
      track.skip(len);
      if (type == 0x2F) break;  // end of track
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      std::uint32_t len = 0;
      if (!track.vlq(len) || !track.skip(len)) return false;
      continue;
    }
    std::uint8_t first = 0;
    if (status & 0x80) {
      if (status >= 0xF0) return false;  // no other system messages in files
      runningStatus = status;
      if (!track.byte(first)) return false;
    } else {
      // A data byte in the status position reuses the last channel status, so one must have come
      // before. The byte already read is then the first data byte.
      if (runningStatus == 0) return false;
      first = status;
      status = runningStatus;
    }
    std::uint8_t second = 0;
    if (dataBytesOf(status) == 2 && !track.byte(second)) return false;
    if ((first | second) & 0x80) return false;
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
      case 0x90:
        // A note-on with velocity 0 is a note-off, so it is not counted.
        if (second > 0) {
          info.channelsWithNotes.insert(channel);
          ++info.noteCount;
        }
        break;
      case 0xC0:
        info.programs.insert(first);
        break;
      default:
        break;
    }
  }
  info.lengthTicks = std::max(info.lengthTicks, tick);
  return true;
}

}  // namespace

TempoMap::TempoMap(int ticksPerQuarter, std::vector<TempoChange> changes)
    : ticksPerQuarter_(ticksPerQuarter > 0 ? ticksPerQuarter : 480), changes_(std::move(changes)) {
  std::erase_if(changes_, [](const TempoChange& c) { return c.tick < 0 || c.tick > kMaxLengthTicks; });
  for (TempoChange& change : changes_) {
    change.microsPerQuarter = std::clamp<std::int64_t>(change.microsPerQuarter, 1, 0xFFFFFF);
  }
  // Tracks are read one after another, so their changes arrive out of order. The stable sort keeps
  // the reading order on equal ticks, where the last one wins: those before it span zero ticks.
  std::stable_sort(changes_.begin(), changes_.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  if (changes_.empty() || changes_.front().tick > 0) changes_.insert(changes_.begin(), TempoChange{});
}

// With ticks and tempos bounded as above, the sums of ticks * microseconds
// stay below 2^55, and milliseconds * 1000 * ticks a quarter below 2^62.
std::int64_t TempoMap::ticksToMs(std::int64_t ticks) const {
  ticks = std::min(ticks, kMaxLengthTicks);
  if (ticks <= 0) return 0;
  // A default-constructed map has no changes; it counts as 120 bpm throughout.
  const std::vector<TempoChange> fallback{TempoChange{}};
  const auto& changes = changes_.empty() ? fallback : changes_;
  // Microseconds times ticks-per-quarter, kept whole to avoid drift.
  std::int64_t scaledMicros = 0;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const std::int64_t start = changes[i].tick;
    if (start >= ticks) break;
    const std::int64_t end = i + 1 < changes.size() ? std::min(changes[i + 1].tick, ticks) : ticks;
    // At 480 ticks a quarter, with 500000 from tick 0 and 250000 from tick 480, tick 960 sums to
    // 240000000 + 120000000; divided by 480000 that is 750 ms.
    scaledMicros += (end - start) * changes[i].microsPerQuarter;
  }
  const std::int64_t divisor = std::int64_t{ticksPerQuarter_} * 1000;
  return (scaledMicros + divisor / 2) / divisor;
}

std::int64_t TempoMap::msToTicks(std::int64_t ms) const {
  ms = std::min(ms, kMaxLengthMs * 1000);
  if (ms <= 0) return 0;
  const std::vector<TempoChange> fallback{TempoChange{}};
  const auto& changes = changes_.empty() ? fallback : changes_;
  const std::int64_t target = ms * 1000 * ticksPerQuarter_;  // in scaled microseconds
  std::int64_t scaledMicros = 0;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const bool last = i + 1 == changes.size();
    const std::int64_t span = last ? 0 : (changes[i + 1].tick - changes[i].tick) * changes[i].microsPerQuarter;
    // The last tempo has no end, so it takes whatever is left. In the example above, 750 ms is a
    // target of 360000000: the first span covers 240000000, and the other 120000000 / 250000 adds
    // 480 ticks, giving 960.
    if (last || scaledMicros + span >= target) {
      const std::int64_t per = changes[i].microsPerQuarter;
      return std::min(changes[i].tick + (target - scaledMicros + per / 2) / per, kMaxLengthTicks);
    }
    scaledMicros += span;
  }
  return 0;
}

std::optional<MidiFileInfo> parseMidiFile(const std::vector<std::uint8_t>& bytes) {
  Reader file(bytes.data(), bytes.size());
  std::uint32_t headerLength = 0, format = 0, tracks = 0, division = 0;
  // The test for 6 comes before the subtraction, which would wrap otherwise; a longer header has
  // its extra bytes skipped.
  if (!file.tag("MThd") || !file.bigEndian(4, headerLength) || headerLength < 6 ||
      !file.bigEndian(2, format) || !file.bigEndian(2, tracks) || !file.bigEndian(2, division) ||
      !file.skip(headerLength - 6)) {
    return std::nullopt;
  }
  // SMPTE time division (top bit set) is not played.
  if (format > 2 || tracks == 0 || division == 0 || (division & 0x8000)) return std::nullopt;

  MidiFileInfo info;
  info.format = static_cast<int>(format);
  info.trackCount = static_cast<int>(tracks);
  std::vector<TempoChange> tempos;
  for (std::uint32_t t = 0; t < tracks; ++t) {
    std::uint32_t length = 0;
    if (!file.tag("MTrk") || !file.bigEndian(4, length) || !file.has(length)) return std::nullopt;
    if (!parseTrack(Reader(file.here(), length), info, tempos)) return std::nullopt;
    // Moves by the declared length, wherever parseTrack stopped, so bytes after an end-of-track
    // event do not shift the next chunk.
    file.skip(length);
  }
  info.tempo = TempoMap(static_cast<int>(division), std::move(tempos));
  // Few ticks can still last long: at one tick a quarter and the slowest tempo, 5150 ticks exceed
  // 24 hours.
  if (info.tempo.ticksToMs(info.lengthTicks) > kMaxLengthMs) return std::nullopt;
  return info;
}

std::vector<std::uint8_t> readFileBytes(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  const auto size = std::filesystem::file_size(path, error);
  // The size is checked before the buffer is allocated.
  if (error || size > kMaxMidiFileBytes) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
  return bytes;
}

// A failed read gives no bytes, which parseMidiFile refuses at the missing "MThd".
std::optional<MidiFileInfo> readMidiFile(const std::string& path) { return parseMidiFile(readFileBytes(path)); }

}  // namespace naipera::media
