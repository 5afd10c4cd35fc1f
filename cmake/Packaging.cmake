# The program as a desktop program: its launcher, metainfo, icons and manual
# pages. The package itself is built from debian/ by `make package`; the tests
# of an installed tree and of the package are in tests/install/.

# The sizes at which naipera-make-pictures draws the icon.
set(NAIPERA_ICON_SIZES 16 32 48 64 128 256)

add_subdirectory(desktop)
add_subdirectory(docs/man)

# `cmake --install` copies what is built and does not build the whole tree
# first, so that the tests of an installed tree do not start a build.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
