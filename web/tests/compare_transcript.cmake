# Runs PROGRAM with the bytes of INPUT on standard input and fails unless
# its standard output is byte for byte EXPECTED and its exit code is 0.
# The browser tests hold the web page to the same EXPECTED, so this keeps
# that transcript the native program's own.
execute_process(COMMAND ${EMULATOR} ${PROGRAM}
                INPUT_FILE ${INPUT}
                OUTPUT_FILE ${OUTPUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED}
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${PROGRAM} wrote other bytes than ${EXPECTED}")
endif()
