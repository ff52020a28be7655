# SPDX-License-Identifier: MIT
# Writes OUTPUT from TEMPLATE with the styles of STYLE and the JSON of DATA
# (a game's window design, the start page's texts) written in (@KNB_STYLE@,
# @KNB_DATA@); and, where SCRIPT names a module, its functions as a plain
# script's (@KNB_SCRIPT@), so that a page's own script runs them while the
# page is read, before anything is drawn.
include(${CMAKE_CURRENT_LIST_DIR}/lean.cmake)
file(READ ${STYLE} KNB_STYLE)
knb_lean(KNB_STYLE css)
file(READ ${DATA} KNB_DATA)
# A "</" inside the page's script would end it early; JSON may write it "<\/".
string(REPLACE "</" "<\\/" KNB_DATA "${KNB_DATA}")
if(DEFINED SCRIPT)
    file(READ ${SCRIPT} KNB_SCRIPT)
    knb_lean(KNB_SCRIPT script)
    string(REPLACE "export function " "function " KNB_SCRIPT "${KNB_SCRIPT}")
    string(REPLACE "</" "<\\/" KNB_SCRIPT "${KNB_SCRIPT}")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
