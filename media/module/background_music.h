#pragma once
// The table window's background music: one MIDI piece played once through
// the multimedia module when the table opens, switched off and on from the
// "Music de Fondo" menu entry, and stopped when the table closes. Every
// result of the module is ignored: a missing file or device means silence.

#include <string>

#include "media/module/module_multimedia.h"

namespace naipera::media {

class BackgroundMusic {
 public:
  // `programFolder`: the folder of the program's data files, without a
  // trailing slash (platform/os/folders.h).
  BackgroundMusic(ModuleMultimedia& module, WindowHandle tableWindow, std::string programFolder);

  // Opens the piece under the alias "BackMusic" and plays it from its start
  // to its end. When the alias is already open the open is refused and the
  // play restarts the piece on the open device.
  void StartMusic();
  // Stops the piece, from the menu entry or before the table window unloads.
  // The device stays open.
  void StopMusic();

  // `AliasName`: empty until StartMusic has run, then "BackMusic".
  const std::string& aliasName() const { return AliasName; }
  std::string musicFile() const;

 private:
  ModuleMultimedia& module_;
  WindowHandle tableWindow_;
  std::string programFolder_;
  std::string AliasName;
};

}  // namespace naipera::media
