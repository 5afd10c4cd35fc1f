# Programs that the build runs to write the program's files (the pictures, the
# coin sounds, the music) must run on the machine that builds. A native build
# makes them and lists them in <build>/naipera-build-tools.cmake; a cross-build
# (CMAKE_CROSSCOMPILING) builds none of them and runs those of a native build
# of the same source instead, named by NAIPERA_BUILD_TOOLS:
#   cmake -S . -B build-native && cmake --build build-native --target naipera_build_tools
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=... -DNAIPERA_BUILD_TOOLS=$PWD/build-native
set(NAIPERA_BUILD_TOOLS "" CACHE PATH "A native build of this source, whose build tools a cross-build runs")
if(CMAKE_CROSSCOMPILING)
  set(tools_file ${NAIPERA_BUILD_TOOLS}/naipera-build-tools.cmake)
  if(NOT EXISTS ${tools_file})
    message(FATAL_ERROR "A cross-build runs the build tools of a native build: build one "
      "(target naipera_build_tools) and name its folder with -DNAIPERA_BUILD_TOOLS=<folder> (${tools_file} not found)")
  endif()
  # The tools as imported programs of the same names, seen by every folder.
  include(${tools_file})
endif()
add_custom_target(naipera_build_tools)

# naipera_build_tool(name source... [LIBS library...]): one of those programs,
# kept out of the program folder. In a cross-build, the native build's.
function(naipera_build_tool name)
  if(CMAKE_CROSSCOMPILING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  add_dependencies(naipera_build_tools ${name})
endfunction()

# The list a cross-build imports, the programs that naipera_build_tools
# builds: written once every folder is read, wherever they were declared.
function(naipera_export_build_tools)
  if(NOT CMAKE_CROSSCOMPILING)
    get_target_property(names naipera_build_tools MANUALLY_ADDED_DEPENDENCIES)
    export(TARGETS ${names} FILE ${PROJECT_BINARY_DIR}/naipera-build-tools.cmake)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL naipera_export_build_tools)
