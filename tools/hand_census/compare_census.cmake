# Runs hand-census and compares its counts with the published ones; the
# timing line is left out of the comparison.
execute_process(COMMAND ${CENSUS} OUTPUT_VARIABLE output RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "hand-census failed: ${result}\n${output}")
endif()
string(REGEX REPLACE "seconds [^\n]*\n" "" counts "${output}")
file(READ ${EXPECTED} expected)
if(NOT counts STREQUAL expected)
  message(FATAL_ERROR "hand-census counts differ.\nGot:\n${output}\nExpected:\n${expected}")
endif()
message(STATUS "${output}")
