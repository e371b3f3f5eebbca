# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# Copies a file of the page into the site without its comments, which only the sources need: in
# JavaScript the lines that hold nothing but a // comment, in CSS every /* */ comment, in HTML
# every <!-- --> comment and the // comment lines of its inline script. Code, strings and the
# lines' order of everything else stay as they are.
#   cmake -DFROM=<source> -DTO=<site file> -P strip_comments.cmake
foreach(var FROM TO)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "strip_comments.cmake: ${var} not given")
    endif()
endforeach()
file(READ "${FROM}" text)
string(PREPEND text "\n")
if(FROM MATCHES "\\.js$")
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
elseif(FROM MATCHES "\\.html$")
    # The page's comments, and in its inline script the lines of a // comment.
    string(REGEX REPLACE "\n[ \t]*<!--([^-]|-[^-]|--[^>])*-->[ \t]*" "" text "${text}")
    string(REGEX REPLACE "<!--([^-]|-[^-]|--[^>])*-->" "" text "${text}")
    string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
elseif(FROM MATCHES "\\.css$")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
    string(REGEX REPLACE "\n[ \t]*\n" "\n" text "${text}")
endif()
string(SUBSTRING "${text}" 1 -1 text)
file(WRITE "${TO}.new" "${text}")
file(RENAME "${TO}.new" "${TO}")
