# A cross-build runs the build tools of a native build. A build configured as
# a cross-build on this very machine (CMAKE_SYSTEM_NAME named, so CMake takes
# it for one) with this build as NAIPERA_BUILD_TOOLS builds none of the tools
# and writes the same sounds, music and icons; without NAIPERA_BUILD_TOOLS it
# is refused at configure time, with the way to do it.
#   cmake -DSOURCE=<source> -DNATIVE=<this build> -DWORK=<folder> -DCXX=<compiler>
#         -DGENERATOR=<generator> -P cross_build_check.cmake
foreach(var SOURCE NATIVE WORK CXX GENERATOR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "cross_build_check: ${var} not given")
  endif()
endforeach()

# Qt finds its own build tools (rcc) on the build machine through QT_HOST_PATH.
set(configure ${CMAKE_COMMAND} -S ${SOURCE} -G ${GENERATOR} -DCMAKE_SYSTEM_NAME=Linux
    -DCMAKE_CXX_COMPILER=${CXX} -DQT_HOST_PATH=/usr -DBUILD_TESTING=OFF -DNAIPERA_BENCH=OFF)

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${configure} -B ${WORK}/without-tools
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "a cross-build without NAIPERA_BUILD_TOOLS was configured")
endif()
string(REGEX REPLACE "[ \n]+" " " err "${err}")
if(NOT err MATCHES "name its folder with -DNAIPERA_BUILD_TOOLS")
  message(FATAL_ERROR "a cross-build without NAIPERA_BUILD_TOOLS was refused without saying how: ${err}")
endif()

set(cross ${WORK}/cross)
execute_process(COMMAND ${configure} -B ${cross} -DNAIPERA_BUILD_TOOLS=${NATIVE}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the cross-build was not configured: ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${cross} --target naipera_sounds naipera_music naipera_icon_theme
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the cross-build's files were not written: ${out}${err}")
endif()

# Nothing was compiled: the files came from the native build's tools.
file(GLOB_RECURSE objects ${cross}/*.o)
foreach(tool assets/sounds/make_coin_sounds assets/music/make_music assets/pictures/naipera-make-pictures)
  if(EXISTS ${cross}/${tool})
    message(FATAL_ERROR "the cross-build built its own ${tool}")
  endif()
endforeach()
if(objects)
  message(FATAL_ERROR "the cross-build compiled for its files: ${objects}")
endif()
foreach(file bin/cointosspoker.wav bin/cointosspoker2.wav bin/last_ride_in.mid
             assets/pictures/generated/hicolor/48x48/naipera.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${NATIVE}/${file} ${cross}/${file} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the cross-build's ${file} differs from the native build's")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
