// Writes the background music, "last_ride_in.mid", into the given folder: an
// original tune in A minor for harmonica, fiddle, steel guitar, bass, strings
// and drums, about 80 seconds long. Standard MIDI File, format 1: a tempo
// track and one track per instrument.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The file's header carries this number too, so derived lengths keep their real time if it
// changes; the trims in plain ticks (12, 20, 30, 40) would not scale.
constexpr int kTicksPerQuarter = 480;
constexpr int kEighth = kTicksPerQuarter / 2;
constexpr int kBar = 8 * kEighth;  // 4/4

// ---- the score ------------------------------------------------------------

// Chords, one per bar.
const char* const kIntroChords = "Am Am F E";
// Bars and section starts come from the chord lists alone, so a tune needs as many bars as its
// section has chords: eight here.
const char* const kVerseChords = "Am F C G Am F E E";
const char* const kVerseEndChords = "Am F C G Am F E Am";
const char* const kBridgeChords = "Dm G C F Dm E Am E";
const char* const kOutroChords = "Am F E Am";

// Melodies: note and length in eighths ("R" rests), "|" between bars.
const char* const kVerseTune =
    "E5:3 D5:1 C5:2 B4:1 A4:1 | C5:3 A4:1 F4:2 G4:1 A4:1 | G4:2 E4:1 G4:1 C5:3 D5:1 | D5:2 B4:2 G4:3 R:1 |"
    "E5:2 A5:2 G5:1 E5:1 C5:2 | F5:3 E5:1 D5:2 C5:2 | B4:3 C5:1 B4:2 G#4:2 | E4:6 R:2";
const char* const kVerseEndTune =
    "E5:3 D5:1 C5:2 B4:1 A4:1 | C5:3 A4:1 F4:2 G4:1 A4:1 | G4:2 E4:1 G4:1 C5:3 D5:1 | D5:2 B4:2 G4:3 R:1 |"
    "E5:2 A5:2 G5:1 E5:1 C5:2 | F5:3 E5:1 D5:2 C5:2 | B4:2 D5:2 C5:2 B4:2 | A4:6 R:2";
const char* const kBridgeTune =
    "F5:2 E5:1 D5:1 A4:4 | G4:1 A4:1 B4:2 D5:4 | E5:2 D5:1 C5:1 G4:2 C5:2 | A4:6 R:2 |"
    "D5:2 F5:2 A5:3 G5:1 | G#5:2 F5:1 E5:1 D5:2 B4:2 | C5:2 E5:2 A5:2 G5:1 E5:1 | E5:4 D5:2 B4:2";
const char* const kOutroTune = "A5:3 G5:1 E5:2 C5:2 | D5:3 C5:1 A4:4 | B4:2 G#4:2 B4:2 D5:2 | A4:8";
// The fiddle's long notes under the last verse: a third or so under the tune.
const char* const kVerseEndHarmony =
    "C5:8 | A4:8 | E4:8 | B4:8 | C5:8 | A4:8 | G#4:4 B4:4 | E4:8";

// Channels count from 0 as in the status byte, so 9 is General MIDI's drum channel, where the note
// number picks a drum and not a pitch.
enum Channel { kMelody = 0, kGuitar = 1, kBass = 2, kFiddle = 3, kStrings = 4, kDrums = 9 };
enum Program { kHarmonica = 22, kSteelGuitar = 25, kAcousticBass = 32, kViolin = 40, kStringEnsemble = 48 };
enum Drum { kKick = 36, kSideStick = 37, kSnare = 38, kClosedHat = 42, kLowTom = 45, kOpenHat = 46, kMidTom = 47,
            kHighTom = 50, kCrash = 49 };

// ---- notes and chords -------------------------------------------------------

int noteNumber(const std::string& name) {
  static const std::map<char, int> kSteps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  if (name.size() < 2 || !kSteps.count(name[0])) throw std::runtime_error("bad note " + name);
  int semitone = kSteps.at(name[0]);
  std::size_t i = 1;
  if (name[i] == '#') ++semitone, ++i;
  else if (name[i] == 'b') --semitone, ++i;
  // Octave -1 starts at 0, so A4 is 12 * (4 + 1) + 9 = 69 and G#4 is 68. An octave that is no
  // number makes std::stoi throw.
  return 12 * (std::stoi(name.substr(i)) + 1) + semitone;
}

struct Chord {
  int root = 0;  // pitch class
  bool minor = false;
};

std::vector<Chord> parseChords(const std::string& text) {
  std::vector<Chord> chords;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    Chord chord;
    // Only the first letter gives the root, so a sharp or flat root is not read. The added octave
    // makes it a note noteNumber accepts: "Am" becomes A0 = 21, and 21 % 12 = 9.
    chord.root = noteNumber(word.substr(0, 1) + "0") % 12;
    chord.minor = word.size() > 1 && word[1] == 'm';
    chords.push_back(chord);
  }
  return chords;
}

