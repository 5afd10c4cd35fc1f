# naipera_add_test(name source... LIBS library... LABELS label [threads] [OWN_MAIN] [TIMEOUT seconds])
# A GoogleTest program; ctest runs each of its cases in a process of its own,
# with the label given, stopped after ctest's time limit (DART_TESTING_TIMEOUT)
# unless TIMEOUT sets another. GoogleTest's main function is linked in unless
# OWN_MAIN says that a library in LIBS brings its own (the Qt tests start their
# QApplication there).
# One case alone: bin/<name> --gtest_filter=<Suite>.<Case>.
# A program whose cases run threads of the program (the audio output's, the
# counts over every hand) takes the label threads as well: make check builds
# those programs (target naipera_thread_tests) with ThreadSanitizer and runs
# the tests labelled so.
add_custom_target(naipera_thread_tests)
# A test program's files are compiled a few at a time as one file (CMake's
# unity build): most of a test file's compile time is reading GoogleTest's and
# Qt's headers, which a batch then reads once. make check's sanitizer build
# turns it off, so that every file is still compiled on its own there and
# must name its own includes.
option(NAIPERA_UNITY_TESTS "Compile each test program's files together, a few at a time" ON)
function(naipera_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "TIMEOUT" "LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${NAIPERA_UNITY_TESTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${DART_TESTING_TIMEOUT})
  endif()
  # GoogleTest's discovery passes one label to the cases it finds (a second
  # would be read as the name of another property), so threads labels the
  # test folder instead: every test in it.
  if("threads" IN_LIST ARG_LABELS)
    add_dependencies(naipera_thread_tests ${name})
    set_property(DIRECTORY APPEND PROPERTY LABELS threads)
    list(REMOVE_ITEM ARG_LABELS threads)
  endif()
  list(LENGTH ARG_LABELS count)
  if(count GREATER 1)
    message(FATAL_ERROR "naipera_add_test(${name}): one label (besides threads), not ${ARG_LABELS}")
  endif()
  # Listed when ctest starts, in the environment the tests run in.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
endfunction()

# In an optimised build the tests' own code is built for debugging (-Og, line
# tables only): what they check is the libraries, built as the program is, and
# the test bodies, which GoogleTest's macros make large, compile in 40 % less
# processor time so (docs/performance.md). The folders of tests add these.
# None is the build type of Debian's package build.
set(NAIPERA_TEST_CODE_OPTIONS "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel,None>:-Og;-g1>")
