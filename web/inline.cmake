# SPDX-License-Identifier: MIT
# Writes OUTPUT from TEMPLATE with the styles of STYLE and the JSON of DATA
# (a game's window design, the start page's texts) written in (@KNB_STYLE@,
# @KNB_DATA@).
include(${CMAKE_CURRENT_LIST_DIR}/lean.cmake)
file(READ ${STYLE} KNB_STYLE)
knb_lean(KNB_STYLE css)
file(READ ${DATA} KNB_DATA)
# A "</" inside the page's script would end it early; JSON may write it "<\/".
string(REPLACE "</" "<\\/" KNB_DATA "${KNB_DATA}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
