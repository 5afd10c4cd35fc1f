# Runs naipera-odds with ARGS and expects exit code 2, a message on stderr
# and nothing on stdout.
execute_process(COMMAND ${ODDS} ${ARGS} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 2)
  message(FATAL_ERROR "naipera-odds ${ARGS}: exit code ${result}, expected 2")
endif()
if(err STREQUAL "" OR NOT out STREQUAL "")
  message(FATAL_ERROR "naipera-odds ${ARGS}: stdout «${out}», stderr «${err}»")
endif()
