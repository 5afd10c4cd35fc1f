# naipera_add_test(name source... LIBS library... LABELS label... [OWN_MAIN] [TIMEOUT seconds])
# A GoogleTest program with the labels given, stopped after ctest's time limit
# (DART_TESTING_TIMEOUT) unless TIMEOUT sets another. GoogleTest's main
# function is linked in unless OWN_MAIN says that a library in LIBS brings its
# own (the Qt tests start their QApplication there).
# The plain build runs each case in a process of its own, which finds a case
# that passes only after another has run; the sanitizer builds run each program
# whole, which finds the opposite and is cheaper there (docs/performance.md).
# One case alone: bin/<name> --gtest_filter=<suite>.<case>.
function(naipera_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "TIMEOUT" "LIBS;LABELS" ${ARGN})
  if("HEADERS" IN_LIST ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "naipera_add_test(${name}): the test headers are no longer shared; drop HEADERS and its value")
  endif()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${DART_TESTING_TIMEOUT})
  endif()
  if(NAIPERA_SANITIZE OR NAIPERA_TSAN)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
  else()
    # Listed when ctest starts, in the environment the tests run in.
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()
