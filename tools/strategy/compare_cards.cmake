# Derives the strategy cards into DERIVED and holds them to COMMITTED.
execute_process(COMMAND ${DERIVE} ${DERIVED} RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "naipera-derive-strategy: exit code ${result}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${DERIVED} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${COMMITTED} is not what naipera-derive-strategy derives now (${DERIVED}); "
                      "write it again with naipera-derive-strategy core/strategy_card_data.cpp\n${err}")
endif()
message(STATUS "${err}")
