# Run by `cmake --install`: writes the launcher with the installed program's
# full path in Exec and installs it. CMAKE_INSTALL_PREFIX is the prefix of this
# installation here, and file(INSTALL) adds DESTDIR.

if(IS_ABSOLUTE "${NAIPERA_LAUNCHER_BINDIR}")
  set(program "${NAIPERA_LAUNCHER_BINDIR}/naipera")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${NAIPERA_LAUNCHER_BINDIR}/naipera")
endif()
cmake_path(NORMAL_PATH program)

# The desktop entry's quoting: a path with a blank or a shell character is
# written in double quotes, with \ " ` $ escaped by a backslash; then, as in
# every string of the file, each backslash is written twice. A percent sign is
# written twice.
set(exec "${program}")
if(exec MATCHES "[ \t\"'\\\\<>~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" NAIPERA_LAUNCHER_EXEC "${exec}")

if(IS_ABSOLUTE "${NAIPERA_LAUNCHER_DESTINATION}")
  set(destination "${NAIPERA_LAUNCHER_DESTINATION}")
else()
  set(destination "${CMAKE_INSTALL_PREFIX}/${NAIPERA_LAUNCHER_DESTINATION}")
endif()
# Written in a folder of its own for each destination, so that installations
# into different prefixes can run at the same time (the tests run several):
# with one file for all, one installation could lose the file that another
# was writing.
string(MD5 tag "$ENV{DESTDIR}${destination}")
set(launcher "${NAIPERA_LAUNCHER_OUTPUT_DIR}/${tag}/${NAIPERA_LAUNCHER_NAME}")
configure_file("${NAIPERA_LAUNCHER_TEMPLATE}" "${launcher}" @ONLY)
file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${launcher}")
