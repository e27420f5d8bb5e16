# Runs PROGRAM -t with the bytes of INPUT on standard input and fails unless
# its standard output is byte for byte EXPECTED and its exit code is
# EXPECTED_EXIT. The table page's browser test holds the page's download to
# the same EXPECTED, so this keeps that file the native program's own.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} -t
                INPUT_FILE ${INPUT}
                OUTPUT_FILE ${OUTPUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL EXPECTED_EXIT)
  message(FATAL_ERROR "${PROGRAM} -t ended with ${status}, not ${EXPECTED_EXIT}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED}
                RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${PROGRAM} -t wrote other bytes than ${EXPECTED}")
endif()