// The chord's tones from `low` upwards (root, third, fifth, repeating).
std::vector<int> chordTones(const Chord& chord, int low, int count) {
  const int third = chord.minor ? 3 : 4;
  std::vector<int> tones;
  for (int pitch = low; static_cast<int>(tones.size()) < count; ++pitch) {
    // Adding 12 before the second % keeps the step in 0..11 even for a negative difference. The
    // lowest tone is whichever comes first from `low`, not always the root: A minor from 52 gives
    // 52, 57, 60, 64.
    const int step = ((pitch - chord.root) % 12 + 12) % 12;
    if (step == 0 || step == third || step == 7) tones.push_back(pitch);
  }
  return tones;
}

// ---- events and tracks ------------------------------------------------------

struct Event {
  int tick = 0;
  int order = 0;  // at one tick: meta first, then note-offs, then the rest
  std::vector<std::uint8_t> bytes;
};

// Collects events in any order; chunk() sorts them and turns their absolute ticks into the
// distances a MIDI track stores.
class Track {
 public:
  explicit Track(std::string name) { meta(0, 0x03, name); }

  void meta(int tick, std::uint8_t type, const std::string& data) {
    // The length is written as a single byte, so data must stay under 128 bytes; longer text would
    // need a variable-length number.
    std::vector<std::uint8_t> bytes{0xFF, type, static_cast<std::uint8_t>(data.size())};
    bytes.insert(bytes.end(), data.begin(), data.end());
    events_.push_back({tick, 0, bytes});
  }
  void tempo(int tick, int bpm) {
    // Microseconds per quarter note, high byte first: 120 bpm gives 500000, stored as 07 A1 20.
    const int micros = 60000000 / bpm;
    events_.push_back({tick, 0, {0xFF, 0x51, 0x03, std::uint8_t(micros >> 16), std::uint8_t(micros >> 8),
                                 std::uint8_t(micros)}});
  }
  void timeSignature(int tick) { events_.push_back({tick, 0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}}); }
  void program(int channel, int number) {
    events_.push_back({0, 2, {std::uint8_t(0xC0 | channel), std::uint8_t(number)}});
  }
  void controller(int tick, int channel, int number, int value) {
    events_.push_back({tick, 2, {std::uint8_t(0xB0 | channel), std::uint8_t(number), std::uint8_t(value)}});
  }
  // The note-off sorts before a note-on of the same tick, so a pitch struck again just as it ends
  // still sounds. The length must be above 0, or the off would come before its own on and the note
  // would hang.
  void note(int tick, int length, int channel, int pitch, int velocity) {
    events_.push_back({tick, 3, {std::uint8_t(0x90 | channel), std::uint8_t(pitch), std::uint8_t(velocity)}});
    events_.push_back({tick + length, 1, {std::uint8_t(0x80 | channel), std::uint8_t(pitch), 0}});
  }

  std::string chunk(int endTick) {
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string data;
    int last = 0;
    auto delta = [&](int tick) {
      writeVariableLength(data, static_cast<std::uint32_t>(tick - last));
      last = tick;
    };
    for (const Event& e : events_) {
      delta(e.tick);
      data.append(e.bytes.begin(), e.bytes.end());
    }
    // Pads a short track up to endTick; max keeps the distance from going negative when an event
    // lies beyond it, as the guitar's last string does by 18 ticks.
    delta(std::max(endTick, last));
    // The explicit size keeps the final zero byte, at which a plain C string would end.
    data += std::string("\xFF\x2F\x00", 3);
    std::string out = "MTrk";
    putBigEndian(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
  }

  static void putBigEndian(std::string& out, std::uint32_t value, int size) {
    for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }

 private:
  static void writeVariableLength(std::string& out, std::uint32_t value) {
    // Seven bits a group, lowest first, then written in reverse with the top bit set on each byte
    // but the last: 1920 splits into 0 and 15 and becomes 8F 00. Five groups are enough for 32
    // bits.
    std::uint8_t groups[5];
    int n = 0;
    do {
      groups[n++] = value & 0x7F;
      value >>= 7;
    } while (value != 0);
    while (n > 1) out.push_back(static_cast<char>(groups[--n] | 0x80));
    out.push_back(static_cast<char>(groups[0]));
  }

  std::vector<Event> events_;
};

