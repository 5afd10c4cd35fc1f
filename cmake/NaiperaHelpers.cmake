# naipera_add_test(NAME src... LIBS lib... LABELS label... [TIMEOUT seconds] [OWN_MAIN]):
# a GoogleTest program whose cases ctest runs one by one, each stopped after
# TIMEOUT seconds (60 unless told); OWN_MAIN when a library in LIBS brings
# the main function instead of GoogleTest's. A test program without sources is a
# mistake in the build, not a folder to skip.
set(NAIPERA_TEST_TIMEOUT 60)
if(NAIPERA_SANITIZE OR NAIPERA_TSAN)
  set(NAIPERA_TEST_TIMEOUT 180)  # the sanitizers slow the code down several times
endif()

# naipera_combine_sources(target...): the targets are built as a few combined
# sources (CMake's unity build), so that their headers (Qt's, GoogleTest's) are
# parsed once a batch instead of once a file; it takes a good part off every
# build. Sources combined so must keep the names of their file-local helpers apart.
function(naipera_combine_sources)
  set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON)
endfunction()

function(naipera_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "TIMEOUT" "LIBS;LABELS" ${ARGN})
  if(NOT ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "naipera_add_test(${name}): no source files")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${NAIPERA_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  naipera_combine_sources(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
endfunction()
