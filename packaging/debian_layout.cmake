# SPDX-License-Identifier: MIT
# Run by CPack on the staged files just before it builds a package; only the
# Debian package is changed.
#
# Debian policy keeps the programs of games in /usr/games, so the games move
# there from the GNU bin folder; they still find their data in ../share/knb.
# Like dh_strip, this also drops the .comment and .note sections that a plain
# strip leaves in the binaries.

if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

set(usr "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(games "${usr}/games")
file(MAKE_DIRECTORY "${games}")
file(CHMOD "${games}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
     WORLD_READ WORLD_EXECUTE)

foreach(game IN LISTS CPACK_KNB_GAMES)
    set(from "${usr}/${CPACK_KNB_BINDIR}/${game}")
    if(NOT EXISTS "${from}")
        message(FATAL_ERROR "debian_layout: ${from} was not installed")
    endif()
    file(RENAME "${from}" "${games}/${game}")
    execute_process(
        COMMAND "${CPACK_OBJCOPY_EXECUTABLE}" --remove-section=.comment --remove-section=.note
                "${games}/${game}"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "debian_layout: ${CPACK_OBJCOPY_EXECUTABLE} failed on ${game}")
    endif()
endforeach()

# The bin folder held nothing but the games.
file(GLOB left "${usr}/${CPACK_KNB_BINDIR}/*")
if(left)
    message(FATAL_ERROR "debian_layout: unexpected files in ${CPACK_KNB_BINDIR}: ${left}")
endif()
file(REMOVE_RECURSE "${usr}/${CPACK_KNB_BINDIR}")
