#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# Memory check of start-up, 1,000 renderings and close (bench/render_loop) under Valgrind's
# memcheck with full leak checking and the suppressions of valgrind/qt.supp. Fails when any
# memory error or a definite or indirect leak remains.
#
#   valgrind/memcheck.sh [--xcb] [build-dir]
#
# --xcb runs on the X11 platform under Xvfb instead of the offscreen one. The build directory
# (default build-valgrind) is configured with debug information and the benchmarks, so that the
# driver is built without sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."

platform=offscreen
if [ "${1:-}" = "--xcb" ]; then
    platform=xcb
    shift
fi
build=${1:-build-valgrind}

command -v valgrind >/dev/null || { echo "memcheck.sh: valgrind is not installed" >&2; exit 2; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRINEL_BENCH=ON >/dev/null
cmake --build "$build" --target render_loop

log="$build/memcheck.log"
# The forked helpers of libdbus's session-bus autolaunch inherit a copy of the heap; their
# reports say nothing about this process, so they are silenced.
run=(valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible
     --errors-for-leak-kinds=definite,indirect --error-exitcode=1 --num-callers=40
     --child-silent-after-fork=yes --suppressions=valgrind/qt.supp --log-file="$log"
     "$build/bench/render_loop" 1000)
status=0
if [ "$platform" = xcb ]; then
    command -v xvfb-run >/dev/null || { echo "memcheck.sh: xvfb-run is not installed" >&2; exit 2; }
    xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "${run[@]}" || status=$?
else
    QT_QPA_PLATFORM=offscreen "${run[@]}" || status=$?
fi

grep -E "(definitely|indirectly|possibly) lost:|still reachable:|suppressed:|ERROR SUMMARY" "$log" |
    sed 's/^==[0-9]*== *//'
[ "$status" -eq 0 ] && echo "memcheck: clean ($platform), full log in $log" ||
    echo "memcheck: errors ($platform), see $log" >&2
exit "$status"
