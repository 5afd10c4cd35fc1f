#pragma once
// Which soundfont plays the music. The game's tune is written for TimGM6mb
// and tested with it, so that file is taken by its own name wherever Debian's
// General MIDI alternative points; only without it does the alternative
// (default-GM.sf2) play, whatever soundfont the machine has chosen for it.

#include <cstdint>
#include <string>

namespace naipera::media {

// Debian's folder of soundfonts.
inline constexpr const char* kSoundfontFolder = "/usr/share/sounds/sf2";
inline constexpr const char* kOwnSoundfont = "TimGM6mb.sf2";
inline constexpr const char* kFallbackSoundfont = "default-GM.sf2";

// A soundfont past this size (TimGM6mb has 6 MB, some General MIDI sets 150)
// is loaded with its samples read on demand, so that the program's memory
// stays bounded whichever the fallback points at.
inline constexpr std::uintmax_t kLargeSoundfontBytes = 32u << 20;

// The path of the soundfont to load from `folder`: its TimGM6mb.sf2 when that
// is a regular file (a link to one counts), else its default-GM.sf2 when that
// is one, else empty (no music).
std::string chooseSoundfont(const std::string& folder = kSoundfontFolder);

}  // namespace naipera::media
