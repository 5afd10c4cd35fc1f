# Runs naipera-odds with ARGS and its output on a full disk (/dev/full, which
# refuses every write, to root too) and expects exit code 1 and one line on
# stderr that says why.
execute_process(COMMAND sh -c "exec \"$0\" \"$@\" >/dev/full" ${ODDS} ${ARGS}
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "naipera-odds to a full disk: exit code ${result}, expected 1")
endif()
if(NOT err MATCHES "^naipera-odds: no se pudo escribir la salida: [^\n]+\n$")
  message(FATAL_ERROR "naipera-odds to a full disk: stderr «${err}», expected one line")
endif()
