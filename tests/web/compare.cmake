# SPDX-License-Identifier: MIT
# Runs the desktop build's NATIVE program and the web build's WASM program
# (under EMULATOR, "|" between its words) with the same ARGUMENTS, and fails
# unless both end well and print exactly the same bytes.
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${NATIVE} ${ARGUMENTS}
                OUTPUT_VARIABLE native_output
                RESULT_VARIABLE native_status)
if(NOT native_status EQUAL 0)
    message(FATAL_ERROR "${NATIVE} ${ARGUMENTS} ended with ${native_status}")
endif()
execute_process(COMMAND ${emulator} ${WASM} ${ARGUMENTS}
                OUTPUT_VARIABLE wasm_output
                RESULT_VARIABLE wasm_status)
if(NOT wasm_status EQUAL 0)
    message(FATAL_ERROR "${emulator} ${WASM} ${ARGUMENTS} ended with ${wasm_status}")
endif()
if(native_output STREQUAL "")
    message(FATAL_ERROR "${NATIVE} ${ARGUMENTS} printed nothing")
endif()
if(NOT native_output STREQUAL wasm_output)
    message(FATAL_ERROR "The builds differ.\nDesktop:\n${native_output}\nWebAssembly:\n${wasm_output}")
endif()
message(STATUS "Both builds print:\n${native_output}")
