#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# Gives every file named (without names: every file git tracks) that has none yet the copyright
# and licence tags in the comment syntax of its kind: // for C++ and JavaScript, # for CMake,
# shell, Python, awk, suppressions, the desktop entry and the conformance table, /* */ for CSS,
# <!-- --> for HTML, Markdown and XML. A shebang, an XML declaration or a doctype stays the first
# line. Kinds without comments (pictures, data, fuzzing seeds, the package's files) are left to
# .reuse/dep5. A file that has the tags stays as it is, so a second run changes nothing.
#   bash scripts/spdx.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."

holder="2026 Quirinel-Projekt"
# The tags' names in two pieces, so that no reader takes this script's own lines below for tags.
copyright_tag="SPDX-FileCopyrightText"":"
licence_tag="SPDX-License-Identifier"":"

# The comment style of a file by its name (or its shebang): slash, hash, css, markup or none.
style_of() {
    local file=$1 name=${1##*/}
    case "$name" in
        *.cpp | *.h | *.hpp | *.c | *.js | *.mjs | *.js.in) echo slash ;;
        CMakeLists.txt | *.cmake | *.sh | *.py | *.awk | *.supp | *.desktop | .clang-format | \
            .gitignore | conformance.txt | *.yml | *.yaml | *.toml) echo hash ;;
        *.css) echo css ;;
        *.html | *.html.in | *.md | *.xml | *.xml.in) echo markup ;;
        *)
            if [ "$(head -c 2 "$file")" = "#!" ]; then echo hash; else echo none; fi ;;
    esac
}

# The licence of a file: the software centre's entry is under CC0 (its metadata licence), every
# other file under the GPL.
licence_of() {
    case "$1" in
        *.metainfo.xml | *.metainfo.xml.in) echo CC0-1.0 ;;
        *) echo GPL-3.0-or-later ;;
    esac
}

header() {
    local style=$1 licence=$2
    case "$style" in
        slash) printf '// %s %s\n// %s %s\n' "$copyright_tag" "$holder" "$licence_tag" "$licence" ;;
        hash) printf '# %s %s\n# %s %s\n' "$copyright_tag" "$holder" "$licence_tag" "$licence" ;;
        css) printf '/* %s %s */\n/* %s %s */\n' "$copyright_tag" "$holder" "$licence_tag" "$licence" ;;
        markup) printf '<!-- %s %s -->\n<!-- %s %s -->\n' "$copyright_tag" "$holder" \
                       "$licence_tag" "$licence" ;;
    esac
}

tag_file() {
    local file=$1 style first keep=0 tmp
    [ -f "$file" ] && [ ! -L "$file" ] || return 0
    # The licences' own texts carry none.
    case "$file" in
        COPYING* | LICENSE* | LICENSES/* | .reuse/*) return 0 ;;
    esac
    style=$(style_of "$file")
    if [ "$style" = none ]; then
        echo "spdx.sh: $file: no comment syntax, left to .reuse/dep5" >&2
        return 0
    fi
    grep -q "$licence_tag" "$file" && return 0
    first=$(head -n 1 "$file")
    case "$first" in
        '#!'* | '<?xml'* | '<!DOCTYPE'* | '<!doctype'*) keep=1 ;;
    esac
    tmp=$(mktemp "$file.spdx.XXXXXX")
    {
        [ "$keep" = 1 ] && printf '%s\n' "$first"
        header "$style" "$(licence_of "$file")"
        # A blank line between the tags and what follows, unless there is one or nothing.
        [ -n "$(sed -n "$((keep + 1))p" "$file")" ] && echo
        tail -n +"$((keep + 1))" "$file"
    } >"$tmp"
    chmod --reference="$file" "$tmp"
    mv "$tmp" "$file"
    echo "$file"
}

if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files)
fi
for file in "${files[@]}"; do
    tag_file "$file"
done
