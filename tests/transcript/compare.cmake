# SPDX-License-Identifier: MIT
# Runs PROGRAM with ARGUMENTS into ACTUAL and fails unless it printed exactly
# the bytes of EXPECTED. A program built for WebAssembly runs under EMULATOR
# ("|" between its words).
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PROGRAM} ${ARGUMENTS}
                OUTPUT_FILE ${ACTUAL}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS} ended with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED} ${ACTUAL}
                RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "The transcript differs from the pinned one:\n"
                        "  diff -u ${EXPECTED} ${ACTUAL}")
endif()
