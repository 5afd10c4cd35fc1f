#pragma once
// The folders the program reads its data from and keeps its own files in.

#include <string>

namespace naipera::platform::os {

// The music file whose presence marks a folder as the program's data folder.
inline constexpr const char* kProgramDataMarker = "last_ride_in.mid";

// The folder of the program's data files, without a trailing slash: the
// folder of the running executable (from /proc/self/exe) when the music file
// is there, as in a build tree; else the installed data folder found from the
// executable's folder by dataFolderFromProgram() when it is there, as in an
// installed tree; else the executable's folder.
std::string programFolder();

// The installed data folder as a relative path from the installed program's
// folder, as the build's install layout sets it: "../share/games/naipera" for
// /usr/games/naipera and /usr/share/games/naipera.
std::string dataFolderFromProgram();

// The same choice for a given executable folder.
std::string programFolderFor(const std::string& executableFolder);

// The folder of the running executable; empty when it cannot be read.
std::string executableFolder();

// Stand-in for the system folder that held the old driver list: a folder of
// the program for this user, $XDG_CONFIG_HOME/naipera when that variable
// holds an absolute path, else $HOME/.config/naipera; empty when HOME is
// unset or relative too, rather than a folder relative to wherever the
// program was started. It is not created here.
std::string windowsFolder();

}  // namespace naipera::platform::os
