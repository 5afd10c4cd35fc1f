# The program as a desktop program: its launcher, metainfo and icons, the
# tests of an installed tree, and the Debian package that `make package` builds.

# The program's id on the desktop: the name of its launcher, its metainfo and
# its icon.
set(NAIPERA_APP_ID org.example.Naipera)
# The sizes at which naipera-make-pictures draws the icon.
set(NAIPERA_ICON_SIZES 16 32 48 64 128 256)

add_subdirectory(desktop)
# Added here rather than with the other tests: they need the install rules and
# the id above.
if(BUILD_TESTING)
  add_subdirectory(tests/install)
endif()

# CPack packs what is built and does not build the whole tree first: `make
# package` builds before it packs, and the package test packs from a build
# that ctest runs on. So the same goes for the build tree's own install target.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME naipera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Naipera developers")
set(CPACK_PACKAGE_CONTACT "The Naipera developers <naipera@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Five-card draw poker machine")
set(CPACK_PACKAGE_DESCRIPTION
    "A five-card draw poker machine for the Linux desktop, with a Spanish interface.
Bet one to five credits, deal five cards, change up to four of them and the
hand is named and paid from the pay table, from a pair of jacks up to the
royal flush. Wins play a coin sound and a coin animation, and a piece of
music plays in the background.")
# The installed tree finds its data files in <prefix>/share/naipera.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://example.org/naipera)
# Libraries from dpkg-shlibdeps; the music needs a General MIDI soundfont at
# /usr/share/sounds/sf2/default-GM.sf2, which either package provides.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont | fluid-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
