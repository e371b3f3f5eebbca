# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the site's service worker from its template: the list of the site's files and the
# build's version, "quirinel-", the program's version and the first 16 hex digits of a SHA-256
# over every file's name and content, so that any changed file gives a new cache.
#   cmake -DSITE=<site folder> -DTEMPLATE=<sw.js.in> -DFILES=<name,name,...> -DVERSION=<x.y.z>
#         -P service_worker.cmake
foreach(var SITE TEMPLATE FILES VERSION)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "service_worker.cmake: ${var} not given")
    endif()
endforeach()
string(REPLACE "," ";" names "${FILES}")
list(SORT names)
set(digest "")
set(json "")
foreach(name IN LISTS names)
    if(NOT EXISTS "${SITE}/${name}")
        message(FATAL_ERROR "service_worker.cmake: ${SITE}/${name} missing")
    endif()
    file(SHA256 "${SITE}/${name}" sum)
    string(APPEND digest "${name} ${sum}\n")
    if(json)
        string(APPEND json ", ")
    endif()
    string(APPEND json "\"${name}\"")
endforeach()
string(SHA256 sum "${digest}")
string(SUBSTRING "${sum}" 0 16 sum)
set(QUIRINEL_SITE_VERSION "quirinel-${VERSION}-${sum}")
set(QUIRINEL_SITE_FILES "[${json}]")
configure_file("${TEMPLATE}" "${SITE}/sw.js.new" @ONLY)
# Served without its comment lines, as the page's scripts are.
file(READ "${SITE}/sw.js.new" text)
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "\n${text}")
string(SUBSTRING "${text}" 1 -1 text)
file(WRITE "${SITE}/sw.js.new" "${text}")
file(RENAME "${SITE}/sw.js.new" "${SITE}/sw.js")
