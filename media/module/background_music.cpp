/*
 * Plays one fixed MIDI file through the multimedia module, with AliasName linking the open device
 * to later stops.
 */
#include "media/module/background_music.h"

namespace naipera::media {

BackgroundMusic::BackgroundMusic(ModuleMultimedia& module, WindowHandle tableWindow,
                                 std::string programFolder)
    : module_(module), tableWindow_(tableWindow), programFolder_(std::move(programFolder)) {}

// The file sits directly in the program folder; Linux separates with '/'.
std::string BackgroundMusic::musicFile() const { return programFolder_ + "/last_ride_in.mid"; }

void BackgroundMusic::StartMusic() {
  AliasName = "BackMusic";
  module_.mmOpen(tableWindow_, AliasName, musicFile(), "MPEGVideo");
  // The two empty texts make mmPlay run from 0 to the length it asks the device for.
  module_.mmPlay(AliasName, "", "");
}

void BackgroundMusic::StopMusic() { module_.mmStop(AliasName); }

}  // namespace naipera::media
