# Where `cmake --install` and the Debian package put the program: the layout of
# Debian's policy for games, from GNUInstallDirs. The program goes in
# <prefix>/games and its data files (sounds, music) in
# <prefix>/share/games/naipera; the launcher, metainfo, icons and manual pages
# go where the desktop and man look for them. Each folder can be set on the
# command line (-DCMAKE_INSTALL_BINDIR=bin -DNAIPERA_INSTALL_DATADIR=share/naipera).

set(CMAKE_INSTALL_BINDIR games CACHE PATH "The program (games)")
include(GNUInstallDirs)
set(NAIPERA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/naipera CACHE PATH
    "The game's data files (share/games/naipera)")

# The installed program finds its data by this path from its own folder, so the
# tree works under any prefix.
if(IS_ABSOLUTE "${NAIPERA_INSTALL_DATADIR}")
  set(NAIPERA_FULL_DATADIR "${NAIPERA_INSTALL_DATADIR}")
else()
  set(NAIPERA_FULL_DATADIR "${CMAKE_INSTALL_PREFIX}/${NAIPERA_INSTALL_DATADIR}")
endif()
file(RELATIVE_PATH NAIPERA_DATA_FROM_PROGRAM "${CMAKE_INSTALL_FULL_BINDIR}" "${NAIPERA_FULL_DATADIR}")