// Writes a melody from `startBar`; returns the number of bars it took.
int playTune(Track& track, int channel, int startBar, const std::string& tune, int octaveShift = 0,
             int baseVelocity = 90) {
  std::istringstream bars(tune);
  std::string bar;
  int barIndex = 0;
  while (std::getline(bars, bar, '|')) {
    std::istringstream notes(bar);
    std::string token;
    int eighths = 0;
    while (notes >> token) {
      const auto colon = token.find(':');
      const std::string name = token.substr(0, colon);
      const int length = std::stoi(token.substr(colon + 1));
      if (name != "R") {
        // With startBar 4, E5:3 starts at 4 * 1920 = 7680 and lasts 3 * 240 - 20 = 700 ticks,
        // leaving a gap of 20 before the next note at 8400. Notes on beats 1 and 3 are 8 louder.
        const int tick = (startBar + barIndex) * kBar + eighths * kEighth;
        const int velocity = baseVelocity + (eighths % 4 == 0 ? 8 : 0);
        track.note(tick, length * kEighth - 20, channel, noteNumber(name) + 12 * octaveShift, velocity);
      }
      eighths += length;
    }
    // Each bar starts at a tick fixed by its index, so a longer one would run into the next. No
    // note can be held over a bar line.
    if (eighths != 8) throw std::runtime_error("bar " + std::to_string(barIndex + 1) + " of a tune is not 4/4: " + bar);
    ++barIndex;
  }
  return barIndex;
}

// Strummed chords: down on 1 and 3, up on the "and" of 2 and 4.
void strum(Track& track, int bar, const Chord& chord, bool lastBar) {
  const std::vector<int> tones = chordTones(chord, 52, 4);  // from E3
  // Lies in 40..51, below the tones from 52 up: A gives 40 + 5 = 45, so A minor is strummed 45,
  // 52, 57, 60, 64.
  const int root = 40 + ((chord.root - 40) % 12 + 12) % 12;  // E2..D#3
  struct Stroke { int eighth; int length; bool down; int velocity; };
  const std::vector<Stroke> strokes = lastBar ? std::vector<Stroke>{{0, 8, true, 84}}
                                              : std::vector<Stroke>{{0, 2, true, 80}, {3, 1, false, 58},
                                                                    {4, 2, true, 74}, {7, 1, false, 56}};
  for (const Stroke& s : strokes) {
    std::vector<int> strings{root};
    strings.insert(strings.end(), tones.begin(), tones.end());
    if (!s.down) std::reverse(strings.begin(), strings.end());
    for (std::size_t i = 0; i < strings.size(); ++i) {
      // Strings follow 12 ticks apart, each 2 softer, so the fifth starts 48 ticks after the
      // first.
      const int tick = bar * kBar + s.eighth * kEighth + static_cast<int>(i) * 12;
      track.note(tick, s.length * kEighth - 30, kGuitar, strings[i], s.velocity - static_cast<int>(i) * 2);
    }
  }
}

// Bass: root, root, fifth, and a note leading to the next chord.
void bassLine(Track& track, int bar, const Chord& chord, const Chord& next, bool lastBar) {
  const int root = 33 + ((chord.root - 33) % 12 + 12) % 12;  // A1..G#2
  if (lastBar) {
    track.note(bar * kBar, kBar - 40, kBass, root, 96);
    return;
  }
  const int nextRoot = 33 + ((next.root - 33) % 12 + 12) % 12;
  // Leads in from a semitone below a higher root or two semitones above a lower one: A to F (33 to
  // 41) plays 40, F to C (41 to 36) plays 38. When the root stays, its octave is played instead.
  const int approach = nextRoot > root ? nextRoot - 1 : nextRoot + 2;
  const int start = bar * kBar;
  track.note(start, 3 * kEighth - 30, kBass, root, 100);
  track.note(start + 3 * kEighth, kEighth - 30, kBass, root, 80);
  track.note(start + 4 * kEighth, 2 * kEighth - 30, kBass, root + 7, 92);
  track.note(start + 6 * kEighth, 2 * kEighth - 30, kBass, next.root == chord.root ? root + 12 : approach, 84);
}

void pad(Track& track, int bar, const Chord& chord) {
  for (int pitch : chordTones(chord, 57, 3)) track.note(bar * kBar, kBar - 20, kStrings, pitch, 52);
}

enum class Groove { Light, Verse, Bridge, Fill, End };

