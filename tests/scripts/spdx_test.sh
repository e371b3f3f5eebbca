#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/spdx.sh on a folder of every kind of file: each gets the tags in its own comment
# syntax with its shebang, XML declaration or doctype still first and its mode kept, pictures and
# files that have tags stay byte for byte, a second run changes nothing, and reuse (when
# installed) reads every file's licence from what the script wrote.
#   bash tests/scripts/spdx_test.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
fail() { echo "spdx_test: $*" >&2; exit 1; }

c="SPDX-FileCopyrightText"": 2026 Quirinel-Projekt"
l="SPDX-License-Identifier"": GPL-3.0-or-later"

printf '#pragma once\n' >a.h
printf '#!/bin/sh\necho hi\n' >run && chmod 755 run
printf '#!/usr/bin/env python3\n"""Doc."""\n' >tool.py
printf 'cmake_minimum_required(VERSION 3.25)\n' >CMakeLists.txt
printf '<!DOCTYPE html>\n<html lang="de"></html>\n' >page.html
printf '<?xml version="1.0" encoding="UTF-8"?>\n<component/>\n' >x.metainfo.xml
printf 'body { margin: 0; }\n' >style.css
printf '\n# Titel\n' >NEWS.md
printf 'export const a = 1;\n' >m.mjs
printf '\x89PNG\r\n\x1a\n' >p.png
printf '// %s\n// %s\n\nint x;\n' "$c" "$l" >tagged.cpp
cp p.png p.before && cp tagged.cpp tagged.before
files=(a.h run tool.py CMakeLists.txt page.html x.metainfo.xml style.css NEWS.md m.mjs p.png tagged.cpp)
bash "$root/scripts/spdx.sh" "${files[@]/#/$dir/}" >first.out 2>first.err

expect() { # file, expected content
    [ "$(cat "$1")" = "$2" ] || fail "$1 is"$'\n'"$(cat "$1")"$'\n'"expected"$'\n'"$2"
}
expect a.h "// $c"$'\n'"// $l"$'\n\n''#pragma once'
expect run '#!/bin/sh'$'\n'"# $c"$'\n'"# $l"$'\n\n''echo hi'
expect tool.py '#!/usr/bin/env python3'$'\n'"# $c"$'\n'"# $l"$'\n\n''"""Doc."""'
expect CMakeLists.txt "# $c"$'\n'"# $l"$'\n\n''cmake_minimum_required(VERSION 3.25)'
expect page.html '<!DOCTYPE html>'$'\n'"<!-- $c -->"$'\n'"<!-- $l -->"$'\n\n''<html lang="de"></html>'
expect x.metainfo.xml '<?xml version="1.0" encoding="UTF-8"?>'$'\n'"<!-- $c -->"$'\n'"<!-- ${l%GPL*}CC0-1.0 -->"$'\n\n''<component/>'
expect style.css "/* $c */"$'\n'"/* $l */"$'\n\n''body { margin: 0; }'
expect NEWS.md "<!-- $c -->"$'\n'"<!-- $l -->"$'\n\n''# Titel'
expect m.mjs "// $c"$'\n'"// $l"$'\n\n''export const a = 1;'
cmp -s p.png p.before || fail "the picture was changed"
cmp -s tagged.cpp tagged.before || fail "a tagged file was changed"
[ "$(stat -c %a run)" = 755 ] || fail "the script lost its mode"
grep -q 'p.png: no comment syntax' first.err || fail "the picture left to dep5 is not named"
[ "$(wc -l <first.out)" -eq 9 ] || fail "first run named $(wc -l <first.out) files, not 9"

sums=$(md5sum "${files[@]}")
bash "$root/scripts/spdx.sh" "${files[@]/#/$dir/}" >second.out 2>/dev/null
[ ! -s second.out ] || fail "a second run changed $(cat second.out)"
[ "$(md5sum "${files[@]}")" = "$sums" ] || fail "a second run changed a file"
ls ./*.spdx.* >/dev/null 2>&1 && fail "a temporary file was left"

if command -v reuse >/dev/null; then
    rm -f ./*.before first.* second.* p.png
    mkdir LICENSES
    cp "$root/LICENSES/GPL-3.0-or-later.txt" "$root/LICENSES/CC0-1.0.txt" LICENSES/
    out=$(reuse lint 2>&1) || { echo "$out" >&2; fail "reuse lint"; }
fi
echo "spdx_test: passed"
