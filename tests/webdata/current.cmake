# SPDX-License-Identifier: MIT
# Makes the web data from DATA into OUTPUT with PROGRAM and fails unless it
# is, file for file and byte for byte, DATA/web.
file(REMOVE_RECURSE ${OUTPUT})
execute_process(COMMAND ${PROGRAM} ${DATA} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
file(GLOB made RELATIVE ${OUTPUT} ${OUTPUT}/*)
file(GLOB kept RELATIVE ${DATA}/web ${DATA}/web/*)
list(SORT made)
list(SORT kept)
if(NOT made STREQUAL kept)
    message(FATAL_ERROR "data/web holds ${kept}; the tool makes ${made}: run the target regen_web_data")
endif()
foreach(name IN LISTS made)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${DATA}/web/${name}
                    RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "data/web/${name} is not what the tool makes today: run the target regen_web_data")
    endif()
endforeach()
