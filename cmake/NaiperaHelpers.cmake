# naipera_add_test(NAME src... LIBS lib... LABELS label... [TIMEOUT seconds] [OWN_MAIN]
#                  [HEADERS qt|own]):
# a GoogleTest program whose cases ctest runs one by one, each stopped after
# TIMEOUT seconds (60 unless told; under the sanitizers the whole program is one
# test, with 180 unless told); OWN_MAIN when a library in LIBS brings
# the main function instead of GoogleTest's. It shares the standard
# precompiled test headers (tests/CMakeLists.txt), or Qt's with HEADERS qt; a
# program built with macros of its own (a library's build flags define them)
# parses its headers itself, with HEADERS own.
# A test program without sources is a mistake in the build, not a folder to skip.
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

# naipera_optimise_under_sanitizers(target...): under the sanitizers these
# targets are built at -O1, the level the sanitizers recommend. The core's odds
# and census go through every hand of the deck, and unoptimised they took most
# of the sanitizer tests' time; -O1 runs them four times faster and keeps every
# check.
# The programs that run those counts need it too: the small functions of the
# core's headers that the counts call millions of times are linked from the
# program's own copies.
function(naipera_optimise_under_sanitizers)
  if(NAIPERA_SANITIZE OR NAIPERA_TSAN)
    foreach(target ${ARGN})
      target_compile_options(${target} PRIVATE -O1)
    endforeach()
  endif()
endfunction()

# The empty source of the targets that only build shared precompiled headers:
# a target needs one.
set(NAIPERA_HEADERS_SOURCE ${CMAKE_CURRENT_LIST_DIR}/precompiled_headers.cpp)

# naipera_compile_with_widgets_macros(target): shared Qt headers are compiled
# with Qt Widgets' macros and folders, and a compiler takes them only where
# those are the same (GCC passes over them, clang refuses them); so a target
# that takes them and uses Qt GUI alone (the pictures) is compiled with them
# too, without linking Widgets.
function(naipera_compile_with_widgets_macros target)
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_COMPILE_DEFINITIONS>)
  target_include_directories(${target} SYSTEM PRIVATE $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
endfunction()

# naipera_share_test_headers(target kind): the test program takes the shared
# precompiled test headers of that kind (standard or qt).
function(naipera_share_test_headers target kind)
  target_precompile_headers(${target} REUSE_FROM naipera_${kind}_test_headers)
  if(kind STREQUAL "qt")
    naipera_compile_with_widgets_macros(${target})
  endif()
endfunction()

# In an optimised build the test programs' own code is built for debugging
# (-Og, line tables only): what they check is the libraries, which are built as
# the program is, and optimising the test bodies took most of the build's time.
# None is the build type of Debian's package build. The test folders add these
# options; the shared test headers must be built with them too.
set(NAIPERA_TEST_CODE_OPTIONS "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel,None>:-Og;-g1>")

function(naipera_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "TIMEOUT;HEADERS" "LIBS;LABELS" ${ARGN})
  if(NOT ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "naipera_add_test(${name}): no source files")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT ${NAIPERA_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  naipera_combine_sources(${name})
  if(NOT ARG_HEADERS)
    set(ARG_HEADERS standard)
  endif()
  if(NOT ARG_HEADERS STREQUAL "own")
    naipera_share_test_headers(${name} ${ARG_HEADERS})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  if(NAIPERA_SANITIZE OR NAIPERA_TSAN)
    # Under the sanitizers the program runs as one test, all its cases in one
    # process: a sanitized process started for each of some 300 cases took
    # more than half of those tests' time, and listing the cases at build time
    # a tenth of the build's. The plain build runs the cases one by one.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
  else()
    # The cases are listed when ctest starts (and again only for a program
    # built since): listing them after each link cost a CMake run a program.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
                         PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
  endif()
endfunction()

# naipera_share_qt_headers(target...): Qt's headers are compiled once and
# shared by the program's Qt code (the backend, the program, the pictures, the
# developer tools). Called first from platform/qt, whose folder then holds the
# headers' target.
function(naipera_share_qt_headers)
  if(NOT TARGET naipera_qt_headers)
    add_library(naipera_qt_headers OBJECT ${NAIPERA_HEADERS_SOURCE})
    target_link_libraries(naipera_qt_headers PRIVATE Qt6::Widgets)
    target_precompile_headers(naipera_qt_headers PRIVATE
      <QApplication> <QImage> <QMainWindow> <QMenu> <QMenuBar> <QMessageBox> <QPainter>
      <QPainterPath> <QString> <QTimer> <QWidget>)
  endif()
  foreach(target ${ARGN})
    target_precompile_headers(${target} REUSE_FROM naipera_qt_headers)
    naipera_compile_with_widgets_macros(${target})
  endforeach()
endfunction()