void drums(Track& track, int bar, Groove groove) {
  const int start = bar * kBar;
  auto hit = [&](int eighth, int drum, int velocity) { track.note(start + eighth * kEighth, kEighth / 2, kDrums, drum, velocity); };
  if (groove == Groove::End) {
    hit(0, kCrash, 110);
    hit(0, kKick, 110);
    return;
  }
  for (int e = 0; e < 8; ++e) hit(e, e == 7 && groove == Groove::Bridge ? kOpenHat : kClosedHat, e % 2 ? 56 : 72);
  hit(0, kKick, 104);
  if (groove == Groove::Light) return;
  hit(4, kKick, 96);
  hit(5, kKick, 70);
  const int backbeat = groove == Groove::Bridge ? kSnare : kSideStick;
  hit(2, backbeat, 92);
  // The fill swaps the second backbeat for toms falling from high to low and a snare on the last
  // eighth, over the same kicks.
  if (groove == Groove::Fill) {
    hit(4, kHighTom, 96);
    hit(5, kMidTom, 100);
    hit(6, kLowTom, 104);
    hit(7, kSnare, 110);
  } else {
    hit(6, backbeat, 92);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  // The whole file is built in memory first, so a bad note or an uneven bar throws before the
  // output is opened.
  try {
    struct Section { const char* chords; Groove groove; };
    const std::vector<Section> sections{{kIntroChords, Groove::Light}, {kVerseChords, Groove::Verse},
                                        {kVerseEndChords, Groove::Verse}, {kBridgeChords, Groove::Bridge},
                                        {kVerseEndChords, Groove::Verse}, {kOutroChords, Groove::Verse}};
    std::vector<Chord> chords;
    std::vector<int> sectionStarts;
    for (const Section& s : sections) {
      // Taken before the section's chords are added, so it is the index of its first bar: 0, 4,
      // 12, 20, 28, 36, with 40 bars in all.
      sectionStarts.push_back(static_cast<int>(chords.size()));
      for (const Chord& c : parseChords(s.chords)) chords.push_back(c);
    }
    const int bars = static_cast<int>(chords.size());

    Track conductor("Last Ride In");
    conductor.timeSignature(0);
    conductor.tempo(0, 120);
    conductor.tempo((bars - 2) * kBar, 108);  // the last two bars slow down
    conductor.tempo((bars - 1) * kBar, 92);

    Track melody("Harmonica");
    melody.program(kMelody, kHarmonica);
    melody.controller(0, kMelody, 91, 40);  // some reverb
    int bar = sectionStarts[1];
    bar += playTune(melody, kMelody, bar, kVerseTune);
    bar += playTune(melody, kMelody, bar, kVerseEndTune);
    bar += 8;  // the fiddle takes the bridge
    bar += playTune(melody, kMelody, bar, kVerseEndTune);
    playTune(melody, kMelody, bar, kOutroTune);

    Track fiddle("Fiddle");
    fiddle.program(kFiddle, kViolin);
    fiddle.controller(0, kFiddle, 91, 50);
    playTune(fiddle, kFiddle, sectionStarts[3], kBridgeTune, 0, 92);
    playTune(fiddle, kFiddle, sectionStarts[4], kVerseEndHarmony, 0, 60);

    Track guitar("Steel guitar");
    guitar.program(kGuitar, kSteelGuitar);
    Track bass("Bass");
    bass.program(kBass, kAcousticBass);
    Track strings("Strings");
    strings.program(kStrings, kStringEnsemble);
    Track kit("Drums");
    for (int b = 0; b < bars; ++b) {
      const bool last = b == bars - 1;
      strum(guitar, b, chords[b], last);
      bassLine(bass, b, chords[b], chords[std::min(b + 1, bars - 1)], last);
      if (b >= sectionStarts[3]) pad(strings, b, chords[b]);
      // The first start beyond b, less one, is the section b lies in: for bar 12 that is 20 at
      // index 3, so section 2.
      const auto section = static_cast<std::size_t>(std::upper_bound(sectionStarts.begin(), sectionStarts.end(), b) -
                                                    sectionStarts.begin() - 1);
      const bool sectionEnd = section + 1 < sections.size() && b == sectionStarts[section + 1] - 1;
      Groove groove = sections[section].groove;
      // Fills fall on bars 11, 19, 27 and 35, counted from 0; the intro runs into the verse
      // without one.
      if (last) groove = Groove::End;
      else if (sectionEnd && section > 0) groove = Groove::Fill;
      drums(kit, b, groove);
      if (b == sectionStarts[section] && section > 0 && !last) kit.note(b * kBar, kEighth, kDrums, kCrash, 100);
    }

    const int end = bars * kBar;
    // The conductor goes first, because a format 1 file keeps its tempo map in the first track.
    std::vector<Track*> tracks{&conductor, &melody, &fiddle, &guitar, &bass, &strings, &kit};
    std::string file = "MThd";
    Track::putBigEndian(file, 6, 4);
    Track::putBigEndian(file, 1, 2);  // format 1
    Track::putBigEndian(file, static_cast<std::uint32_t>(tracks.size()), 2);
    Track::putBigEndian(file, kTicksPerQuarter, 2);
    for (Track* t : tracks) file += t->chunk(end);

    const std::string path = std::string(argv[1]) + "/last_ride_in.mid";
    // The folder must exist already, since a stream creates none; a failed open leaves it in error
    // for the test below.
    std::ofstream out(path, std::ios::binary);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_music: %s\n", e.what());
    return 1;
  }
  return 0;
}
