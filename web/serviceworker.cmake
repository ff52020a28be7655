# SPDX-License-Identifier: MIT
# Writes SITE/sw.js from TEMPLATE: the list of the site's files and a
# version made of their contents.
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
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
