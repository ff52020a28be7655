# SPDX-License-Identifier: MIT
# Writes SITE/sw.js from TEMPLATE: the list of the site's files to keep and
# a version made of their contents. Files of SITE that are not among NAMES
# ("|" between them) are left from earlier builds, and go; those among
# UNKEPT ("|" between them) stay on the site but are not kept.
string(REPLACE "|" ";" names "${NAMES}")
string(REPLACE "|" ";" unkept "${UNKEPT}")
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
foreach(name IN LISTS files)
    list(FIND names ${name} known)
    if(known EQUAL -1 AND NOT name STREQUAL "sw.js")
        file(REMOVE ${SITE}/${name})
    endif()
endforeach()
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js ${unkept})
list(SORT files)
set(digests)
set(names)
foreach(name IN LISTS files)
    file(SHA256 ${SITE}/${name} digest)
    string(APPEND digests "${name}:${digest}\n")
    list(APPEND names "\"./${name}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 KNB_SITE_VERSION)
list(JOIN names ", " KNB_SITE_FILES)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
