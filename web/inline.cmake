# SPDX-License-Identifier: MIT
# Writes OUTPUT from TEMPLATE with the styles of STYLE and the windows'
# design of LAYOUT written in (@KNB_STYLE@, @KNB_LAYOUT@).
include(${CMAKE_CURRENT_LIST_DIR}/lean.cmake)
file(READ ${STYLE} KNB_STYLE)
knb_lean(KNB_STYLE css)
file(READ ${LAYOUT} KNB_LAYOUT)
# A "</" inside the page's script would end it early; JSON may write it "<\/".
string(REPLACE "</" "<\\/" KNB_LAYOUT "${KNB_LAYOUT}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
