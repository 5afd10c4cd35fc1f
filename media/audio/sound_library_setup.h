#pragma once
// The process-wide settings of the sound libraries, made once, and the lock
// that keeps SDL's table of hints whole.
//
// SDL's hints are one list for the whole process, read without a lock by
// every SDL call that consults one (decoding a wave file, starting a device's
// thread) and changed by SDL_SetHint. The program changes a hint only while
// it holds soundLibraryHintsLock(), and decodes wave files while it holds it
// too; the audio thread changes one only while no device of its own is open.

#include <mutex>

namespace naipera::media {

std::mutex& soundLibraryHintsLock();

// Sets the hints the program always wants (no signal handlers of SDL's,
// strict wave files) and silences the messages that ALSA prints on standard
// error when it finds no sound card (the program keeps no log, and a machine
// without sound is no error). Cheap after the first call; call it before any
// other call into SDL's audio.
void setUpSoundLibrariesOnce();

// SDL's event subsystem, brought up once for the process and kept: bringing
// it up and down changes SDL's hints, which the user-interface thread may be
// reading. Holding it keeps SDL's audio from doing so at every opening.
void keepSdlEventsUp();

}  // namespace naipera::media
