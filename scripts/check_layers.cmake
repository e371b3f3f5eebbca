# Checks that every #include goes down the layers of the project, lowest first:
#   core < drawing < player < toolkit < app
# A file may include headers of its own layer and of the layers below it. web/, the browser
# module, stands beside player/: it may use core and drawing, and nothing includes it. A suite under
# tests/<layer>/ may include that layer, the layers below it and tests/support/; tests/support/
# may include any layer. core/, drawing/ and web/ include no Qt header (<Q...>, <Qt...>).
#
# Once every include between folders goes strictly down, no folder can reach itself again
# through the includes of other folders: a cycle would need at least one include that goes up.
# So this check also rules out cycles between folders; within a folder the compiler's include
# guards are the only rule.
#
# Run: cmake -DROOT=<source directory> -P scripts/check_layers.cmake
# Prints one line per offending include (file:line: the include and why) and fails if any.

if(NOT DEFINED ROOT)
    message(FATAL_ERROR "check_layers: pass -DROOT=<source directory>")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(layers core drawing player toolkit app)
set(no_qt_layers core drawing web)
# A side layer: the layer below which it stands.
set(web_base drawing)

# Where a path (relative to ROOT) belongs: a layer name, "tests/support", "tests/<layer>",
# or empty for anything else (system and third-party headers, other folders).
function(owner_of path out)
    set(owner "")
    if(path MATCHES "^(core|drawing|player|toolkit|app|web)/")
        set(owner "${CMAKE_MATCH_1}")
    elseif(path MATCHES "^tests/([^/]+)/")
        set(owner "tests/${CMAKE_MATCH_1}")
    endif()
    set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# Highest layer rank a file of `owner` may include, and whether it may include tests/support.
function(allowance owner rank_out support_out)
    list(LENGTH layers count)
    if(owner STREQUAL "tests/support")
        math(EXPR rank "${count} - 1")
        set(support TRUE)
    elseif(owner STREQUAL "web")
        list(FIND layers "${web_base}" rank)
        set(support FALSE)
    elseif(owner MATCHES "^tests/(.+)$")
        list(FIND layers "${CMAKE_MATCH_1}" rank)
        set(support TRUE)
    else()
        list(FIND layers "${owner}" rank)
        set(support FALSE)
    endif()
    set(${rank_out} ${rank} PARENT_SCOPE)
    set(${support_out} ${support} PARENT_SCOPE)
endfunction()

set(files "")
foreach(folder IN LISTS layers ITEMS web tests)
    file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    list(APPEND files ${found})
endforeach()
list(SORT files)

set(problems 0)
foreach(file IN LISTS files)
    owner_of("${file}" owner)
    allowance("${owner}" max_rank may_use_support)
    if(max_rank EQUAL -1)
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
            list(FIND layers "${target}" target_rank)
            if(target STREQUAL "web" AND NOT owner STREQUAL "web")
                set(reason "web is the browser module, which no other folder uses")
            elseif(target MATCHES "^tests/")
                if(NOT (target STREQUAL "tests/support" AND may_use_support))
                    set(reason "${target} is not available to ${owner}")
                endif()
            elseif(target_rank GREATER max_rank)
                list(GET layers ${max_rank} level)
                set(reason "${target} lies above ${level}")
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
