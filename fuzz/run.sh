#!/bin/bash
# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds fuzz targets with clang in their own build directory and runs each on a fresh copy of
# its seed corpus.
#   run.sh [reader|script|figure|file|all] [seconds | libFuzzer flags ...]
# reader: the script reader of the core, no Qt; script: the applet set-up on a shown window;
# figure: the reader of the figure text of the core, no Qt; file: the reader of figure files and
# pictures (PNG text chunks, compressed ones too, and SVG metadata), no Qt; all (the default):
# each, one after the other. Seconds (default 60) or flags such as -max_total_time=60 apply to each target.
# Inputs that crash, leak or hang are written into the build directory as <target>-crash-...,
# the output goes to <target>.log there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${QUIRINEL_FUZZ_BUILD:-$root/build-fuzz}
work=$root/fuzz-corpus-work

targets=(reader script figure file)
case "${1-}" in
reader | script | figure | file) targets=("$1"); shift ;;
all) shift ;;
"" | -* | [0-9]*) ;;
*) echo "run.sh: unknown target '$1' (reader, script, figure, file, all)" >&2; exit 2 ;;
esac

flags=()
for arg in "$@"; do
    if [[ $arg =~ ^[0-9]+$ ]]; then flags+=("-max_total_time=$arg"); else flags+=("$arg"); fi
done
[[ " ${flags[*]-} " == *" -max_total_time="* ]] || flags+=("-max_total_time=60")
# An input that takes longer than this is a fault (a hang), not something to wait for.
[[ " ${flags[*]} " == *" -timeout="* ]] || flags+=("-timeout=20")

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUIRINEL_FUZZ=ON -DQUIRINEL_TESTS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}" -j2

mkdir -p -m 700 "$build/xdg-runtime"
export XDG_RUNTIME_DIR="$build/xdg-runtime" QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$here/lsan.supp:print_suppressions=0"

status=0
for target in "${targets[@]}"; do
    corpus=("$here"/corpus/*)
    extra=()
    asan=${ASAN_OPTIONS-}
    if [ "$target" = reader ]; then
        # The reader also gets its own seeds: titles that differ only in case, Latin-1 letters,
        # broken UTF-8 and sections named by the first line. Its inputs stay short: a head, a
        # section with commands and a description fit in 48 bytes, and the cost of a run grows
        # faster than its length (the titles are sorted, each byte of the last line may read a
        # block). Longer seeds are cut to this length.
        corpus+=("$here"/corpus-reader/*)
        [[ " ${flags[*]} " == *" -max_len="* ]] || extra+=("-max_len=48")
        # A run allocates a few dozen small blocks and keeps none: a 16 MB quarantine still
        # catches a use after free within a run, and filling new blocks with a pattern (against
        # reads of uninitialised memory, which AddressSanitizer does not report anyway) would
        # cost more than the reading.
        asan=${asan:-quarantine_size_mb=16:max_malloc_fill_size=0}
    elif [ "$target" = figure ]; then
        # Figure texts only: the teacher's forms, a file, a link, every key. Inputs reach beyond
        # the reader's limit of 4096 bytes, so that the limit itself is run into.
        corpus=("$here"/corpus-figure/*)
        [[ " ${flags[*]} " == *" -max_len="* ]] || extra+=("-max_len=4200")
    elif [ "$target" = file ]; then
        # Small PNGs with the figure in each kind of text chunk (compressed ones too), before and
        # after the pixels, an SVG the page saved and a figure file.
        corpus=("$here"/corpus-file/*)
        [[ " ${flags[*]} " == *" -max_len="* ]] || extra+=("-max_len=16384")
    fi
    rm -rf "${work:?}/$target"
    mkdir -p "$work/$target"
    cp "${corpus[@]}" "$work/$target"/

    log=$build/$target.log
    echo "== fuzz_$target"
    ASAN_OPTIONS=$asan "$build/fuzz/fuzz_$target" -print_final_stats=1 -artifact_prefix="$build/$target-" \
        "${flags[@]}" ${extra[@]+"${extra[@]}"} "$work/$target" 2>&1 | tee "$log" ||
        status=$?
    echo "fuzz_$target executions: $(sed -n 's/^stat::number_of_executed_units: *//p' "$log")," \
        "per second: $(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
done
exit "$status"
