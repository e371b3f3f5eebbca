# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that every #include goes down the layers of the project:
#   core < drawing < applet, and drawing < player < toolkit; app uses them all.
# A file may include headers of its own layer and of the layers it may use (the table below).
# applet/ holds the session every face drives; the players and the platform widgets do not see
# it. web/, the browser module, is a face beside app/: it may use core, drawing and applet, and
# nothing includes it. A suite under tests/<layer>/ may include what that layer may, the layer
# itself and tests/support/; tests/support/ may include any layer. core/, drawing/, applet/ and
# web/ include no Qt header (<Q...>, <Qt...>).
#
# Once every include between folders goes to a layer the including one may use, and those uses
# form no cycle, no folder can reach itself again through the includes of other folders.
#
# Run: cmake -DROOT=<source directory> -P scripts/check_layers.cmake
# Prints one line per offending include (file:line: the include and why) and fails if any.

if(NOT DEFINED ROOT)
    message(FATAL_ERROR "check_layers: pass -DROOT=<source directory>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(layers core drawing applet player toolkit app web)
set(no_qt_layers core drawing applet web)
# What each layer may use besides itself.
set(uses_core "")
set(uses_drawing core)
set(uses_applet core drawing)
set(uses_player core drawing)
set(uses_toolkit core drawing player)
set(uses_app core drawing applet player toolkit)
set(uses_web core drawing applet)

# Where a path (relative to ROOT) belongs: a layer name, "tests/support", "tests/<layer>",
# or empty for anything else (system and third-party headers, other folders).
function(owner_of path out)
    set(owner "")
    if(path MATCHES "^(core|drawing|applet|player|toolkit|app|web)/")
        set(owner "${CMAKE_MATCH_1}")
    elseif(path MATCHES "^tests/([^/]+)/")
        set(owner "tests/${CMAKE_MATCH_1}")
    endif()
    set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# The layers a file of `owner` may include, and whether it may include tests/support; `known`
# is FALSE for a file in no layer folder.
function(allowance owner allowed_out support_out known_out)
    set(known TRUE)
    if(owner STREQUAL "tests/support")
        set(allowed ${layers})
        set(support TRUE)
    elseif(owner MATCHES "^tests/(.+)$")
        set(layer "${CMAKE_MATCH_1}")
        set(allowed ${layer} ${uses_${layer}})
        set(support TRUE)
        list(FIND layers "${layer}" rank)
        if(rank EQUAL -1)
            set(known FALSE)
        endif()
    else()
        set(allowed ${owner} ${uses_${owner}})
        set(support FALSE)
        list(FIND layers "${owner}" rank)
        if(rank EQUAL -1)
            set(known FALSE)
        endif()
    endif()
    set(${allowed_out} ${allowed} PARENT_SCOPE)
    set(${support_out} ${support} PARENT_SCOPE)
    set(${known_out} ${known} PARENT_SCOPE)
endfunction()

set(files "")
foreach(folder IN LISTS layers ITEMS tests)
    file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    list(APPEND files ${found})
endforeach()
list(SORT files)

set(problems 0)
foreach(file IN LISTS files)
    owner_of("${file}" owner)
    allowance("${owner}" allowed may_use_support known)
    if(NOT known)
        message("${file}: lies in no layer folder (tests/support or tests/<layer>)")
        math(EXPR problems "${problems} + 1")
        continue()
    endif()
    list(FIND no_qt_layers "${owner}" no_qt)
    get_filename_component(file_dir "${ROOT}/${file}" DIRECTORY)

    # One list entry per line. Characters with a meaning in CMake's lists are replaced; no
    # include line contains them.
    file(READ "${ROOT}/${file}" text)
    string(REPLACE "\\" "/" text "${text}")
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\n" ";" text "${text}")

    set(number 0)
    foreach(line IN LISTS text)
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
            continue()
        endif()
        set(open "${CMAKE_MATCH_1}")
        set(header "${CMAKE_MATCH_2}")
        if(open STREQUAL "<")
            set(shown "<${header}>")
        else()
            set(shown "\"${header}\"")
        endif()

        set(reason "")
        if(header MATCHES "^Q" AND NOT no_qt EQUAL -1)
            set(reason "Qt header in ${owner}")
        else()
            owner_of("${header}" target)
            if(target STREQUAL "" AND open STREQUAL "\"")
                # A path relative to the including file.
                get_filename_component(resolved "${header}" ABSOLUTE BASE_DIR "${file_dir}")
                file(RELATIVE_PATH resolved "${ROOT}" "${resolved}")
                owner_of("${resolved}" target)
            endif()
            list(FIND allowed "${target}" target_allowed)
            if(target MATCHES "^tests/")
                if(NOT (target STREQUAL "tests/support" AND may_use_support))
                    set(reason "${target} is not available to ${owner}")
                endif()
            elseif(NOT target STREQUAL "" AND target_allowed EQUAL -1)
                set(reason "${owner} may not use ${target}")
            endif()
        endif()
        if(NOT reason STREQUAL "")
            message("${file}:${number}: includes ${shown}: ${reason}")
            math(EXPR problems "${problems} + 1")
        endif()
    endforeach()
endforeach()

list(LENGTH files checked)
if(problems GREATER 0)
    message(FATAL_ERROR "${problems} include(s) break the layer order (${checked} files checked)")
endif()
message(STATUS "Layer order kept by all ${checked} files")
